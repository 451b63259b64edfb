// Changing the sample rate between renders and odd block sizes, down to empty blocks,
// keep the output finite, free of subnormals and alive.
#include "BlockRenderer.h"
#include "DemoSignal.h"
#include "HostTestSupport.h"
#include "SignalStats.h"
#include <gtest/gtest.h>

// One instance is prepared again at each rate in turn without being reloaded. Going from 96000
// down to 22050 and up to 192000 means anything sized or timed for the previous rate has to follow
// the new one. Each pass renders one second of the demo signal at that rate and needs output that
// is normal and above 0.01 RMS on the left channel.
TEST (RatesAndBlocks, RateChangesBetweenRendersOnOneInstance)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    drevane::host::BlockRenderer renderer (*plugin);

    for (const double rate : { 44100.0, 96000.0, 22050.0, 192000.0, 48000.0 })
    {
        SCOPED_TRACE (rate);
        juce::String error;
        ASSERT_TRUE (renderer.prepare (rate, 512, 2, error)) << error;
        const auto input = drevane::host::makeDemoSignal (rate, 1.0);
        juce::AudioBuffer<float> output;
        renderer.render (input, output, { 512, false });
        const auto stats = drevane::host::analyse (output);
        EXPECT_TRUE (stats.allNormal()) << stats.format();
        EXPECT_GT (stats.channels[0].rms, 0.01);
    }
}

TEST (RatesAndBlocks, AnyBlockSizeFromZeroUp)
{
    // The bundle is loaded with 4096 as its block size and prepared with the same maximum, so the
    // largest size in the loop never goes past what the instance was prepared for.
    auto plugin = drevane::test::loadBundle (48000.0, 4096);
    ASSERT_NE (plugin, nullptr);
    drevane::host::BlockRenderer renderer (*plugin);
    juce::String error;
    ASSERT_TRUE (renderer.prepare (48000.0, 4096, 2, error)) << error;
    const auto input = drevane::host::makeDemoSignal (48000.0, 1.0);

    // 17 and 333 do not divide the 48000-sample signal (48000 = 17 × 2823 + 9), and 1 exercises
    // the smallest non-empty block.
    for (const int blockSize : { 1, 2, 3, 17, 64, 333, 1024, 4096 })
    {
        SCOPED_TRACE (blockSize);
        juce::AudioBuffer<float> output;
        renderer.render (input, output, { blockSize, true });
        const auto stats = drevane::host::analyse (output);
        EXPECT_TRUE (stats.allNormal()) << stats.format();
        EXPECT_GT (stats.channels[0].rms, 0.01);
    }
}
