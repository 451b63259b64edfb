#include "sablewake/SablewakeProcessor.h"
#include "sablewake/GeneratedSounds.h"
#include "sablewake/ParameterLayout.h"

namespace sablewake
{
namespace
{
constexpr const char* parameterOrder[SablewakeProcessor::numParameters] = {
    "start", "end", "rise", "fall", "sens", "envelope", "hp",
    "lp", "texture", "mute", "output", "mode", "routing", "width"
};

const juce::Identifier categoryProperty { "category" };
const juce::Identifier soundProperty { "sound" };
} // namespace

SablewakeProcessor::SablewakeProcessor()
    : vantor::BaseProcessor (makeLayout(), "reactive texture layer", 0xff47c797, factoryPresets(), 0.0)
{
    excludeFromRandom (juce::StringArray { "output", "mute" });

    for (size_t i = 0; i < valuePointers.size(); ++i)
        valuePointers[i] = valuePointer (parameterOrder[i]);

    sampleSlot.onChange = [this] { sendChangeMessage(); };

    // A fresh instance plays the vinyl crackle from its first block. (Until selection
    // installs samples itself, the crackle is installed here directly.)
    sampleSlot.set (renderGeneratedSound ("crackle", 48000.0, 8.0));
    selectSound (defaultSound());
}

SablewakeProcessor::~SablewakeProcessor()
{
    alive->store (false);
}

void SablewakeProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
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
                    FollowEngine::Params::fromLayoutValues (values), sampleSlot);
}

void SablewakeProcessor::selectSound (const SoundRef& ref)
{
    {
        const juce::ScopedLock lock (soundLock);
        soundRef = ref;
    }
    sendChangeMessage();
}

SoundRef SablewakeProcessor::currentSound() const
{
    const juce::ScopedLock lock (soundLock);
    return soundRef;
}

void SablewakeProcessor::writeExtraState (juce::ValueTree& extra)
{
    const juce::ScopedLock lock (soundLock);
    extra.setProperty (categoryProperty, soundRef.category, nullptr);
    extra.setProperty (soundProperty, soundRef.sound, nullptr);
}

void SablewakeProcessor::readExtraState (const juce::ValueTree& extra)
{
    const auto ref = extra.isValid() && extra.hasProperty (soundProperty)
                         ? SoundRef { extra.getProperty (categoryProperty).toString(),
                                      extra.getProperty (soundProperty).toString() }
                         : defaultSound();

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        selectSound (ref);
        return;
    }

    // A restore on a host thread records the sound at once, so that a save in the
    // meantime holds it, and leaves the selection itself to the message thread.
    {
        const juce::ScopedLock lock (soundLock);
        soundRef = ref;
    }

    juce::MessageManager::callAsync ([this, ref, weakAlive = std::weak_ptr<std::atomic<bool>> (alive)]
    {
        if (const auto flag = weakAlive.lock(); flag != nullptr && flag->load())
            selectSound (ref);
    });
}

void SablewakeProcessor::loadProgramExtras (int programIndex)
{
    selectSound ({ "Generated", "gen:" + programSoundId (programIndex) });
}

juce::AudioProcessorEditor* SablewakeProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
} // namespace sablewake

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new sablewake::SablewakeProcessor();
}
