/*
 * Tests the text around a knob: splitting a value into number and unit, the width rule for the
 * value pill, how the caption area is resized, and that the pill painted through the layer cache
 * matches painting it directly. The drawing functions take an area, a scale and the slider. The
 * last test holds a KitResources so the module's layer cache keeps what it draws while the test
 * counts its misses.
 */
#include "KnobText.h"

#include "ComponentProperties.h"
#include "PixelProbe.h"
#include "Fonts.h"
#include "KitResources.h"
#include "LayerCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST (KnobText, SplitsNumberAndUnitAtTheLastSpace)
{
    // Rows give the text, whether to round to a whole number, and the expected number and unit.
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14, -3.5 gives -4, 2.5 gives 2;
    // empty text gives 0.
    const struct { const char* text; bool whole; const char* number; const char* unit; } cases[] = {
        { "12.5 ms", true, "12", "ms" },
        { "-3.5 dB", true, "-4", "dB" },
        { "13.5 dB", true, "14", "dB" },
        { "100 %", true, "100", "%" },
        { "12.5 ms", false, "12.5", "ms" },
        { "Rise", true, "Rise", "" },
        { "42", true, "42", "" },
        { "2.5", true, "2", "" },
        { " ms", true, " ms", "" },          // the only space is the first character
        { "8.2 k Hz", true, "8.2 k", "Hz" }, // not purely numeric: left alone
        { "", true, "0", "" },
        { "1/4 bar", true, "1/4", "bar" },
    };
    for (const auto& c : cases)
    {
        const auto split = cv::splitValueText (c.text, c.whole);
        EXPECT_EQ (split.number, juce::String (c.number)) << "'" << c.text << "'";
        EXPECT_EQ (split.unit, juce::String (c.unit)) << "'" << c.text << "'";
    }
}

TEST (KnobText, PillWidthRules)
{
    // Rows give area width, number-and-unit group width, scale and expected width. The 44 × scale
    // pill, capped at the area, stays while it leaves room around the group (groups of 20 and 10);
    // a group of 30 instead gets 30 + 18 = 48, and a group of 40 in a 50 area gets 58 cut to 50 -
    // 2 = 48.
    const struct { float area, group, scale, expected; } cases[] = {
        { 100, 20, 1, 44 },    // short value, wide area: 44 x scale
        { 100, 20, 2, 88 },
        { 40, 10, 1, 40 },     // 44 capped by the area, still roomy
        { 100, 30, 1, 48 },    // group + 18 when 44 is not roomy enough
        { 50, 40, 1, 48 },     // never wider than the area less 2 x scale
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (cv::knobValuePillWidth (c.area, c.group, c.scale), c.expected) << c.area << " " << c.group;
}

TEST (KnobText, CaptionAreaGrowsAroundItsMiddle)
{
    juce::Slider slider;
    juce::Rectangle<float> area (10, 50, 100, 8);
    drevane::test::renderImage (120, 80, [&] (juce::Graphics& g) { cv::drawKnobCaption (g, area, 1.0f, slider, "Rise", false); });
    // The 8 px area is grown to 1.2 × 11 = 13.2 px, keeping its centre at 54 and its width.
    EXPECT_FLOAT_EQ (area.getHeight(), 1.2f * 11.0f);
    EXPECT_FLOAT_EQ (area.getCentreY(), 54.0f);
    EXPECT_FLOAT_EQ (area.getWidth(), 100.0f);

    juce::Rectangle<float> tall (10, 50, 100, 30);
    drevane::test::renderImage (120, 80, [&] (juce::Graphics& g) { cv::drawKnobCaption (g, tall, 1.0f, slider, "Rise", false); });
    // A 30 px area is tall enough and is left as it is.
    EXPECT_EQ (tall, juce::Rectangle<float> (10, 50, 100, 30));
}

TEST (KnobText, ValuePillIsCentredAndSizedToItsText)
{
    juce::Slider slider;
    slider.setRange (0, 100);
    slider.setValue (50);
    const juce::Rectangle<float> area (0, 10, 200, 17);

    // A short value gets the 44 px pill.
    const auto image = drevane::test::renderImage (200, 40, [&] (juce::Graphics& g) { cv::drawKnobValue (g, area, 1.0f, slider, "5 %", false); });
    // The area is centred at x = 100, so a 44 px pill spans 78 to 122: 20 px out is inside, 24 px
    // out is clear.
    EXPECT_GT (image.getPixelAt (100 - 20, 18).getAlpha(), 200);
    EXPECT_GT (image.getPixelAt (100 + 20, 18).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (100 - 24, 18).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100 + 24, 18).getAlpha(), 0);

    // A long one gets the measured group plus 18.
    const juce::String text = "1234.56789 kHz";
    const auto split = cv::splitValueText (text, false);
    // The group measured here is the number in the bold mono font at 11, a 2.5 gap, and the unit
    // in the text font at 10.5.
    const float group = cv::monoFont (11, true).getStringWidthFloat (split.number) + 2.5f
                        + cv::textFont (10.5f, false).getStringWidthFloat (split.unit);
    const float half = (group + 18) / 2;
    const auto wide = drevane::test::renderImage (200, 40, [&] (juce::Graphics& g) { cv::drawKnobValue (g, area, 1.0f, slider, text, false); });
    EXPECT_GT (wide.getPixelAt ((int) (100 - half + 2), 18).getAlpha(), 200);
    EXPECT_EQ (wide.getPixelAt ((int) (100 - half - 2), 18).getAlpha(), 0);
}

