// With the texture silent and the follower off, the hosted plug-in hands its input back
// sample for sample, whatever the block size, empty blocks included.
#include "BlockRenderer.h"
#include "HostTestSupport.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
// Index of the first sample where the two differ, or -1.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    // Compares bit patterns with memcmp, not float ==, so 0.0 against -0.0 counts as a difference.
    // The loop runs over a's length, so b must be at least as long.
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (std::memcmp (a.getReadPointer (channel) + i, b.getReadPointer (channel) + i, sizeof (float)) != 0)
            return i;
    return -1;
}
} // namespace

TEST (PassThrough, ExactAtEveryBlockSize)
{
    struct Case
    {
        int blockSize;
        bool zeroBlocks;
    };
    // Block sizes 7 and 513 do not divide the 9000-sample signal (9000 = 1285 × 7 + 5 = 17 × 513 +
    // 279), so each leaves a short final block. The second field asks for empty blocks as well.
    const Case cases[] = { { 1, false }, { 7, true }, { 32, false }, { 513, true }, { 4096, false } };

    const auto input = drevane::test::normalFloatSignal (9000);
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("block " + std::to_string (c.blockSize) + (c.zeroBlocks ? " with empty blocks" : ""));
        // A fresh instance per case, loaded at that block size, so no case inherits another's
        // state.
        auto plugin = drevane::test::loadBundle (48000.0, c.blockSize);
        ASSERT_NE (plugin, nullptr);
        // With the texture silent, nothing should be added to the input, and the output must match
        // it bit for bit.
        drevane::test::silenceTexture (*plugin);

        drevane::host::BlockRenderer renderer (*plugin);
        juce::String error;
        ASSERT_TRUE (renderer.prepare (48000.0, c.blockSize, 2, error)) << error;
        juce::AudioBuffer<float> output;
        renderer.render (input, output, { c.blockSize, c.zeroBlocks });

        // Asserted so that firstDifference, which walks the input's length, never reads past the
        // output.
        ASSERT_EQ (output.getNumSamples(), input.getNumSamples());
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (firstDifference (input, output, ch), -1) << "channel " << ch;
    }
}

TEST (PassThrough, AnEmptyBlockFirstChangesNothing)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    drevane::test::silenceTexture (*plugin);
    drevane::host::BlockRenderer renderer (*plugin);
    juce::String error;
    ASSERT_TRUE (renderer.prepare (48000.0, 64, 2, error)) << error;

    juce::AudioBuffer<float> empty (2, 0), emptyOut;
    // A zero-length input must give zero-length output and leave the instance so that the real
    // blocks after it still pass through exactly.
    renderer.render (empty, emptyOut, { 64, true });
    EXPECT_EQ (emptyOut.getNumSamples(), 0);

    // 640 samples are exactly ten blocks of 64, so this render has no short block.
    const auto input = drevane::test::normalFloatSignal (640);
    juce::AudioBuffer<float> output;
    renderer.render (input, output, { 64, false });
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (firstDifference (input, output, ch), -1) << "channel " << ch;
}
