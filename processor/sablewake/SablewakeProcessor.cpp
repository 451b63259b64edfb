#include "sablewake/SablewakeProcessor.h"

namespace sablewake
{
SablewakeProcessor::SablewakeProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

bool SablewakeProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}

void SablewakeProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

juce::AudioProcessorEditor* SablewakeProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
} // namespace sablewake

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new sablewake::SablewakeProcessor();
}
