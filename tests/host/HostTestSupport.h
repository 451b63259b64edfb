#pragma once
// Helpers shared by the host tests: the built bundle loaded through JUCE's VST3 hosting,
// parameters set when the plug-in has them, and test material.
#include "PluginHost.h"
#include <memory>

namespace drevane::test
{
// The bundle under test, loaded as a DAW loads it; null (with a test failure) when it fails.
std::unique_ptr<juce::AudioPluginInstance> loadBundle (double sampleRate = 48000.0, int blockSize = 512);

// Sets a parameter from its own units when the plug-in has it; true when it was set.
bool setIfPresent (juce::AudioProcessor& instance, const char* stringId, const char* valueText);

// The sound reduced to the dry input: the envelope off and the texture silent.
void silenceTexture (juce::AudioProcessor& instance);

// Stereo material made only of normal floats well away from zero (every |x| in 0.05..0.9),
// so that flushing subnormals to zero cannot change it.
juce::AudioBuffer<float> normalFloatSignal (int numSamples);
} // namespace drevane::test
