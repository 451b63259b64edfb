// The texture a fresh instance plays, heard through the real bundle: the vinyl crackle
// rises out of silence in Duck mode and stays silent in Follow mode.
#include "BlockRenderer.h"
#include "DemoSignal.h"
#include "HostTestSupport.h"
#include "SignalStats.h"
#include <gtest/gtest.h>

namespace
{
juce::AudioBuffer<float> renderThrough (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                        int blockSize = 256)
{
    drevane::host::BlockRenderer renderer (plugin);
    juce::String error;
    EXPECT_TRUE (renderer.prepare (48000.0, blockSize, 2, error)) << error;
    juce::AudioBuffer<float> output;
    renderer.render (input, output, { blockSize, false });
    return output;
}

double rmsOf (const juce::AudioBuffer<float>& b, int channel, int start, int length)
{
    return b.getRMSLevel (channel, start, length);
}
} // namespace

TEST (TextureSound, SilentInputGivesCrackleInDuckAndSilenceInFollow)
{
    juce::AudioBuffer<float> silence (2, 48000 * 2);
    silence.clear();

    struct Case
    {
        const char* mode;
        bool expectSound;
    };
    for (const Case c : { Case { "Duck", true }, Case { "Follow", false } })
    {
        SCOPED_TRACE (c.mode);
        auto plugin = drevane::test::loadBundle();
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (drevane::test::setIfPresent (*plugin, "mode", c.mode));

        const auto out = renderThrough (*plugin, silence);
        const auto stats = drevane::host::analyse (out);
        ASSERT_TRUE (stats.allFinite());
        // Skip the first 0.1 s: the texture fades in after a reset.
        const int start = 4800, length = out.getNumSamples() - start;
        for (int ch = 0; ch < 2; ++ch)
        {
            if (c.expectSound)
                EXPECT_GT (rmsOf (out, ch, start, length), 0.001) << "channel " << ch;
            else
                EXPECT_EQ (out.getMagnitude (ch, 0, out.getNumSamples()), 0.0f) << "channel " << ch;
        }
    }
}

TEST (TextureSound, FollowRisesWithTheInputAndDuckFallsUnderIt)
{
    // One second of a loud tone, then one second of silence.
    juce::AudioBuffer<float> input (2, 96000);
    input.clear();
    for (int i = 0; i < 48000; ++i)
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, 0.5f * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / 48000.0));

    auto textureLevel = [&] (const char* mode, int start)
    {
        auto plugin = drevane::test::loadBundle();
        EXPECT_NE (plugin, nullptr);
        if (plugin == nullptr)
            return 0.0;
        drevane::test::setIfPresent (*plugin, "mode", mode);
        drevane::test::setIfPresent (*plugin, "mute", "on"); // hear the texture alone
        const auto out = renderThrough (*plugin, input);
        return rmsOf (out, 0, start, 24000);
    };

    // Windows well inside the tone (0.4-0.9 s) and well inside the pause (1.5-2.0 s).
    const double followInTone = textureLevel ("Follow", 19200), followInPause = textureLevel ("Follow", 72000);
    const double duckInTone = textureLevel ("Duck", 19200), duckInPause = textureLevel ("Duck", 72000);
    EXPECT_GT (followInTone, 4.0 * followInPause);
    EXPECT_GT (duckInPause, 4.0 * duckInTone);
    EXPECT_GT (duckInPause, 0.001);
    EXPECT_GT (followInTone, 0.001);
}
