#include "sablewake/SablewakeProcessor.h"
#include "sablewake/EngineParameters.h"
#include "sablewake/GeneratedSoundCache.h"
#include "sablewake/GeneratedSounds.h"
#include "sablewake/ParameterLayout.h"
#include "sablewake/SoundLoader.h"
#include "vantor/SoundFileDecoder.h"

#include <sys/stat.h>

namespace sablewake
{
namespace
{
const juce::Identifier categoryProperty { "category" };
const juce::Identifier soundProperty { "sound" };

const juce::String generatedPrefix { "gen:" };
const juce::String generatedCategory { "Generated" };
const juce::String userCategory { "User" };

// The file name in a sound ID that names a file, taken from the text alone: a saved state
// may come from another machine, and its path need not be one this system could open.
juce::String fileNameOf (const juce::String& path)
{
    const int slash = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return path.substring (slash + 1);
}

// Only an absolute path names a file: anything else would be read relative to whatever
// folder the host happens to run in.
bool isExistingFile (const juce::String& path)
{
    if (! path.startsWithChar ('/'))
        return false;
    struct stat info {};
    return ::stat (path.toRawUTF8(), &info) == 0 && ! S_ISDIR (info.st_mode);
}

// The loader job: decode on the loader thread and build the sample with its overview.
std::shared_ptr<vantor::SampleData> buildSample (const juce::String& path, juce::String& error)
{
    auto decoded = vantor::decodeSoundFile (juce::File (path));
    if (! decoded.succeeded())
    {
        error = decoded.error;
        return nullptr;
    }

    auto sample = std::make_shared<vantor::SampleData>();
    sample->buffer = std::move (decoded.audio);
    sample->sampleRate = decoded.sampleRate;
    sample->path = path;
    sample->name = decoded.name;
    sample->buildOverview();
    return sample;
}
} // namespace

SablewakeProcessor::SablewakeProcessor()
    : vantor::BaseProcessor (makeLayout(), "reactive texture layer", 0xff47c797, factoryPresets(), 0.0),
      library (libraryFolder())
{
    excludeFromRandom (juce::StringArray { "output", "mute" });

    for (size_t i = 0; i < valuePointers.size(); ++i)
        valuePointers[i] = valuePointer (parameterTable[i].id);

    sampleSlot.onChange = [this] { sendChangeMessage(); };
    sampleSlot.setAudioRunning (false); // until the host prepares the processor

    // A fresh instance plays the vinyl crackle from its first block.
    selectSound (defaultSound());
    constructed = true;
}

void SablewakeProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
    sampleSlot.setAudioRunning (true);
}

void SablewakeProcessor::releaseResources()
{
    // The engine forgets its samples, as the next prepare would, so nothing it played stays
    // held while no audio runs.
    engine.reset();
    sampleSlot.publishHeld (nullptr, nullptr);
    sampleSlot.setAudioRunning (false);
}

void SablewakeProcessor::reset()
{
    engine.reset();
}

void SablewakeProcessor::processEffect (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    std::array<float, numParameters> values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = valuePointers[i]->load (std::memory_order_relaxed);

    buffer.setNotClear();
    engine.process (buffer.getWritePointer (0), buffer.getWritePointer (1), buffer.getNumSamples(),
                    engineParams (values), sampleSlot);
}

//==============================================================================
void SablewakeProcessor::callOnMessageThread (std::function<void (SablewakeProcessor&)> call)
{
    deferredScope.post ([this, call = std::move (call)] { call (*this); });
}

void SablewakeProcessor::chooseSound (const SoundRef& ref)
{
    performEdit ([this, &ref] { selectSound (ref); });
}

void SablewakeProcessor::selectSound (const SoundRef& ref)
{
    if (! constructed || juce::MessageManager::existsAndIsCurrentThread())
    {
        applySelection (ref);
        return;
    }

    // A host thread (program change, state restore): the reference counts at once, so a
    // state saved meanwhile holds it; the samples change hands on the message thread.
    juce::uint64 serial = 0;
    {
        const juce::ScopedLock lock (soundLock);
        soundRef = ref;
        serial = ++selectionSerial;
    }

    callOnMessageThread ([ref, serial] (SablewakeProcessor& self)
    {
        {
            const juce::ScopedLock lock (self.soundLock);
            if (self.selectionSerial != serial)
                return; // a later selection was recorded and runs (or ran) on its own
        }
        self.applySelection (ref);
    });
}

