/*
 * Checks the texture section's gain meter: the text it shows for a gain, how far its bar fills and
 * glows, where the value text sits, and when it rebuilds its cached panel. The fixture stores the
 * gain in the engine's followGain and then paints the view at a pixel density, so each paint reads
 * the last gain stored. Bar positions come from the fixture geometry. Pictures are compared with
 * maxDifference, either against an empty meter or against the screen and meter drawn directly.
 */
#include "PixelProbe.h"
#include "Colours.h"
#include "Painting.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/TextureGain.h"
#include <gtest/gtest.h>

using namespace drevane::test;
using sablewake::TextureGain;

namespace
{
// A meter 250 x 48 (scale 1): the bar runs from x 8 to 242, y 21 to 29.
struct GainFixture : ::testing::Test
{
    sablewake::SablewakeProcessor processor;
    TextureGain view { processor };
    // The bar maps -24 dB to 0 dB linearly across its 234 pixels. A gain of 0.5 is -6.02 dB, and
    // (24 - 6.02) / 24 gives the 0.749 that the fill cases expect; 0.25 is -12.04 dB, giving
    // 0.498.
    static constexpr float barLeft = 8, barWidth = 234, barTop = 21, barHeight = 8;

    GainFixture() { view.setSize (250, 48); }

    juce::Image at (float gain, float density = 1.0f)
    {
        processor.getEngine().followGain.store (gain);
        return paintAt (view, density);
    }

    // The bar without its top row: x 8, y 22, 234 wide, 7 high.
    static juce::Rectangle<int> barArea() { return { (int) barLeft, (int) barTop + 1, (int) barWidth, (int) barHeight - 1 }; }
    // Pixel column at a fraction of the bar, truncated: column (0.5) is 8 + 117 = 125.
    static int column (float fraction) { return (int) (barLeft + barWidth * fraction); }
};
} // namespace

TEST (TextureGainText, DecibelsWithOneDecimalOrMinusInfinity)
{
    const auto minusInfinity = juce::String::fromUTF8 ("-\xe2\x88\x9e dB");
    struct Case { float gain; juce::String text; };
    // Every gain at or below 0.001 shares the minus-infinity text, while 0.0011 still reads -59.2
    // dB.
    const Case cases[] = {
        { 1.0f, "0.0 dB" }, { 0.5f, "-6.0 dB" }, { 0.1f, "-20.0 dB" }, { 0.0011f, "-59.2 dB" },
        { 2.0f, "0.0 dB" },                        // clamped to 1
        { 0.001f, minusInfinity }, { 0.0f, minusInfinity }, { -1.0f, minusInfinity },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TextureGain::valueText (c.gain), c.text) << c.gain;
}

TEST_F (GainFixture, BarFillAndGlowFollowTheGain)
{
    const auto empty = at (0.0f);

    struct Case { float gain; float filledTo; };
    const Case cases[] = { { 1.0f, 1.0f }, { 0.5f, 0.749f }, { 0.25f, 0.498f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gain);
        const auto image = at (c.gain);
        // Probes sit 5% of the bar either side of the expected fill end; for 0.749 they are
        // columns 171 and 194.
        const int inside = column (c.filledTo - 0.05f), outside = column (c.filledTo + 0.05f);
        const auto fill = image.getPixelAt (inside, (int) (barTop + barHeight / 2));
        EXPECT_GT (fill.getGreen(), empty.getPixelAt (inside, (int) (barTop + barHeight / 2)).getGreen() + 40) << "filled";
        EXPECT_GT (fill.getGreen(), fill.getRed()) << "sage";
        // Near full, the outside probe lands at or past the cap and glow, so the empty check is
        // made only for the lower cases.
        if (c.filledTo < 0.9f)
        {
            EXPECT_LE (maxDifference (image, empty, { outside, (int) barTop + 1, 2, (int) barHeight - 2 }), 3) << "empty past the fill";
        }
    }

    // The full bar ends in the bright cap and glow at the right end, under the 0 dB mark.
    const auto full = at (1.0f);
    EXPECT_GT (luminance (full.getPixelAt (column (0.995f), (int) (barTop + barHeight / 2))), 0.55f);

    // At or below -24 dB, and at 0.001 and below, the bar shows nothing.
    for (const float quiet : { 0.05f, 0.001f, 0.0005f })
    {
        SCOPED_TRACE (quiet);
        // The area around the bar, x 2 to 248 and y 21 to 30, must match the empty meter exactly;
        // 0.05 is -26 dB, below the bar's floor.
        EXPECT_EQ (maxDifference (at (quiet), empty, barArea().expanded (6, 1)), 0);
    }
    EXPECT_EQ (maxDifference (at (0.001f), empty), 0) << "and the same -\u221e text";
    EXPECT_GT (maxDifference (at (0.05f), empty, { 150, 6, 92, 14 }), 40) << "-26.0 dB is still written";
}

TEST_F (GainFixture, ValueTextSitsAtTheRightOfTheTitleRow)
{
    const auto image = at (0.5f);
    const auto empty = at (0.0f);
    // Title on the left in both; the value on the right differs.
    EXPECT_EQ (maxDifference (image, empty, { 8, 6, 70, 14 }), 0);
    EXPECT_GT (maxDifference (image, empty, { 180, 6, 62, 14 }), 40);
}

TEST_F (GainFixture, ScreenIsCachedPerPixelSizeAndMatchesDirectDrawing)
{
    processor.getEngine().followGain.store (0.7f);
    struct Step { int w, h; float density; int builds; };
    const Step steps[] = {
        { 250, 48, 1.0f, 1 }, { 250, 48, 1.0f, 1 },
        { 300, 48, 1.0f, 2 },
        { 300, 48, 2.0f, 3 }, { 300, 48, 2.0f, 3 },
        { 300, 72, 2.0f, 4 },
    };
    for (const auto& st : steps)
    {
        SCOPED_TRACE (juce::String (st.w) + "x" + juce::String (st.h) + " at " + juce::String (st.density));
        view.setSize (st.w, st.h);
        const auto cached = paintAt (view, st.density);
        // Builds are read after the paint. The same size and density reuse the panel, and any
        // change of width, density or height adds one build.
        EXPECT_EQ (view.panelBuilds(), st.builds);
        const auto reference = paintDirect (st.w, st.h, st.density, [&] (juce::Graphics& g) {
            const auto area = juce::Rectangle<float> (0, 0, (float) st.w, (float) st.h);
            // The reference scales with height against the 48-pixel design height, so a meter 72
            // high draws at scale 1.5.
            cv::drawScreen (g, area, (float) st.h / 48.0f);
            sablewake::paintTextureGainMeter (g, area, (float) st.h / 48.0f, 0.7f);
        });
        EXPECT_LE (maxDifference (cached, reference), 3);
    }
}
