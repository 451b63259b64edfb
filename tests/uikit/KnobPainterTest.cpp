/*
 * Paints knobs from hand-built states into a 120 px box and reads single pixels to check where the
 * value arc, vary ring, focus ring and cap land, and how arc colour, bypass and enablement change
 * them. A knob unit is box / 60, 2 px, and a proportion of the travel becomes a point through the
 * same start and end angles the state carries, so each probe falls on a known part of the drawing.
 */
#include "KnobPainter.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using drevane::test::pixel;
using drevane::test::renderImage;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// The travel spans 1.6π centred on the top, leaving a gap at the bottom of the box that the
// focus-ring test relies on.
constexpr float startAngle = 1.2f * pi, endAngle = 2.8f * pi;
constexpr float box = 120, u = box / 60;

// zero sets both the zero and the default proportion.
cv::KnobState basicState (float position, float zero = 0.0f)
{
    cv::KnobState s;
    s.position = position;
    s.startAngle = startAngle;
    s.endAngle = endAngle;
    s.zeroPosition = zero;
    s.defaultPosition = zero;
    return s;
}

juce::Image paint (const cv::KnobState& s, cv::KnobSize sizeClass = cv::KnobSize::large)
{
    return renderImage ((int) box, (int) box, [&] (juce::Graphics& g) { cv::drawKnob (g, { 0, 0, box, box }, s, sizeClass); });
}

// The pixel at proportion p of the travel, at a radius in knob units.
juce::Colour atTravel (const juce::Image& image, float p, float radiusUnits)
{
    // Angles run clockwise from straight up: x grows with sin and y falls with cos, so p = 0.5
    // gives angle 2π, the top of the knob.
    const float angle = startAngle + p * (endAngle - startAngle);
    return pixel (image, box / 2 + radiusUnits * u * std::sin (angle), box / 2 - radiusUnits * u * std::cos (angle));
}

// The test for the warm colour the default arc and focus ring are expected to show: red above blue
// by more than 50.
bool warm (juce::Colour c) { return c.getRed() > c.getBlue() + 50; }
} // namespace

TEST (KnobPainter, ValueArcRunsFromTheZeroPosition)
{
    // Bipolar: zero in the middle, value at 3/4.
    const auto bipolar = paint (basicState (0.75f, 0.5f));
    // 25.2 units is the radius the arc probes use; 0.625 lies between zero at 0.5 and the value
    // 0.75, while 0.375 is before zero and 0.9 past the value.
    EXPECT_TRUE (warm (atTravel (bipolar, 0.625f, 25.2f)));
    EXPECT_FALSE (warm (atTravel (bipolar, 0.375f, 25.2f)));
    EXPECT_FALSE (warm (atTravel (bipolar, 0.9f, 25.2f)));

    // Unipolar: the arc starts at the beginning of the travel.
    const auto unipolar = paint (basicState (0.75f, 0.0f));
    EXPECT_TRUE (warm (atTravel (unipolar, 0.2f, 25.2f)));
    EXPECT_FALSE (warm (atTravel (unipolar, 0.9f, 25.2f)));

    // At the zero position (within 0.002) there is neither arc nor value dot.
    const auto atZero = paint (basicState (0.501f, 0.5f));
    // 0.501 is within 0.002 of zero, so nothing warm appears even just past it; at 0.53 the arc
    // shows again at 0.515.
    EXPECT_FALSE (warm (atTravel (atZero, 0.5f, 25.2f)));
    EXPECT_FALSE (warm (atTravel (atZero, 0.505f, 25.2f)));
    const auto justPast = paint (basicState (0.53f, 0.5f));
    EXPECT_TRUE (warm (atTravel (justPast, 0.515f, 25.2f)));
}

TEST (KnobPainter, ArcColourAndBypass)
{
    auto s = basicState (0.8f);
    s.arcColour = juce::Colour (0xff79a8b8);
    const auto teal = atTravel (paint (s), 0.4f, 25.2f);
    // The given arc colour replaces the warm default, so the probe reads bluer than red.
    EXPECT_GT (teal.getBlue(), teal.getRed() + 30);

    s.bypassed = true;
    const auto grey = atTravel (paint (s), 0.4f, 25.2f);
    // Bypassed, the same arc turns a grey: red and blue within 25 of each other, red above 0x50.
    EXPECT_LT (std::abs (grey.getRed() - grey.getBlue()), 25);
    EXPECT_GT (grey.getRed(), 0x50);
}

TEST (KnobPainter, DisabledKnobIsDrawnAtReducedOpacity)
{
    auto s = basicState (0.6f);
    const auto enabled = paint (s);
    s.enabled = false;
    const auto disabled = paint (s);

    // The cap is opaque when enabled; disabled, the whole knob is at 45 %.
    const auto on = pixel (enabled, box / 2 - 10, box / 2 + 6);
    const auto off = pixel (disabled, box / 2 - 10, box / 2 + 6);
    EXPECT_EQ (on.getAlpha(), 255);
    // 45 % of 255 is about 115, the alpha the opaque cap pixel drops to.
    EXPECT_NEAR ((int) off.getAlpha(), 115, 3);
}

TEST (KnobPainter, FocusRingTouchesTheBox)
{
    auto s = basicState (0.3f);
    const auto plain = paint (s);
    s.focused = true;
    s.enabled = false; // a disabled knob still shows its focus
    const auto focused = paint (s);

    // The bottom of the box lies in the gap of the travel: only the ring reaches it.
    const auto ring = pixel (focused, box / 2, box - 1.5f);
    EXPECT_EQ (pixel (plain, box / 2, box - 1.5f).getAlpha(), 0);
    EXPECT_GT (ring.getAlpha(), 60);
    EXPECT_TRUE (warm (ring));
    EXPECT_EQ (pixel (focused, box / 2, box - 4.5f).getAlpha(), 0);
}

TEST (KnobPainter, VaryRingShowsTheBandAroundTheValue)
{
    auto s = basicState (0.9f);
    // With the value at 0.9 and varyRange 0.5, the outer ring at 29.2 units must be coloured at
    // 0.45 and 0.7 but not reach 0.3.
    s.varyRange = 0.5f;
    s.varyLive = 1.0f;
    const auto image = paint (s);
    auto sageish = [] (juce::Colour c) { return c.getGreen() > c.getRed() + 15 && c.getGreen() > c.getBlue() + 15; };
    EXPECT_TRUE (sageish (atTravel (image, 0.45f, 29.2f)));
    EXPECT_TRUE (sageish (atTravel (image, 0.7f, 29.2f)));
    EXPECT_FALSE (sageish (atTravel (image, 0.3f, 29.2f)));
}

TEST (KnobPainter, TinyBoxesDrawNothing)
{
    const auto s = basicState (0.5f);
    // Sides 0, 2 and 3 draw nothing while 4 does, so a 4 px box is the smallest drawn.
    for (const float side : { 0.0f, 2.0f, 3.0f })
    {
        const auto image = renderImage (8, 8, [&] (juce::Graphics& g) { cv::drawKnob (g, { 2, 2, side, side }, s, cv::KnobSize::large); });
        EXPECT_FALSE (drevane::test::anyPainted (image)) << side;
    }
    const auto four = renderImage (8, 8, [&] (juce::Graphics& g) { cv::drawKnob (g, { 2, 2, 4, 4 }, s, cv::KnobSize::large); });
    EXPECT_TRUE (drevane::test::anyPainted (four));
}