void SablewakeProcessor::applySelection (const SoundRef& ref)
{
    {
        const juce::ScopedLock lock (soundLock);
        soundRef = ref;
        ++selectionSerial;
    }

    if (ref.sound == loadedId)
    {
        sendChangeMessage();
        return;
    }

    loadedId = ref.sound;
    ++generation;
    errorText = {};
    loading = false;

    if (ref.sound.isEmpty())
    {
        sampleSlot.set (nullptr);
    }
    else if (ref.sound.startsWith (generatedPrefix))
    {
        auto sample = generatedsoundcache::get (ref.sound.substring (generatedPrefix.length()));
        if (sample == nullptr)
            errorText = "Unknown generated sound";
        sampleSlot.set (std::move (sample));
    }
    else if (isExistingFile (ref.sound))
    {
        // The previous sample plays on until the result arrives.
        loading = true;
        startFileLoad (ref.sound);
    }
    else
    {
        errorText = "File not found: " + fileNameOf (ref.sound);
        sampleSlot.set (nullptr);
    }

    sendChangeMessage();
}

void SablewakeProcessor::startFileLoad (const juce::String& path)
{
    // The loader lives as long as a processor that has loaded a file holds it.
    if (loader == nullptr)
        loader = std::make_unique<juce::SharedResourcePointer<SoundLoader>>();

    // The job holds the deferred calls' guard, not the processor: `this` only travels back
    // to the message thread, where the call runs only while the processor exists.
    (*loader)->queue ([this, path, jobGeneration = generation, post = deferredScope.poster()]
    {
        juce::String error;
        auto sample = buildSample (path, error);

        post ([this, sample = std::move (sample), error, jobGeneration]() mutable
        {
            installLoadResult (std::move (sample), error, jobGeneration);
        });
    });
}

void SablewakeProcessor::installLoadResult (std::shared_ptr<vantor::SampleData> sample, const juce::String& error,
                                            int resultGeneration)
{
    // A later selection owns the slot and `loading`: this result is stale.
    if (resultGeneration != generation)
        return;

    loading = false;
    if (sample == nullptr)
        errorText = error;
    sampleSlot.set (std::move (sample));
    sendChangeMessage();
}

SoundRef SablewakeProcessor::currentSound() const
{
    const juce::ScopedLock lock (soundLock);
    return soundRef;
}

//==============================================================================
juce::String SablewakeProcessor::soundDisplayName (const SoundRef& ref)
{
    if (ref.sound.isEmpty())
        return "No sound";

    if (ref.sound.startsWith (generatedPrefix))
        return generatedSoundName (ref.sound.substring (generatedPrefix.length()));

    const auto name = fileNameOf (ref.sound);
    const int dot = name.lastIndexOfChar ('.');
    return dot > 0 ? name.substring (0, dot) : name;
}

juce::StringArray SablewakeProcessor::soundCategories() const
{
    juce::StringArray categories { generatedCategory };
    for (const auto& file : library.files())
        categories.addIfNotAlreadyThere (library.categoryOf (file));
    categories.addIfNotAlreadyThere (userCategory);
    return categories;
}

std::vector<SoundRef> SablewakeProcessor::soundsInCategory (const juce::String& category) const
{
    std::vector<SoundRef> sounds;

    if (category == generatedCategory)
    {
        for (const auto& sound : generatedSounds())
            sounds.push_back ({ generatedCategory, generatedPrefix + sound.id });
        return sounds;
    }

    for (const auto& file : library.files())
        if (library.categoryOf (file) == category)
            sounds.push_back ({ category, file.getFullPathName() });
    return sounds;
}

//==============================================================================
void SablewakeProcessor::writeExtraState (juce::ValueTree& extra)
{
    const juce::ScopedLock lock (soundLock);
    extra.setProperty (categoryProperty, soundRef.category, nullptr);
    extra.setProperty (soundProperty, soundRef.sound, nullptr);
}

void SablewakeProcessor::readExtraState (const juce::ValueTree& extra)
{
    selectSound (extra.isValid() && extra.hasProperty (soundProperty)
                     ? SoundRef { extra.getProperty (categoryProperty).toString(),
                                  extra.getProperty (soundProperty).toString() }
                     : defaultSound());
}

void SablewakeProcessor::loadProgramExtras (int programIndex)
{
    selectSound ({ generatedCategory, generatedPrefix + programSoundId (programIndex) });
}
} // namespace sablewake

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new sablewake::SablewakeProcessor();
}
