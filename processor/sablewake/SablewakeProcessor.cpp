#include "sablewake/SablewakeProcessor.h"
#include "sablewake/EngineParameters.h"
#include "sablewake/GeneratedSounds.h"
#include "sablewake/ParameterLayout.h"
#include "sablewake/Product.h"

namespace sablewake
{
namespace
{
const juce::Identifier categoryProperty { "category" };
const juce::Identifier soundProperty { "sound" };
} // namespace

SablewakeProcessor::SablewakeProcessor()
    : vantor::BaseProcessor (thisProduct(), makeLayout(), factoryPresets(), 0.0),
      library (libraryFolder())
{
    for (size_t i = 0; i < valuePointers.size(); ++i)
        valuePointers[i] = valuePointer (parameterTable[i].id);

    sampleSlot.onChange = [this] { sendChangeMessage(); };
    sampleSlot.setAudioRunning (false); // until the host prepares the processor

    // A fresh instance plays the vinyl crackle from its first block.
    soundSelector.selectInitial (defaultSound());

    startUndoHistory();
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
void SablewakeProcessor::chooseSound (const SoundRef& ref)
{
    performEdit ([this, &ref] { selectSound (ref); });
}

//==============================================================================
juce::String SablewakeProcessor::soundDisplayName (const SoundRef& ref)
{
    if (ref.sound.isEmpty())
        return "No sound";

    if (soundids::isGenerated (ref.sound))
        return generatedSoundName (soundids::generatedId (ref.sound));

    const auto name = soundids::fileNameOf (ref.sound);
    const int dot = name.lastIndexOfChar ('.');
    return dot > 0 ? name.substring (0, dot) : name;
}

juce::StringArray SablewakeProcessor::soundCategories() const
{
    // The library keeps its categories from its last scan, so this costs a pass over the
    // categories, not over the files: the source strip asks on every refresh.
    juce::StringArray categories { generatedCategory };
    for (const auto& category : library.categories())
        if (category != generatedCategory)
            categories.add (category);
    if (! library.categories().contains (vantor::SampleLibrary::userCategory))
        categories.add (vantor::SampleLibrary::userCategory);
    return categories;
}

std::vector<SoundRef> SablewakeProcessor::soundsInCategory (const juce::String& category) const
{
    std::vector<SoundRef> sounds;

    if (category == generatedCategory)
    {
        for (const auto& sound : generatedSounds())
            sounds.push_back ({ generatedCategory, juce::String (soundids::generatedPrefix) + sound.id });
        return sounds;
    }

    for (const auto& file : library.filesInCategory (category))
        sounds.push_back ({ category, file.getFullPathName() });
    return sounds;
}

//==============================================================================
void SablewakeProcessor::writeExtraState (juce::ValueTree& extra)
{
    const auto current = soundSelector.current();
    extra.setProperty (categoryProperty, current.category, nullptr);
    extra.setProperty (soundProperty, current.sound, nullptr);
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
    selectSound ({ generatedCategory, juce::String (soundids::generatedPrefix) + programSoundId (programIndex) });
}
} // namespace sablewake

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new sablewake::SablewakeProcessor();
}
