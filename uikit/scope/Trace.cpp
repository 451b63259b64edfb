/*
 * Keeps the latest readings in a ring and draws them as scrolling curves. Each frame, update
 * advances its clocks and polls the source. It stores a reading only when the sequence is positive
 * and new, then repaints. Paint draws the screen and a midline, then one glowing path per curve
 * through points inside the shown window.
 */
#include "scope/Trace.h"
#include "Colours.h"
#include "Painting.h"
#include "layout/Rounding.h"
#include <cmath>

namespace cv::scope
{
Trace::Trace (std::function<Sample (double)> sourceIn, juce::Colour colourIn)
    : source (std::move (sourceIn)), colour (colourIn)
{
}

const Trace::Point& Trace::pointAt (int j) const noexcept
{
    // j counts from the oldest held point, and adding capacity keeps the sum non-negative; with
    // head 3 and count 5, j = 0 maps to slot 510.
    return ring[(size_t) ((head + capacity + j - count) % capacity)];
}

void Trace::update (double dt)
{
    sinceSample += dt;
    sourceTime += dt;
    clock += dt;

    // A missing source reads as "nothing new" rather than throwing from the frame callback.
    const Sample s = source ? source (sourceTime) : Sample {};

    if (s.sequence > 0 && s.sequence != lastSequence)
    {
        lastSequence = s.sequence;
        // The source is asked with the seconds since the last accepted reading, so that time
        // restarts here.
        sourceTime = 0.0;
        sinceSample = 0.0;
        active = s.active;
        lastSampleTime = clock;

        auto& p = ring[(size_t) head];
        p.value = juce::jlimit (-1.0f, 1.0f, s.value);
        p.time = clock;
        p.values.assign (s.values.begin(), s.values.end());
        for (auto& v : p.values)
            v = juce::jlimit (-1.0f, 1.0f, v);
        head = (head + 1) % capacity;
        count = juce::jmin (count + 1, capacity);
    }

    repaint();
}

int Trace::curveCount() const noexcept
{
    size_t most = 0;
    for (const auto& p : ring)
        most = juce::jmax (most, p.values.size());
    return (int) most + 1;
}

juce::Path Trace::curvePath (int curve) const
{
    juce::Path path;
    const float s = displayScale();
    const float w = juce::jmax ((float) getWidth() - 8.0f * s, 0.0f);
    const float h = juce::jmax ((float) getHeight() - 8.0f * s, 0.0f);
    const float m = 4.0f * s + h / 2.0f;
    bool started = false;

    for (int j = 0; j < count; ++j)
    {
        const auto& p = pointAt (j);
        // Extra curve c reads values[c - 1]; points with fewer values are skipped, and the line
        // bridges the gap.
        if (curve > 0 && (int) p.values.size() < curve)
            continue;
        const double age = lastSampleTime - p.time;
        if (age > shownSeconds)
            continue;
        const float v = curve == 0 ? p.value : p.values[(size_t) (curve - 1)];
        // Age is measured from the newest reading, which therefore sits at the right edge; each
        // second moves a point half the width left, so an age of 2 s lands at the left margin.
        const float x = 4.0f * s + w - (float) (age * 0.5) * w;
        const float y = m - h * v * 0.46f;
        if (! started)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
        started = true;
    }
    return path;
}

void Trace::paint (juce::Graphics& g)
{
    const float s = displayScale();
    if (s <= 0.0f || getWidth() <= 0 || getHeight() <= 0)
        return;

    drawScreen (g, getLocalBounds().toFloat(), s);

    const float w = juce::jmax ((float) getWidth() - 8.0f * s, 0.0f);
    const float h = juce::jmax ((float) getHeight() - 8.0f * s, 0.0f);
    const float m = 4.0f * s + h / 2.0f;
    if (w > 0.0f)
    {
        g.setColour (colours::muted.withAlpha (0.18f));
        g.fillRect (4.0f * s, (float) layout::roundHalfEven (m), w, 1.0f);
    }

    const bool bright = isBright();
    const int curves = curveCount();
    for (int c = 0; c < curves; ++c)
    {
        const auto path = curvePath (c);
        if (path.isEmpty())
            continue;
        auto col = c == 0 ? colour : accentColour (c);
        col = bright ? col.withAlpha ((juce::uint8) 255) : col.withAlpha ((juce::uint8) 115);
        strokeGlow (g, path, col, s);
    }
}
} // namespace cv::scope
