/*
 * Draws the brand mark procedurally and lays it out beside the wordmark. drawBrandMark strokes
 * nine vertically offset copies of one four-segment Bezier wave, widest and most opaque in the
 * middle, each with a horizontal gradient that is lighter between a quarter and four fifths of the
 * width. drawBrand sizes the mark from the area's height, places mark and text by the
 * justification flags and draws the text after the mark. brandWidth gives the same unclipped
 * width.
 */
#include "Brand.h"

#include "Colours.h"
#include "Fonts.h"

#include <cmath>

namespace cv
{
namespace
{
juce::Colour lightened (juce::Colour c)
{
    // Moves each channel 37.5% of the way toward 255 and keeps alpha. E.g. 100 becomes 255 - 155 *
    // 0.625, about 158.
    auto lift = [] (juce::uint8 v) { return (juce::uint8) (255.0 - (255.0 - v) * 0.625); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

constexpr float markWidthFactor = 2.3f;
constexpr float markGapFactor = 0.7f;
} // namespace

void drawBrandMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const float h = area.getHeight();
    const float w = juce::jmin (area.getWidth(), markWidthFactor * h);
    if (w <= 0.0f || h <= 0.0f)
        return;

    const float x = area.getX(), y = area.getY();
    const float lineWeight = juce::jmax (0.045f * h, 0.7f);
    const auto light = lightened (colour);

    for (int l = 0; l <= 8; ++l)
    {
        // t runs from -0.5 to 0.5 across the nine strokes. u spreads them by up to 0.17 h either
        // way, and strength falls from 1 at the centre to 0.3 at the outer strokes.
        const float t = (float) l / 8.0f - 0.5f;
        const float u = t * 0.34f * h;
        const float strength = 1.0f - 1.4f * std::abs (t);

        juce::Path p;
        p.startNewSubPath (x, y + 0.70f * h + 0.2f * u);
        p.cubicTo (x + 0.10f * w, y + 0.42f * h + 0.8f * u, x + 0.18f * w, y + 0.10f * h + u,
                   x + 0.30f * w, y + 0.14f * h + 0.6f * u);
        p.cubicTo (x + 0.42f * w, y + 0.18f * h - 0.4f * u, x + 0.44f * w, y + 0.86f * h - u,
                   x + 0.56f * w, y + 0.80f * h - 0.6f * u);
        p.cubicTo (x + 0.66f * w, y + 0.76f * h + 0.4f * u, x + 0.72f * w, y + 0.12f * h + u,
                   x + 0.84f * w, y + 0.20f * h + 0.6f * u);
        p.cubicTo (x + 0.92f * w, y + 0.26f * h, x + 0.96f * w, y + 0.52f * h - 0.4f * u,
                   x + w, y + 0.62f * h - 0.2f * u);

        juce::ColourGradient fill (colour.withAlpha (0.15f + 0.5f * strength), x, 0.0f,
                                   colour.withAlpha (0.15f + 0.5f * strength), x + w, 0.0f, false);
        fill.addColour (0.25, light.withAlpha (0.35f + 0.65f * strength));
        fill.addColour (0.8, light.withAlpha (0.35f + 0.65f * strength));
        g.setGradientFill (fill);
        g.strokePath (p, juce::PathStrokeType ((0.6f + 0.6f * strength) * lineWeight,
                                               juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

float drawBrand (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour textColour, int justification)
{
    const float b = area.getHeight();
    const auto f = brandFont (b);
    const float textWidth = f.getStringWidthFloat (brandText);
    const float markWidth = markWidthFactor * b, gap = markGapFactor * b;
    // The group is clipped to the area's width, so the text box gets whatever remains after the
    // mark and gap, never below zero.
    const float used = juce::jmin (markWidth + gap + textWidth, area.getWidth());

    float left = area.getX();
    if ((justification & juce::Justification::right) != 0)
        left = area.getRight() - used;
    else if ((justification & juce::Justification::horizontallyCentred) != 0)
        left = area.getCentreX() - used / 2.0f;

    // The mark box is 10% taller than the text height and starts 0.1 b above it, centring the wave
    // on the text line.
    drawBrandMark (g, { left, area.getY() - 0.1f * b, markWidth, 1.1f * b }, colours::brandMark);

    g.setColour (textColour);
    g.setFont (f);
    g.drawText (brandText, juce::Rectangle<float> (left + markWidth + gap, area.getY(),
                                                   juce::jmax (0.0f, used - markWidth - gap), b),
                juce::Justification::centredLeft, false);
    return used;
}

float brandWidth (float height)
{
    return brandFont (height).getStringWidthFloat (brandText) + (markWidthFactor + markGapFactor) * height;
}
} // namespace cv
