#include "PixelProbe.h"
#include "KitResources.h"
#include "sablewake/FollowDrevane.h"
#include "TestSupport.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/TextureGain.h"
#include "sablewake/TextureWave.h"
#include <gtest/gtest.h>
#include <thread>

using namespace drevane::test;
using sablewake::FollowDrevane;
using Point = sablewake::FollowEngine::MeterPoint;

namespace
{
// A follow display 312 x 96 (scale 2) over a processor whose meter queue the test fills as
// the audio thread would, and a mirror of the points it should hold.
struct FollowFixture : ::testing::Test
{
    cv::KitResources kit; // as the editor around the display holds them: one backdrop for all
    sablewake::SablewakeProcessor processor;
    FollowDrevane view { processor };
    std::array<Point, FollowDrevane::heldPoints> mirror {};
    int mirrorWrite = 0, mirrorCount = 0;

    FollowFixture() { view.setSize (312, 96); }

    // Writes one point into the processor's meter queue as the audio thread does. Returns the
    // slots the queue granted: 1, or 0 when it is full (and nothing is written).
    static int enqueue (sablewake::SablewakeProcessor& target, const Point& p)
    {
        return target.getEngine().meterQueue.push (p) ? 1 : 0;
    }

    void push (const std::vector<Point>& points)
    {
        for (const auto& p : points)
        {
            ASSERT_EQ (enqueue (processor, p), 1) << "queue full";
            mirror[(size_t) mirrorWrite] = p;
            mirrorWrite = (mirrorWrite + 1) % FollowDrevane::heldPoints;
            mirrorCount = juce::jmin (mirrorCount + 1, FollowDrevane::heldPoints);
        }
    }

    static std::vector<Point> ramp (int n, float level, float gain)
    {
        std::vector<Point> v;
        for (int i = 0; i < n; ++i)
            v.push_back ({ level * (float) (i % 7 + 3) / 10.0f, gain });
        return v;
    }

    juce::Image direct (float density, float brightness, bool trace = true)
    {
        const float w = (float) view.getWidth(), h = (float) view.getHeight(), s = h / 48.0f;
        return paintDirect (view.getWidth(), view.getHeight(), density, [&] (juce::Graphics& g) {
            sablewake::paintFollowBackground (g, w, h, s, density);
            if (trace)
                sablewake::paintFollowTrace (g, w, h, s, mirror, mirrorWrite, mirrorCount, brightness);
        });
    }
};
} // namespace

TEST_F (FollowFixture, NewDisplayShowsOnlyItsBackgroundAndAsksForNothing)
{
    for (int i = 0; i < 60; ++i)
        view.update (1.0 / 60.0);
    EXPECT_EQ (view.repaintRequests(), 0) << "starts idle, past the quarter second";
    EXPECT_EQ (view.getPointCount(), 0);
    EXPECT_LE (maxDifference (paintAt (view), direct (1.0f, 1.0f, false)), 3);

    push ({ { 0.8f, 0.9f } });
    view.update (1.0 / 60.0);
    EXPECT_EQ (view.repaintRequests(), 1);
    EXPECT_EQ (view.getPointCount(), 1);
    EXPECT_LE (maxDifference (paintAt (view), direct (1.0f, 1.0f, false)), 3) << "one point draws no trace";

    push ({ { 0.8f, 0.9f } });
    view.update (1.0 / 60.0);
    EXPECT_GT (maxDifference (paintAt (view), direct (1.0f, 1.0f, false)), 40) << "two points draw one";
}

TEST_F (FollowFixture, DimsOnceAQuarterSecondAfterTheLastPoint)
{
    push (ramp (50, 0.7f, 0.6f));
    view.update (0.02);
    ASSERT_EQ (view.getPointCount(), 50);
    EXPECT_EQ (view.repaintRequests(), 1) << "one request for a batch";
    EXPECT_EQ (view.getIdleSeconds(), 0.0);
    const auto bright = paintAt (view);
    EXPECT_LE (maxDifference (bright, direct (1.0f, 1.0f)), 3);

    for (int i = 0; i < 12; ++i)
        view.update (0.02); // 0.24 s
    EXPECT_EQ (view.repaintRequests(), 1);
    view.update (0.02);     // crosses 0.25 s
    EXPECT_EQ (view.repaintRequests(), 2);
    for (int i = 0; i < 100; ++i)
        view.update (0.02);
    EXPECT_EQ (view.repaintRequests(), 2) << "the editor's timer repaints from here on";

    const auto dim = paintAt (view);
    EXPECT_LE (maxDifference (dim, direct (1.0f, 0.5f)), 3);
    // The head dot at the right edge of the plot: full text colour, then half.
    const float s = 2.0f, bottom = 19 * s + (96 - 10 * s - 14 * s), hp = 96 - 24 * s;
    const int hx = (int) (312 - 6 * s), hy = (int) (bottom - hp * 0.6f);
    EXPECT_GT (luminance (bright.getPixelAt (hx, hy)), luminance (dim.getPixelAt (hx, hy)) + 0.2f);

    push ({ { 0.5f, 0.5f } });
    view.update (0.02);
    EXPECT_EQ (view.repaintRequests(), 3);
    EXPECT_EQ (view.getIdleSeconds(), 0.0);
}

