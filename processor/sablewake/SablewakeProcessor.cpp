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
} // namespace

std::vector<vantor::FactoryPreset> factoryPresets()
{
    return {
        { "Needle Bed", { { "rise", 4.0f }, { "fall", 420.0f }, { "sens", 14.0f }, { "texture", -14.0f }, { "lp", 9000.0f } } },
        { "Wet Window", { { "rise", 35.0f }, { "fall", 900.0f }, { "hp", 300.0f }, { "texture", -10.0f }, { "width", 140.0f } } },
        { "Cassette Air", { { "envelope", 0.0f }, { "texture", -28.0f }, { "lp", 8000.0f }, { "hp", 120.0f } } },
        { "Ground Loop", { { "rise", 20.0f }, { "fall", 160.0f }, { "sens", 18.0f }, { "texture", -16.0f }, { "hp", 40.0f }, { "lp", 4000.0f } } },
        { "Static Pulse", { { "rise", 1.0f }, { "fall", 60.0f }, { "sens", 20.0f }, { "texture", -12.0f }, { "hp", 600.0f }, { "lp", 6000.0f } } },
        { "Storm Under", { { "mode", 1.0f }, { "rise", 15.0f }, { "fall", 1200.0f }, { "sens", 18.0f }, { "texture", -10.0f }, { "lp", 7000.0f } } },
        { "Brown Fog", { { "rise", 120.0f }, { "fall", 1600.0f }, { "texture", -14.0f }, { "lp", 1200.0f } } },
        { "Ghost Rhythm", { { "mute", 1.0f }, { "rise", 1.0f }, { "fall", 70.0f }, { "sens", 24.0f }, { "texture", -6.0f }, { "hp", 200.0f }, { "start", 10.0f }, { "end", 35.0f } } },
    };
}

SablewakeProcessor::SablewakeProcessor()
    : vantor::BaseProcessor (makeLayout(), "reactive texture layer", 0xff47c797, factoryPresets(), 0.0)
{
    excludeFromRandom ("output");
    excludeFromRandom ("mute");

    for (size_t i = 0; i < valuePointers.size(); ++i)
        valuePointers[i] = valuePointer (parameterOrder[i]);

    sampleSlot.onChange = [this] { sendChangeMessage(); };

    // A fresh instance plays the vinyl crackle from its first block.
    sampleSlot.set (renderGeneratedSound ("crackle", 48000.0, 8.0));
}

SablewakeProcessor::~SablewakeProcessor() = default;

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

juce::AudioProcessorEditor* SablewakeProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
} // namespace sablewake

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new sablewake::SablewakeProcessor();
}
