#pragma once
// WAV files in and out of the host program: 32-bit float output, bounded input. Message
// thread (or any one thread).
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace drevane::host
{
// Longest input the host reads.
constexpr double maxInputSeconds = 600.0;

// Writes the buffer as a 32-bit float WAV file, replacing any file there.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, juce::String& error);

// Reads up to two channels of a WAV file at `rate`, resampled when the file's rate differs;
// a `rate` of 0 takes the file's own rate (and is set to it).
bool readWav (const juce::File& file, double& rate, juce::AudioBuffer<float>& audio, juce::String& error);
} // namespace drevane::host
