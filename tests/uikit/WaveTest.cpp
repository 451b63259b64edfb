/*
 * Tests Wave, which draws peaks per channel lane and, when a loop region is given and visible,
 * lets the mouse drag the region's edges. The fixture's source reads and writes `region`, logs the
 * start and end of each drag with the handle index, and counts peak requests, filling every bin
 * with 0.5. `press`, `drag` and `release` send left-button events at y 20. A press within reach
 * picks the nearer edge (0 for start, 1 for end) and moves it to the mouse at once.
 */
#include "MouseEvents.h"
#include "scope/Wave.h"
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
// A wave over a loop region the test owns: 206 x 48 gives scale 1 and a plot 200 wide at x 3.
struct WaveFixture
{
    std::pair<float, float> region;
    juce::StringArray log;
    int peakCalls = 0;
    // Declared after `region`, `log` and `peakCalls`, which the source's lambdas capture through
    // `this`.
    cv::scope::Wave wave { makeSource() };

    explicit WaveFixture (std::pair<float, float> r = { 0.25f, 0.75f }) : region (r) { wave.setBounds (0, 0, 206, 48); }

    cv::scope::WaveSource makeSource()
    {
        cv::scope::WaveSource s;
        s.region = [this] { return region; };
        s.setRegion = [this] (float a, float b) { region = { a, b }; };
        s.beginDrag = [this] (int h) { log.add ("begin " + juce::String (h)); };
        s.endDrag = [this] (int h) { log.add ("end " + juce::String (h)); };
        s.peaks = [this] (int, float* out, int bins) { ++peakCalls; for (int i = 0; i < bins; ++i) out[i] = 0.5f; };
        return s;
    }

    void press (float x) { wave.mouseDown (mouseEvent (wave, { x, 20.0f }, leftButton, { x, 20.0f })); }
    // `from` is the mouse-down position the drag event carries.
    void drag (float x, float from) { wave.mouseDrag (mouseEvent (wave, { x, 20.0f }, leftButton, { from, 20.0f }, 1, true)); }
    void release (float x) { wave.mouseUp (mouseEvent (wave, { x, 20.0f }, {}, { x, 20.0f })); }

    juce::Image render()
    {
        // The height is kept at least 1 so an image can be made even when the wave has no height.
        juce::Image image (juce::Image::ARGB, wave.getWidth(), juce::jmax (1, wave.getHeight()), true);
        juce::Graphics g (image);
        wave.paint (g);
        return image;
    }
};

// Compares pixel by pixel over `a`'s size, so both images must be the same size.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (Wave, PressPicksTheNearestEdgeWithinReachAndJumpsItThere)
{
    struct Case { std::pair<float, float> region; float x; int handle; std::pair<float, float> after; };
    // With the plot at x 3 and 200 wide, 0.25 sits at 3 + 50 = 53 and pressing at 63 moves it to
    // (63 - 3) / 200 = 0.3. For 0.5 to 0.55 the edges are at 103 and 113; 108 is 5 px from each,
    // and 110 is 3 px from the end, giving 107 / 200 = 0.535.
    const Case cases[] = {
        { { 0.25f, 0.75f }, 63.0f, 0, { 0.3f, 0.75f } },    // start edge at 53: 10 px is in reach
        { { 0.25f, 0.75f }, 64.0f, -1, { 0.25f, 0.75f } },  // 11 px is not
        { { 0.25f, 0.75f }, 103.0f, -1, { 0.25f, 0.75f } }, // between edges, far from both
        { { 0.25f, 0.75f }, 143.0f, 1, { 0.25f, 0.7f } },   // end edge at 153
        { { 0.5f, 0.55f }, 108.0f, 0, { 0.525f, 0.55f } },  // a tie goes to the start edge
        { { 0.5f, 0.55f }, 110.0f, 1, { 0.5f, 0.535f } },
    };
    for (const auto& c : cases)
    {
        WaveFixture f (c.region);
        f.press (c.x);
        EXPECT_EQ (f.wave.draggedHandle(), c.handle) << c.x;
        EXPECT_NEAR (f.region.first, c.after.first, 1e-6f) << c.x;
        EXPECT_NEAR (f.region.second, c.after.second, 1e-6f) << c.x;
        // Only "begin" is logged, because the press is never released.
        EXPECT_EQ (f.log, c.handle < 0 ? juce::StringArray() : juce::StringArray ("begin " + juce::String (c.handle)));
    }
}

TEST (Wave, EdgesNeverCrossAndStayInside)
{
    WaveFixture f;
    f.press (53.0f);
    // The drag to 190 would put the start at 0.935, past the end at 0.75.
    f.drag (190.0f, 53.0f);
    EXPECT_EQ (f.region, std::make_pair (0.75f, 0.75f)) << "the start stops at the end";
    f.release (190.0f);
    EXPECT_EQ (f.log, juce::StringArray ({ "begin 0", "end 0" }));
    EXPECT_EQ (f.wave.draggedHandle(), -1);

    WaveFixture g;
    g.press (153.0f);
    // 500 lies beyond the plot and clamps to 1.0; -50 would put the end before the start, which
    // stops it at 0.25.
    g.drag (500.0f, 153.0f);
    EXPECT_EQ (g.region.second, 1.0f) << "past the right edge";
    g.drag (-50.0f, 153.0f);
    EXPECT_EQ (g.region, std::make_pair (0.25f, 0.25f)) << "the end stops at the start";
}

TEST (Wave, HiddenOrMissingRegionIsNeitherDrawnNorDragged)
{
    WaveFixture shown;
    WaveFixture hidden;
    // The source is a public member, so a callback can be replaced after the wave is built.
    hidden.wave.source.regionVisible = [] { return false; };
    WaveFixture missing;
    missing.wave.source.region = nullptr;

    for (auto* f : { &hidden, &missing })
    {
        f->press (53.0f);
        EXPECT_EQ (f->wave.draggedHandle(), -1);
        EXPECT_TRUE (f->log.isEmpty());
    }
    EXPECT_EQ (hidden.region, std::make_pair (0.25f, 0.75f));
    // Hidden and missing regions draw alike, while the shown one differs, so the region's drawing
    // is what the second check detects.
    EXPECT_TRUE (sameImage (hidden.render(), missing.render()));
    EXPECT_FALSE (sameImage (shown.render(), hidden.render()));
}

TEST (Wave, AsksOnePeakPerScaleUnitOfEachLane)
{
    WaveFixture f;
    EXPECT_EQ (f.wave.binsPerLane(), 196);
    f.wave.source.channelCount = [] { return 2; };
    EXPECT_EQ (f.wave.binsPerLane(), 96);
    f.render();
    // Two channels mean two lanes, so one render asks for peaks twice.
    EXPECT_EQ (f.peakCalls, 2);
    // Twice the size in pixels is the same size in scale units, so the bin count does not change.
    f.wave.setBounds (0, 0, 412, 96); // scale 2: the same bins
    EXPECT_EQ (f.wave.binsPerLane(), 96);
}

TEST (Wave, NoHeightDrawsNothing)
{
    WaveFixture f;
    f.wave.setBounds (0, 0, 206, 0);
    const auto image = f.render();
    // With no height no peaks are asked for, and the single-row image stays transparent.
    EXPECT_EQ (f.peakCalls, 0);
    EXPECT_EQ (image.getPixelAt (100, 0).getAlpha(), 0);
}
