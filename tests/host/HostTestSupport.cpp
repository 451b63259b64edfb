#include "HostTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace drevane::test
{
std::unique_ptr<juce::AudioPluginInstance> loadBundle (double sampleRate, int blockSize)
{
    juce::String error;
    auto plugin = drevane::host::loadPlugin (DREVANE_BUNDLE_PATH, sampleRate, blockSize, error);
    if (plugin == nullptr)
        ADD_FAILURE() << "cannot load " << DREVANE_BUNDLE_PATH << ": " << error;
    return plugin;
}

bool setIfPresent (juce::AudioProcessor& instance, const char* stringId, const char* valueText)
{
    if (drevane::host::findParameter (instance, stringId) == nullptr)
        return false;
    return drevane::host::setParameterFromText (instance, stringId, valueText);
}

void silenceTexture (juce::AudioProcessor& instance)
{
    setIfPresent (instance, "envelope", "off");
    setIfPresent (instance, "texture", "-60");
}

juce::AudioBuffer<float> normalFloatSignal (int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    juce::Random random (1234);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const float magnitude = 0.05f + 0.85f * random.nextFloat();
            const bool negative = std::sin (0.01 * i + c) < 0.0;
            audio.setSample (c, i, negative ? -magnitude : magnitude);
        }
    return audio;
}
} // namespace drevane::test
