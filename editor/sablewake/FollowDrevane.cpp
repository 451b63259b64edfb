/*
 * Draws the follow display in two layers. The first is a background picture that depends only on
 * size and scale. The second is a live trace from a ring of meter points. update drains the
 * engine's meter queue into the ring, keeps count of the idle time, and asks for a repaint on new
 * data or once when the input goes quiet. paint redraws the cached background only when the
 * display scale changes, then draws the trace at half brightness after 0.25 s without data. plotOf
 * is shared by the background and the trace, so the grid and the trace line up.
 */
#include "sablewake/FollowDrevane.h"
#include "Backdrop.h"
#include "Colours.h"
#include "Fonts.h"
#include "Painting.h"
#include "sablewake/SablewakeProcessor.h"

namespace sablewake
{
namespace
{
// The legend and the trace both use these colours, so the swatches match the lines.
juce::Colour inputColour() { return cv::colours::teal.interpolatedWith (cv::colours::disabled, 0.3f).withAlpha (0.7f); }

juce::Colour envelopeColour()
{
    return cv::colours::waveform.interpolatedWith (cv::colours::sage, 0.25f).brighter (0.15f).withAlpha (0.9f);
}

// Rounds and clamps to 0..255. For example, 178 × 0.5 = 89.
juce::uint8 alphaByte (float a) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (a)); }

struct Plot
{
    float left, top, width, height, bottom, right;
};

// Leaves 6s margins at the sides, 19s at the top for the legend and 10s at the bottom. For w =
// 200, h = 100, s = 1 this gives left 6, top 19, width 188, height 76, bottom 95 and right 194.
// Sizes are clamped at zero.
Plot plotOf (float w, float h, float s)
{
    const float wp = juce::jmax (w - 12.0f * s, 0.0f);
    const float hp = juce::jmax (juce::jmax (h - 10.0f * s, 0.0f) - 14.0f * s, 0.0f);
    return { 6.0f * s, 19.0f * s, wp, hp, 19.0f * s + hp, 6.0f * s + wp };
}
} // namespace

void paintFollowBackground (juce::Graphics& g, float w, float h, float s, float ps)
{
    const auto plot = plotOf (w, h, s);
    cv::drawScreen (g, { 0.0f, 0.0f, w, h }, s);

    {
        // Restores the clip and opacity once the inner block ends, so the grid and legend are not
        // clipped to the rounded rectangle.
        juce::Graphics::ScopedSaveState saved (g);
        const juce::Rectangle<float> inner (2.0f * s, 2.0f * s, juce::jmax (w - 4.0f * s, 0.0f), juce::jmax (h - 4.0f * s, 0.0f));
        juce::Path clip;
        clip.addRoundedRectangle (inner, 5.0f * s);
        g.reduceClipRegion (clip);
        // The backdrop is asked for at physical pixel size and is skipped when none is valid.
        const auto& backdrop = cv::backdropImage (juce::roundToInt ((w - 4.0f * s) * ps), juce::roundToInt ((h - 4.0f * s) * ps));
        if (backdrop.isValid())
        {
            g.setOpacity (0.22f);
            g.drawImage (backdrop, inner, juce::RectanglePlacement::stretchToFit);
            g.setOpacity (1.0f);
        }
        const auto centre = inner.getCentre();
        // A radial gradient from a clear centre to 60% black at the inner left edge darkens the
        // corners.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), centre,
                                                 cv::colours::black.withAlpha (0.6f), { 2.0f * s, centre.y }, true));
        g.fillRect (inner);
    }

    g.setColour (cv::colours::text.withAlpha (0.06f));
    // Three faint grid lines at a quarter, a half and three quarters of the plot height.
    for (int i = 1; i <= 3; ++i)
        g.fillRect (plot.left, plot.top + (float) i * plot.height * 0.25f, plot.width, juce::jmax (0.5f * s, 1.0f));

    g.setColour (cv::colours::text.withAlpha (0.1f));
    g.fillRect (plot.left, plot.bottom, plot.width, juce::jmax (0.75f * s, 1.0f));

    const auto font = cv::fontWithTypeface (cv::textTypeface(), 10.0f * s, juce::Font::plain);
    g.setFont (font);
    // Legend entries go left to right. Each one moves x on by its swatch, its gap and its text
    // width, but never by more than is left before w - 8s.
    float x = 8.0f * s, remaining = w - 16.0f * s;
    const std::pair<const char*, juce::Colour> entries[] = { { "Input", inputColour() }, { "Envelope", envelopeColour() } };
    for (const auto& [text, colour] : entries)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (x, 9.0f * s, 8.0f * s, 2.0f * s, s);
        const float textWidth = font.getStringWidthFloat (text);
        g.setColour (cv::colours::textDim);
        g.drawText (text, juce::Rectangle<float> (x + 11.0f * s, 4.0f * s, juce::jmax (textWidth + 2.0f, 0.0f), 12.0f * s),
                    juce::Justification::centredLeft, false);
        const float d = juce::jmin (remaining, textWidth + 23.0f * s);
        x += d;
        remaining -= d;
    }
}

