/*
 * Turns pointer x positions on a wave display into edits of the source's loop region. Press picks
 * the nearer edge within reach and starts a drag, dragTo moves that edge without letting it pass
 * the other one, and release reports the end. Only dragHandle is kept here, so calls must come as
 * press, then any dragTo steps, then release.
 */
#include "scope/RegionDrag.h"
#include "AnimatedComponent.h"
#include <cmath>

namespace cv::scope
{
namespace
{
struct Plot
{
    float left, width;
};

// The plot is inset 3 units from each side; width 200 at s = 2 gives left 6 and width 188.
Plot wavePlot (const AnimatedComponent& display, float s)
{
    return { 3.0f * s, juce::jmax ((float) display.getWidth() - 6.0f * s, 0.0f) };
}
} // namespace

bool RegionDrag::regionShown (const WaveSource& source)
{
    return source.region && (! source.regionVisible || source.regionVisible());
}

void RegionDrag::press (AnimatedComponent& display, const WaveSource& source, float x)
{
    dragHandle = -1;
    if (! source.setRegion || ! regionShown (source))
        return;

    const float s = display.displayScale();
    const auto plot = wavePlot (display, s);
    const auto [a, b] = source.region();
    const float dA = std::abs (x - (plot.left + a * plot.width));
    const float dB = std::abs (x - (plot.left + b * plot.width));

    // The reach is 10 display units, so at s = 2 a press within 20 pixels of an edge picks it.
    if (juce::jmin (dA, dB) <= 10.0f * s)
    {
        dragHandle = dB < dA ? 1 : 0; // a tie goes to the start edge
        if (source.beginDrag)
            source.beginDrag (dragHandle);
        dragTo (display, source, x); // the edge jumps to the press point
    }
}

void RegionDrag::dragTo (AnimatedComponent& display, const WaveSource& source, float x)
{
    if (dragHandle < 0 || ! source.region || ! source.setRegion)
        return;

    const auto plot = wavePlot (display, display.displayScale());
    // The width is floored at 1 to avoid dividing by zero; with left 6, width 188 and x 100, p is
    // 0.5.
    const float p = juce::jlimit (0.0f, 1.0f, (x - plot.left) / juce::jmax (plot.width, 1.0f));
    const auto [a, b] = source.region();
    // The other edge clamps the moved one: dragging the start to 0.8 with the end at 0.6 sets
    // (0.6, 0.6).
    if (dragHandle == 0)
        source.setRegion (juce::jmin (b, p), b);
    else
        source.setRegion (a, juce::jmax (a, p));
    display.repaint();
}

void RegionDrag::release (const WaveSource& source)
{
    if (dragHandle >= 0 && source.endDrag)
        source.endDrag (dragHandle);
    dragHandle = -1;
}
} // namespace cv::scope
