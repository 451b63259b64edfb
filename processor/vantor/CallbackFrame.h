#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

namespace vantor
{
// The common start of every audio block, before the sound: a mono input is copied to the
// second channel, output channels without an input are cleared. Audio thread; no
// allocation.
namespace callbackframe
{
void prepareChannels (juce::AudioBuffer<float>& buffer, int numInputs, int numOutputs) noexcept;
} // namespace callbackframe
} // namespace vantor