void paintFollowTrace (juce::Graphics& g, float w, float h, float s,
                       const std::array<FollowEngine::MeterPoint, FollowDrevane::heldPoints>& points, int writeIndex,
                       int count, float b)
{
    // A line needs at least two points.
    if (count < 2)
        return;

    const auto plot = plotOf (w, h, s);
    const int held = FollowDrevane::heldPoints;
    // Up to 512 points are held, but at most 400 are drawn.
    const int n = juce::jmin (count, FollowDrevane::shownPoints);
    const auto input = inputColour(), envelope = envelopeColour();

    juce::Path level, gain, levelArea;
    float firstX = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        // The oldest drawn point sits n slots before writeIndex. The double modulo keeps the index
        // non-negative: writeIndex 3, n 400, i 0 gives -397, then 115.
        const auto& p = points[(size_t) (((writeIndex - n + i) % held + held) % held)];
        // The newest point sits at plot.right and the spacing is always width / 399. With fewer
        // points the trace covers only the right-hand part of the plot.
        const float x = plot.right - (float) (n - 1 - i) * plot.width / (float) (FollowDrevane::shownPoints - 1);
        const float yL = plot.bottom - plot.height * juce::jlimit (0.0f, 1.0f, p.level);
        const float yG = plot.bottom - plot.height * juce::jlimit (0.0f, 1.0f, p.gain);
        if (i == 0)
        {
            firstX = x;
            level.startNewSubPath (x, yL);
            gain.startNewSubPath (x, yG);
            // The area path starts on the baseline, so its fill reaches down to the bottom.
            levelArea.startNewSubPath (x, plot.bottom);
        }
        else
        {
            level.lineTo (x, yL);
            gain.lineTo (x, yG);
        }
        levelArea.lineTo (x, yL);
    }
    levelArea.lineTo (plot.right, plot.bottom);
    levelArea.closeSubPath();

    g.setGradientFill (juce::ColourGradient (input.withAlpha (0.22f * b), { 0.0f, plot.top },
                                             input.withAlpha (0.04f * b), { 0.0f, plot.bottom }, false));
    g.fillPath (levelArea);

    // 178 of 255 is about 70% opacity at full brightness.
    g.setColour (input.withAlpha (alphaByte (178.0f * b)));
    g.strokePath (level, juce::PathStrokeType (juce::jmax (s, 1.0f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // A copy of the gain line, closed along the baseline from the right edge back to the first x,
    // makes the gain fill.
    juce::Path gainArea (gain);
    gainArea.lineTo (plot.right, plot.bottom);
    gainArea.lineTo (firstX, plot.bottom);
    gainArea.closeSubPath();
    g.setGradientFill (juce::ColourGradient (envelope.withAlpha (0.16f * b), { 0.0f, plot.top },
                                             envelope.withAlpha (0.0f), { 0.0f, plot.bottom }, false));
    g.fillPath (gainArea);

    cv::strokeGlow (g, gain, envelope.withAlpha (alphaByte (230.0f * b)), 1.2f * s);

    // The head dot sits on the newest point, one slot before writeIndex.
    const float headGain = juce::jlimit (0.0f, 1.0f, points[(size_t) ((writeIndex + held - 1) % held)].gain);
    const float yH = plot.bottom - plot.height * headGain;
    g.setGradientFill (juce::ColourGradient (envelope.withAlpha (0.5f * b), { plot.right, yH },
                                             envelope.withAlpha (0.0f), { plot.right + 6.0f * s, yH }, true));
    g.fillEllipse (plot.right - 6.0f * s, yH - 6.0f * s, 12.0f * s, 12.0f * s);
    g.setColour (cv::colours::text.withAlpha (b));
    g.fillEllipse (plot.right - 1.6f * s, yH - 1.6f * s, 3.2f * s, 3.2f * s);
}

FollowDrevane::FollowDrevane (SablewakeProcessor& p) : processor (p)
{
}

FollowEngine::MeterPoint FollowDrevane::newestPoint (int i) const noexcept
{
    // Same ring arithmetic as the trace: i = 0 is the slot just before writeIndex.
    return points[(size_t) (((writeIndex - 1 - i) % heldPoints + heldPoints) % heldPoints)];
}

void FollowDrevane::update (double seconds)
{
    idleSeconds += seconds;

    bool any = false;
    FollowEngine::MeterPoint point;
    // Reads one point at a time until the queue is empty. The write index wraps at 512.
    while (processor.getEngine().meterQueue.read (&point, 1) == 1)
    {
        points[(size_t) writeIndex] = point;
        writeIndex = (writeIndex + 1) % heldPoints;
        // The count saturates at 512 once the ring is full.
        pointCount = juce::jmin (pointCount + 1, heldPoints);
        any = true;
    }

    // The else branch fires only on the update where the idle time crosses 0.25 s. With idle at
    // 0.2 and seconds at 0.1, it goes from at most 0.25 to 0.3, so there is one repaint and none
    // after.
    if (any)
    {
        idleSeconds = 0.0;
        ++requests;
        repaint();
    }
    else if (idleSeconds > 0.25 && idleSeconds - seconds <= 0.25)
    {
        // Once, so that a stopped input is drawn dimmed; the editor's own timer repaints on.
        ++requests;
        repaint();
    }
}

void FollowDrevane::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float s = displayScale();
    // The physical pixel scale sets the backdrop's pixel size.
    const float ps = cv::physicalScale (g);
    // The background depends on the size and the pixel scale alone.
    background.draw (g, getLocalBounds().toFloat(), cv::LayerKey (cv::LayerKey::Kind::picture).add (s),
                     [&] (juce::Graphics& pg) { paintFollowBackground (pg, w, h, s, ps); });

    // Half brightness once no point has arrived for over 0.25 s, and also for a new view, which
    // starts at 1 s idle.
    paintFollowTrace (g, w, h, s, points, writeIndex, pointCount, idleSeconds < 0.25 ? 1.0f : 0.5f);
}
} // namespace sablewake
