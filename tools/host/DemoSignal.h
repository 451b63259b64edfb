#pragma once
// The host's built-in test material: a stereo groove at 120 BPM (kick, snare, plucked
// notes) playing three bars out of every four, so a follower has attacks, tails and
// silence to react to. The same rate and length always give the same samples.
#include <juce_audio_basics/juce_audio_basics.h>

namespace drevane::host
{
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds);
} // namespace drevane::host
