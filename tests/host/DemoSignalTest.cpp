// The built-in demo material: repeatable, clean, and with the silent bar a follower needs.
#include "DemoSignal.h"
#include "SignalStats.h"
#include <gtest/gtest.h>
#include <cstring>

// Two renders at the same rate and length match byte for byte, and the louder channel peaks at
// 0.5, about -6 dBFS.
TEST (DemoSignal, SameSamplesEveryTimeCleanAndAtMinusSixDb)
{
    const auto a = drevane::host::makeDemoSignal (44100.0, 8.0);
    const auto b = drevane::host::makeDemoSignal (44100.0, 8.0);
    ASSERT_EQ (a.getNumChannels(), 2);
    // 8 s at 44100 Hz is 352800 frames per channel.
    ASSERT_EQ (a.getNumSamples(), 8 * 44100);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (0, std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()));

    const auto stats = drevane::host::analyse (a);
    EXPECT_TRUE (stats.allNormal());
    EXPECT_FLOAT_EQ (std::max (stats.channels[0].peak, stats.channels[1].peak), 0.5f);
}

TEST (DemoSignal, ThreeBarsPlayAndTheFourthIsSilent)
{
    const double rate = 48000.0;
    const auto signal = drevane::host::makeDemoSignal (rate, 16.0);
    // One bar is 96000 samples here, so 16 s holds the eight bars checked below.
    const int bar = (int) (2.0 * rate); // 120 BPM in 4/4
    for (int b = 0; b < 8; ++b)
    {
        SCOPED_TRACE (b);
        const float peak = signal.getMagnitude (b * bar, bar);
        // Bars 3 and 7, the fourth of each group of four, are exactly silent.
        if (b % 4 == 3)
            EXPECT_EQ (peak, 0.0f);
        else
            EXPECT_GT (peak, 0.1f);
    }
}
