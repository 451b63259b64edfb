/*
 * Draws a wave display: the screen, then for each lane a bar plot of the source's peaks under a
 * vertical gradient, with unselected lanes dimmed and a divider before every lane after the first.
 * Markers and the loop region are then drawn across the full plot width. Mouse presses, drags and
 * releases go straight to RegionDrag, which edits the region through the source's callbacks.
 */
#include "scope/Wave.h"
#include "Colours.h"
#include "Painting.h"
#include <cmath>

namespace cv::scope
{
Wave::Wave (WaveSource sourceIn) : source (std::move (sourceIn))
{
}

int Wave::binsPerLane() const
{
    const float s = displayScale();
    if (s <= 0.0f)
        return 0;
    const float w = juce::jmax ((float) getWidth() - 6.0f * s, 0.0f);
    const int lanes = source.channelCount ? juce::jmax (1, source.channelCount()) : 1;
    const float v = juce::jmax (w / (float) lanes - 4.0f * s, 0.0f);
    // One bin per display unit of lane width, never fewer than 2; width 200, s = 2 and two lanes
    // give w 188, v 86 and 43 bins.
    return juce::jmax (2, (int) std::nearbyint (v / s));
}

void Wave::paint (juce::Graphics& g)
{
    const float s = displayScale();
    // A display with no height has no scale: nothing to draw, and nothing to divide by.
    if (s <= 0.0f || getWidth() <= 0 || getHeight() <= 0)
        return;

    drawScreen (g, getLocalBounds().toFloat(), s);

    const float w = juce::jmax ((float) getWidth() - 6.0f * s, 0.0f);
    const float h = juce::jmax ((float) getHeight() - 6.0f * s, 0.0f);
    const float top = 3.0f * s;
    const int lanes = source.channelCount ? juce::jmax (1, source.channelCount()) : 1;
    const int selected = source.selectedChannel ? source.selectedChannel() : -1;
    const float u = w / (float) lanes;
    const float m = 3.0f * s + h / 2.0f;
    const int bins = binsPerLane();

    for (int i = 0; i < lanes; ++i)
    {
        const float left = 3.0f * s + (float) i * u + 2.0f * s;
        const float v = juce::jmax (u - 4.0f * s, 0.0f);

        // The shared buffer is zeroed for each lane, so bins a source leaves unwritten draw flat
        // instead of showing the previous lane's peaks.
        peakBuffer.assign ((size_t) bins, 0.0f);
        if (source.peaks)
        {
            source.peaks (i, peakBuffer.data(), bins);

            // With no selection every lane draws at full strength; otherwise the other lanes draw
            // at 55% alpha.
            const float f = (selected < 0 || i == selected) ? 1.0f : 0.55f;
            const float step = juce::jmax (2.0f * s, 2.0f);
            const float barWidth = juce::jmax (s, 1.0f);
            juce::Path bars;
            for (float x = left; x < left + v; x += step)
            {
                // Bars fall every 2 units (at least 2 pixels) and each samples the bin at its
                // relative position; with 43 bins over v = 86, x = left + 42 reads bin 21.
                const int k = juce::jlimit (0, bins - 1, (int) ((x - left) / juce::jmax (v, 1.0f) * (float) bins));
                const float a = juce::jlimit (0.0f, 1.0f, peakBuffer[(size_t) k]) * h * 0.46f;
                // A bar is at least s tall and centred on m, so silent spans still show a thin
                // line.
                const float bh = juce::jmax (2.0f * a, s);
                if (barWidth > 0.0f && bh > 0.0f)
                    bars.addRectangle (std::floor (x), m - juce::jmax (a, s / 2.0f), barWidth, bh);
            }

            // Alpha is 35% at the top and bottom, rising to the centre line, where the colour is
            // also lightened toward the text colour.
            juce::ColourGradient grad (colour.withAlpha (0.35f * f), 0.0f, top, colour.withAlpha (0.35f * f), 0.0f, top + h, false);
            grad.addColour (0.32, colour.withAlpha (0.8f * f));
            grad.addColour (0.5, colour.interpolatedWith (colours::text, 0.45f).withAlpha (0.95f * f));
            grad.addColour (0.68, colour.withAlpha (0.8f * f));
            g.setGradientFill (grad);
            g.fillPath (bars);

            g.setColour (colour.withAlpha (0.1f * f));
            g.fillRect (left, m - s / 2.0f, v, juce::jmax (s / 2.0f, 1.0f));
        }

        if (i > 0)
        {
            g.setColour (colours::text.withAlpha ((juce::uint8) 26));
            g.fillRect (left - 2.0f * s, 7.0f * s, juce::jmax (s / 2.0f, 1.0f), h - 8.0f * s);
        }

        if (i == selected && source.selectedPosition)
            glowLine (g, left + source.selectedPosition() * v, top, top + h, colours::highlight, s, 1.0f);
    }

    if (source.markers)
        for (float q : source.markers())
            glowLine (g, top + juce::jlimit (0.0f, 1.0f, q) * w, top, top + h, colours::highlight, s, 1.0f);

    if (RegionDrag::regionShown (source))
    {
        const auto [a, b] = source.region();
        // top equals the 3-unit left inset that RegionDrag uses, so drawn edges sit where a press
        // finds them.
        const float xa = top + juce::jlimit (0.0f, 1.0f, a) * w;
        const float xb = top + juce::jlimit (0.0f, 1.0f, b) * w;
        g.setColour (colours::teal.withAlpha ((juce::uint8) 20));
        g.fillRect (xa, top, juce::jmax (xb - xa, 0.0f), h);
        g.setColour (colours::teal.withAlpha ((juce::uint8) 204));
        g.fillRect (xa, top, juce::jmax (xb - xa, 0.0f), juce::jmax (s, 1.0f));

        for (float x : { xa, xb })
        {
            glowLine (g, x, top, top + h, colours::teal, s, 0.7f);
            g.setColour (colours::teal.brighter (0.35f).withAlpha (0.7f));
            g.fillEllipse (x - 3.0f * s, 2.0f * s, 6.0f * s, 6.0f * s);
        }
    }
}

void Wave::mouseDown (const juce::MouseEvent& e)
{
    regionDrag.press (*this, source, e.position.x);
}

void Wave::mouseDrag (const juce::MouseEvent& e)
{
    regionDrag.dragTo (*this, source, e.position.x);
}

void Wave::mouseUp (const juce::MouseEvent&)
{
    regionDrag.release (source);
}
} // namespace cv::scope
