// What the sample slot keeps while the host runs no audio: before the processor is first
// prepared and after it is released, replaced samples are freed at the next swap instead of
// waiting for audio blocks that may never come; around a release and a new prepare the
// engine never reads a freed sample.
#include "sablewake/GeneratedSounds.h"
#include "sablewake/SablewakeProcessor.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
std::shared_ptr<vantor::SampleData> sineSample (int frames, float value)
{
    auto s = std::make_shared<vantor::SampleData>();
    s->buffer.setSize (2, frames);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < frames; ++i)
            s->buffer.setSample (ch, i, value * (float) std::sin (0.01 * (i + 1)));
    s->sampleRate = 48000.0;
    s->buildOverview();
    return s;
}

// Blocks of silent input in Duck mode, so the texture sounds; false when any output sample
// was not finite.
bool runBlocks (sablewake::SablewakeProcessor& p, int count, int blockSize = 64)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    bool finite = true;
    for (int b = 0; b < count; ++b)
    {
        buffer.clear();
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                finite = finite && std::isfinite (buffer.getSample (ch, i));
    }
    return finite;
}

void prepare (sablewake::SablewakeProcessor& p)
{
    p.setRateAndBufferSizeDetails (48000.0, 64);
    p.prepareToPlay (48000.0, 64);
}
} // namespace

TEST (ReleasedMemory, SwapsWhileNoAudioRunsKeepOnlyTheCurrentSample)
{
    enum class Before { neverPrepared, releasedAfterPlaying, releasedDuringACrossfade };
    for (const auto before : { Before::neverPrepared, Before::releasedAfterPlaying, Before::releasedDuringACrossfade })
    {
        SCOPED_TRACE ((int) before);
        sablewake::SablewakeProcessor p;
        p.parameters().getParameter ("mode")->setValueNotifyingHost (1.0f); // Duck

        if (before != Before::neverPrepared)
        {
            prepare (p);
            ASSERT_TRUE (runBlocks (p, 40));
            if (before == Before::releasedDuringACrossfade)
            {
                p.getSampleSlot().set (sineSample (4800, 0.3f));
                ASSERT_TRUE (runBlocks (p, 2)); // well inside the 30 ms crossfade
            }
            p.releaseResources();
        }

        const int liveBefore = vantor::SampleData::liveCount();
        std::vector<std::weak_ptr<vantor::SampleData>> tried;
        for (int i = 0; i < 20; ++i)
        {
            auto sample = sineSample (4800, 0.1f + 0.01f * (float) i);
            tried.push_back (sample);
            p.getSampleSlot().set (std::move (sample));
        }

        for (size_t i = 0; i + 1 < tried.size(); ++i)
            EXPECT_TRUE (tried[i].expired()) << "sample " << i << " of the twenty is still alive";
        EXPECT_FALSE (tried.back().expired());
        EXPECT_EQ (p.getSampleSlot().current, tried.back().lock());
        // The samples alive now: at most the one installed last beyond those alive before
        // (the sample it replaced may still be held elsewhere, like a cached generated one).
        EXPECT_LE (vantor::SampleData::liveCount() - liveBefore, 1);
        EXPECT_TRUE (p.getSampleSlot().retired.empty());
    }
}

TEST (ReleasedMemory, WhileAudioRunsTheBlockRuleStays)
{
    sablewake::SablewakeProcessor p;
    prepare (p);
    ASSERT_TRUE (runBlocks (p, 4));

    std::vector<std::weak_ptr<vantor::SampleData>> tried;
    for (int i = 0; i < 5; ++i)
    {
        auto sample = sineSample (4800, 0.2f);
        tried.push_back (sample);
        p.getSampleSlot().set (std::move (sample));
    }
    // No block ran since they were retired: a block may still be reading any of them.
    for (const auto& t : tried)
        EXPECT_FALSE (t.expired());
}

// Under AddressSanitizer a freed sample read by the engine fails here; in any build the
// output stays finite and the last sample plays after the new prepare.
TEST (ReleasedMemory, SwapsAroundAReleaseAndAPrepareNeverFreeWhatTheEngineReads)
{
    sablewake::SablewakeProcessor p;
    p.parameters().getParameter ("mode")->setValueNotifyingHost (1.0f); // Duck
    p.parameters().getParameter ("texture")->setValueNotifyingHost (1.0f);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        prepare (p);
        ASSERT_TRUE (runBlocks (p, 20));
        p.getSampleSlot().set (sineSample (4800, 0.4f));
        ASSERT_TRUE (runBlocks (p, 3, 16)); // the crossfade is under way at the release
        p.releaseResources();

        for (int i = 0; i < 5; ++i)
            p.getSampleSlot().set (sineSample (2400 + 100 * i, 0.5f));

        prepare (p);
        auto last = sineSample (4800, 0.6f);
        const auto* lastRaw = last.get();
        ASSERT_TRUE (runBlocks (p, 2, 16));
        p.getSampleSlot().set (std::move (last));
        ASSERT_TRUE (runBlocks (p, 40)); // well past the 30 ms crossfade
        EXPECT_EQ (p.getSampleSlot().raw.load(), lastRaw);
        EXPECT_GE (p.getEngine().playPosition.load(), 0.0f); // playing a sample
    }
}
