// The host's transport: 120 BPM in 4/4, playing, moving with the rendered samples.
#include "HostPlayHead.h"
#include <gtest/gtest.h>

TEST (HostPlayHead, PositionFollowsTheRenderedSamples)
{
    // One checkpoint: the absolute sample position and the musical position expected there.
    struct Case
    {
        juce::int64 samples;
        double ppq, barStart;
        juce::int64 bar;
    };
    // At 48 kHz and 120 BPM one beat is 24000 samples and a bar 96000.
    const Case cases[] = { { 0, 0.0, 0.0, 0 }, { 24000, 1.0, 0.0, 0 }, { 96000, 4.0, 4.0, 1 },
                           { 120000, 5.0, 4.0, 1 }, { 1000000, 1000000.0 / 24000.0, 40.0, 10 } };

    // Without setSampleRate the beat length in samples is not the 24000 the cases assume.
    drevane::host::HostPlayHead head;
    head.setSampleRate (48000.0);
    juce::int64 at = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.samples);
        // The head only moves forward by a count, so the cases must be in ascending order; the
        // last step is 880000 samples, well within int. Example: 1000000 samples is 41.67 beats,
        // and the last whole bar started at beat 40, bar 10.
        head.advance ((int) (c.samples - at));
        at = c.samples;
        const auto position = head.getPosition();
        ASSERT_TRUE (position.hasValue());
        EXPECT_EQ (*position->getTimeInSamples(), c.samples);
        EXPECT_DOUBLE_EQ (*position->getTimeInSeconds(), (double) c.samples / 48000.0);
        EXPECT_DOUBLE_EQ (*position->getPpqPosition(), c.ppq);
        EXPECT_DOUBLE_EQ (*position->getPpqPositionOfLastBarStart(), c.barStart);
        EXPECT_EQ (*position->getBarCount(), c.bar);
        EXPECT_DOUBLE_EQ (*position->getBpm(), 120.0);
        EXPECT_EQ (position->getTimeSignature()->numerator, 4);
        EXPECT_TRUE (position->getIsPlaying());
    }

    // After rewind the position counts from zero again, whatever was played before.
    head.rewind();
    EXPECT_EQ (*head.getPosition()->getTimeInSamples(), 0);
}