TEST_F (FollowFixture, FewPointsEndAtTheRightEdgeAndStartFurtherIn)
{
    const float s = 2.0f, wp = 312 - 12 * s, right = 6 * s + wp;
    for (const int n : { 2, 100, 399 })
    {
        SCOPED_TRACE (n);
        FollowDrevane fresh (processor);
        fresh.setSize (312, 96);
        for (int i = 0; i < n; ++i)
            enqueue (processor, { 0.9f, 0.1f });
        const auto background = paintAt (fresh);
        fresh.update (0.01);
        const auto traced = paintAt (fresh);

        // Scan the rows of the level line (0.9 of the plot) for the leftmost changed column.
        const float bottom = 19 * s + (96 - 24 * s);
        const int row = (int) (bottom - (96 - 24 * s) * 0.9f);
        int leftmost = -1;
        for (int x = 0; x < 312 && leftmost < 0; ++x)
            if (maxDifference (traced, background, { x, row - 1, 1, 3 }) > 8)
                leftmost = x;
        const float start = right - (float) (n - 1) * wp / 399.0f;
        EXPECT_NEAR ((float) leftmost, start, 3.0f);
        EXPECT_GT (maxDifference (traced, background, { (int) right - 2, row - 1, 2, 3 }), 8) << "ends at the right edge";
    }
}

TEST_F (FollowFixture, WrapsAfter512AndShowsTheNewest400)
{
    // 200 loud points, then 400 quiet ones: the loud ones are pushed out of what is shown.
    push (ramp (200, 1.0f, 1.0f));
    view.update (0.01);
    push (ramp (400, 0.2f, 0.3f));
    view.update (0.01);
    EXPECT_EQ (view.getPointCount(), 512);
    EXPECT_FLOAT_EQ (view.newestPoint (0).gain, 0.3f);
    EXPECT_FLOAT_EQ (view.newestPoint (399).gain, 0.3f);
    EXPECT_FLOAT_EQ (view.newestPoint (400).gain, 1.0f);
    EXPECT_FLOAT_EQ (view.newestPoint (511).gain, 1.0f);

    FollowDrevane onlyQuiet (processor);
    onlyQuiet.setSize (312, 96);
    for (const auto& p : ramp (400, 0.2f, 0.3f))
        enqueue (processor, p);
    onlyQuiet.update (0.01);
    EXPECT_EQ (maxDifference (paintAt (view), paintAt (onlyQuiet)), 0);
    EXPECT_LE (maxDifference (paintAt (view), direct (1.0f, 1.0f)), 3);
}

TEST_F (FollowFixture, BackgroundIsBuiltOncePerPixelSizeAndMatchesDirectDrawing)
{
    push (ramp (300, 0.6f, 0.5f));
    view.update (0.01);

    struct Step { int w, h; float density; int builds; };
    const Step steps[] = {
        { 312, 96, 1.0f, 1 }, { 312, 96, 1.0f, 1 },   // unchanged
        { 400, 96, 1.0f, 2 }, { 400, 96, 1.0f, 2 },   // new width
        { 400, 96, 2.0f, 3 }, { 400, 96, 2.0f, 3 },   // new pixel scale
        { 400, 96, 1.5f, 4 },
        { 200, 48, 2.0f, 5 }, { 200, 48, 2.0f, 5 },
    };
    for (const auto& st : steps)
    {
        SCOPED_TRACE (juce::String (st.w) + "x" + juce::String (st.h) + " at " + juce::String (st.density));
        view.setSize (st.w, st.h);
        const auto cached = paintAt (view, st.density);
        EXPECT_EQ (view.backgroundBuilds(), st.builds);
        EXPECT_LE (maxDifference (cached, direct (st.density, 1.0f)), 3);
    }
}

// The displays read what the audio thread publishes (the meter queue, the follow gain, the
// play position, the effective values) while a host thread moves parameters and programs:
// run under ThreadSanitizer this shows the reads race-free, and the follow display is fed by
// the real engine.
TEST (DisplaysWhileAudioRuns, ReadWhatTheAudioThreadPublishes)
{
    sablewake::SablewakeProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    FollowDrevane follow (processor);
    sablewake::TextureGain gain (processor);
    sablewake::TextureWave wave (processor);
    follow.setSize (312, 96);
    gain.setSize (250, 48);
    wave.setSize (412, 96);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        float phase = 0.0f;
        while (! stop.load())
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05f)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.5f * std::sin (phase) * (blocks.load() % 40 < 20 ? 1.0f : 0.05f));
            processor.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });
    std::thread host ([&] {
        for (int round = 0; round < 200 && ! stop.load(); ++round)
        {
            auto* start = processor.parameters().getParameter ("start");
            start->setValueNotifyingHost ((float) (round % 10) / 20.0f);
            if (round % 50 == 0)
                processor.setCurrentProgram (round / 50 % 9);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    int frames = 0;
    const auto until = juce::Time::getMillisecondCounter() + 600;
    while (juce::Time::getMillisecondCounter() < until || frames < 10 || blocks.load() < 20)
    {
        follow.update (1.0 / 60.0);
        (void) paintAt (follow);
        (void) paintAt (gain);
        (void) paintAt (wave);
        ++frames;
        pumpMessages (5);
    }
    const int drainedWhileRunning = follow.getPointCount();
    stop = true;
    audio.join();
    host.join();
    follow.update (1.0 / 60.0);

    EXPECT_GT (drainedWhileRunning, 0);
    // 512-sample blocks at 48 kHz give a point every 240 samples: about two per block.
    EXPECT_GE (follow.getPointCount(), juce::jmin (blocks.load() * 2 - 2, FollowDrevane::heldPoints));
    EXPECT_GT (follow.newestPoint (0).level + follow.newestPoint (40).level + follow.newestPoint (80).level, 0.0f);
}