TEST (KnobText, CachedValuePillMatchesDirectDrawingInEveryState)
{
    const cv::KitResources kit; // as an editor holds the module's cache
    // The pill comes from the layer cache: each state, text, size and density it shows is drawn
    // once and then blitted, and still comes out as its direct drawing.
    struct State
    {
        const char* name;
        std::function<void (juce::Slider&)> set;
    };
    const State states[] = {
        { "resting", [] (juce::Slider&) {} },
        { "hovered", [] (juce::Slider& s) { s.getProperties().set (cv::property::knobPreviewState, 1); } },
        { "pressed", [] (juce::Slider& s) { s.getProperties().set (cv::property::knobPreviewState, 2); } },
        { "at zero", [] (juce::Slider& s) { s.setValue (0); } },
        { "disabled", [] (juce::Slider& s) { s.setEnabled (false); } },
    };
    struct Look
    {
        const char* text;
        float scale, density, width;
    };
    const Look looks[] = { { "12.5 ms", 1.0f, 1.0f, 80 }, { "-24.0 dB", 1.6f, 1.0f, 120 }, { "20.00 kHz", 1.0f, 2.0f, 52 },
                           { "250 ms", 2.5f, 1.5f, 140 } };

    auto paint = [] (juce::Slider& slider, const Look& look, bool direct) {
        // An origin off whole pixels and a density transform make the cached and direct drawings
        // meet at fractional positions.
        const juce::Rectangle<float> area (10.3f, 8.6f, look.width, 17.0f * look.scale);
        // Device-pixel size: (width + 30) by (30 + 30 × scale), times density, e.g. the 52-wide
        // look at density 2 is 164 px wide.
        const int w = juce::roundToInt ((look.width + 30) * look.density), h = juce::roundToInt ((30 + 30 * look.scale) * look.density);
        juce::Image image (juce::Image::ARGB, w, h, true);
        auto draw = [&] (juce::Graphics& g) {
            g.fillAll (juce::Colour (0xff24272c));
            g.addTransform (juce::AffineTransform::scale (look.density));
            cv::drawKnobValue (g, area, look.scale, slider, look.text, false);
        };
        drevane::test::paintInto (image, direct, draw);
        return image;
    };
    const auto worst = [] (const juce::Image& a, const juce::Image& b) { return drevane::test::maxDifference (a, b); };

    // Clearing first ensures the first paint of each look and state must miss.
    cv::layerCache().clear();
    std::vector<juce::Image> seen;
    for (const auto& look : looks)
        for (const auto& state : states)
        {
            SCOPED_TRACE (juce::String (look.text) + " at scale " + juce::String (look.scale) + ", density "
                          + juce::String (look.density) + ", " + state.name);
            juce::Slider slider;
            slider.setRange (0, 100);
            slider.setValue (50);
            state.set (slider);
            const int misses = cv::layerCache().misses();
            const auto first = paint (slider, look, false);
            EXPECT_GT (cv::layerCache().misses(), misses);
            const int settled = cv::layerCache().misses();
            const auto again = paint (slider, look, false);
            // A second paint of the same look and state must add no miss and give identical
            // pixels.
            EXPECT_EQ (cv::layerCache().misses(), settled);
            EXPECT_EQ (worst (first, again), 0);
            // A level or two at edges from blending the pill into a clear picture first.
            EXPECT_LE (worst (first, paint (slider, look, true)), 3);
            // Each state of one look shows differently.
            if (&state != &states[0])
            {
                // seen.back() is the state just before in the same look; any two neighbouring
                // states must differ by more than 8 in some channel.
                EXPECT_GT (worst (first, seen.back()), 8);
            }
            seen.push_back (first);
        }
}
