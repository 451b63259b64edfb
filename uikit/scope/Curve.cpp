/*
 * Draws a function on the [0, 1] square as a filled, glowing curve on a screen background.
 * plotPoints samples the function at pointCount evenly spaced x values, clamps each y to [0, 1]
 * and maps it into the bounds inset by 4 x displayScale(). paint joins those points into a line,
 * closes a copy down to the bottom for a gradient fill, then draws three grid lines and the
 * glowing stroke on top.
 */
#include "scope/Curve.h"
#include "Colours.h"
#include "Painting.h"

namespace cv::scope
{
Curve::Curve (std::function<float (float)> fn) : function (std::move (fn))
{
}

std::array<juce::Point<float>, Curve::pointCount> Curve::plotPoints() const
{
    std::array<juce::Point<float>, pointCount> points;
    const float s = displayScale();
    const float w = juce::jmax ((float) getWidth() - 8.0f * s, 0.0f);
    const float h = juce::jmax ((float) getHeight() - 8.0f * s, 0.0f);
    const float bottom = 4.0f * s + h;
    for (int i = 0; i < pointCount; ++i)
    {
        const float x = (float) i / (float) (pointCount - 1);
        // Without a function the points lie flat along the bottom.
        const float y = function ? juce::jlimit (0.0f, 1.0f, function (x)) : 0.0f;
        points[(size_t) i] = { 4.0f * s + x * w, bottom - y * h };
    }
    return points;
}

void Curve::paint (juce::Graphics& g)
{
    const float s = displayScale();
    // Nothing is drawn, not even the screen, without a function, a positive scale and a non-empty
    // size.
    if (! function || s <= 0.0f || getWidth() <= 0 || getHeight() <= 0)
        return;

    drawScreen (g, getLocalBounds().toFloat(), s);

    const float w = juce::jmax ((float) getWidth() - 8.0f * s, 0.0f);
    const float h = juce::jmax ((float) getHeight() - 8.0f * s, 0.0f);
    const float bottom = 4.0f * s + h;

    juce::Path curve;
    const auto points = plotPoints();
    curve.startNewSubPath (points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        curve.lineTo (points[i]);

    juce::Path area (curve);
    area.lineTo (4.0f * s + w, bottom);
    area.lineTo (4.0f * s, bottom);
    area.closeSubPath();
    // The fill fades from alpha 46 at the top inset to transparent at the bottom.
    g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 46), 0.0f, 4.0f * s,
                                             colour.withAlpha ((juce::uint8) 0), 0.0f, bottom, false));
    g.fillPath (area);

    g.setColour (colours::text.withAlpha ((juce::uint8) 18));
    // The grid lines mark the quarter heights and are at least one device pixel thick.
    for (int j = 1; j <= 3; ++j)
        g.fillRect (4.0f * s, 4.0f * s + (float) j * h / 4.0f, w, juce::jmax (s / 2.0f, 1.0f));

    strokeGlow (g, curve, colour, s);
}
} // namespace cv::scope
