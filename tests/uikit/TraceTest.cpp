/*
 * Tests Trace, which asks its source for a reading on each update and keeps accepted readings in a
 * ring. It turns the readings into curve paths across its plot area. The fixture's source returns
 * whatever `next` holds and logs the time it was asked with. `reading` bumps the sequence number
 * and updates by 0.125 s, so each call is one new accepted reading. The tests cover repeated
 * sequences, clamping, ring overflow, the two-second time axis, extra curves, dimming and an empty
 * source.
 */
#include "scope/Trace.h"
#include <gtest/gtest.h>

namespace
{
// A trace whose source hands out whatever the test puts in `next`.
struct TraceFixture
{
    cv::scope::Sample next;
    std::vector<double> askedAt;
    // Declared after `next` and `askedAt`, so the source lambda only touches members that are
    // already constructed.
    cv::scope::Trace trace { [this] (double t) { askedAt.push_back (t); return next; }, juce::Colours::green };

    TraceFixture() { trace.setBounds (0, 0, 208, 48); } // scale 1: plot area 200 x 40 at (4, 4)

    void reading (float value, bool active = true, std::vector<float> values = {})
    {
        // Each call adds one to the previous sequence, so every reading is new; plain update calls
        // in between keep the old sequence and are ignored.
        next = { value, next.sequence + 1, active, std::move (values) };
        trace.update (0.125);
    }

    static int pathPoints (const juce::Path& p)
    {
        int n = 0;
        // Only points that start or extend a sub-path are counted, so the result is the number of
        // plotted readings.
        for (juce::Path::Iterator it (p); it.next();)
            if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
                ++n;
        return n;
    }
};
} // namespace

TEST (Trace, TakesOnlyNewReadingsAndClampsThem)
{
    TraceFixture f;
    f.trace.update (0.1); // sequence 0: nothing new
    EXPECT_EQ (f.trace.size(), 0);

    f.reading (3.0f, true, { 2.0f, -5.0f, 0.5f });
    f.trace.update (0.1); // the same sequence again
    ASSERT_EQ (f.trace.size(), 1);
    // 3.0 is clamped to 1.0, and the extra values 2.0 and -5.0 become 1.0 and -1.0.
    EXPECT_EQ (f.trace.pointAt (0).value, 1.0f);
    EXPECT_EQ (f.trace.pointAt (0).values, (std::vector<float> { 1.0f, -1.0f, 0.5f }));

    // The source is asked with the time since the last accepted reading.
    f.trace.update (0.25);
    // The repeated sequence at 0.1 did not reset the time since the accepted reading, so this ask
    // comes at 0.1 + 0.25 = 0.35.
    EXPECT_DOUBLE_EQ (f.askedAt.back(), 0.35);
}

TEST (Trace, RingKeepsTheNewest512)
{
    TraceFixture f;
    // 600 readings of i / 1000 overflow the 512-point ring; the oldest kept is i = 88 (0.088) and
    // the newest is i = 599 (0.599).
    for (int i = 0; i < 600; ++i)
        f.reading ((float) i / 1000.0f);
    ASSERT_EQ (f.trace.size(), cv::scope::Trace::capacity);
    EXPECT_FLOAT_EQ (f.trace.pointAt (0).value, 0.088f);
    EXPECT_FLOAT_EQ (f.trace.pointAt (511).value, 0.599f);
}

TEST (Trace, ShowsTheLastTwoSecondsAcrossTheWidth)
{
    TraceFixture f;
    for (int i = 0; i < 40; ++i) // five seconds, a reading every 1/8 s
        f.reading (0.5f);
    // Two seconds at 1/8 s per reading give 2 / 0.125 + 1 = 17 points.
    const auto path = f.trace.curvePath (0);
    EXPECT_EQ (TraceFixture::pathPoints (path), 17) << "ages 0 .. 2 s in steps of 1/8";
    const auto bounds = path.getBounds();
    EXPECT_FLOAT_EQ (bounds.getX(), 4.0f);       // two seconds old at the left
    EXPECT_FLOAT_EQ (bounds.getRight(), 204.0f); // newest at the right
    // The plot's middle is y 24 (top 4 plus half of 40), and 0.5 rises 40 * 0.5 * 0.46 = 9.2 above
    // it, to 14.8.
    EXPECT_FLOAT_EQ (bounds.getY(), 24.0f - 40.0f * 0.5f * 0.46f);
}

TEST (Trace, ExtraValuesBecomeFurtherCurves)
{
    TraceFixture f;
    f.reading (0.1f);
    f.reading (0.2f, true, { 0.3f });
    f.reading (0.3f, true, { 0.4f, 0.5f });
    f.reading (0.4f);
    // Curve 0 holds all four readings, curve 1 the two readings with at least one extra value, and
    // curve 2 the single reading with two.
    EXPECT_EQ (f.trace.curveCount(), 3);
    EXPECT_EQ (TraceFixture::pathPoints (f.trace.curvePath (0)), 4);
    EXPECT_EQ (TraceFixture::pathPoints (f.trace.curvePath (1)), 2);
    EXPECT_EQ (TraceFixture::pathPoints (f.trace.curvePath (2)), 1);
}

TEST (Trace, DimsWhenQuietOrInactive)
{
    TraceFixture f;
    f.reading (0.5f);
    EXPECT_TRUE (f.trace.isBright());
    f.trace.update (0.05);
    EXPECT_TRUE (f.trace.isBright());
    // This second 0.05 s brings the time without a reading to 0.1 s.
    f.trace.update (0.05);
    EXPECT_FALSE (f.trace.isBright()) << "0.1 s without a reading";
    f.reading (0.5f, false);
    EXPECT_FALSE (f.trace.isBright()) << "an inactive source";
}

TEST (Trace, EmptySourceIsQuiet)
{
    // An empty std::function as source: update and paint must not call it.
    cv::scope::Trace trace ({}, juce::Colours::green);
    trace.setBounds (0, 0, 208, 48);
    EXPECT_NO_THROW (trace.update (0.1));
    EXPECT_EQ (trace.size(), 0);
    juce::Image image (juce::Image::ARGB, 208, 48, true);
    juce::Graphics g (image);
    EXPECT_NO_THROW (trace.paint (g));
}
