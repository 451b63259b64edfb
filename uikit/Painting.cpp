/*
 * Paints the kit's raised panels, recessed screens, page tabs and glowing lines from
 * rounded-rectangle paths and gradients, with every design length multiplied by the scale.
 * drawPanel and drawScreen work out how far their surface can reach beyond the bounds and build a
 * layer key from width, height and scale. They then let the layer cache call paintPanelSurface or
 * paintScreenSurface to fill that area. Panel titles are drawn on top on every call, outside the
 * cache. physicalScale feeds hairline and rimWidth so thin lines stay at least one device pixel
 * wide, and every clip is narrowed inside a ScopedSaveState, so the context's clip comes back
 * unchanged.
 */
#include "Painting.h"

#include "Colours.h"
#include "Fonts.h"
#include "KitResources.h"
#include "LayerCache.h"

namespace cv
{
namespace
{
// Negative widths and heights are clamped to zero, so a box smaller than its insets (w - t with t
// > w) gives an empty shape rather than a flipped one.
juce::Path roundedRect (float x, float y, float w, float h, float radius)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, juce::jmax (w, 0.0f), juce::jmax (h, 0.0f), radius);
    return p;
}

// The thinnest rim that still shows: 0.75 design pixels, or one physical pixel if that is more.
float rimWidth (juce::Graphics& g, float s)
{
    // For example, at s = 1 on a 2x display the result is max(0.75, 0.5) = 0.75; at s = 0.5 on a
    // 1x display it is max(0.375, 1) = 1.
    return juce::jmax (0.75f * s, 1.0f / physicalScale (g));
}
} // namespace

float physicalScale (juce::Graphics& g)
{
    // A context reporting fewer than one physical pixel per logical pixel counts as 1, so the
    // minimum widths derived from this are never more than one logical pixel.
    return juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f);
}

float hairline (juce::Graphics& g, float width)
{
    // The floor drops fractions: width 2.7 on a 2x display gives max(2, 0.5) = 2, and width 0.4
    // gives 0.5 on 2x and 1 on 1x.
    return juce::jmax (std::floor (width), 1.0f / physicalScale (g));
}

void paintPanelSurface (juce::Graphics& g, juce::Rectangle<float> bounds, float scale)
{
    const float s = scale, x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth();
    const float h = bounds.getHeight(), r = 9.0f * s;

    // The middle of the panel lies under all four shadow rings. Rather than blending four
    // layers there, it takes their combined black once and the rings are drawn only around
    // it; the nearly opaque body over it hides the rounding at the seam.
    const auto interior = bounds.reduced (r);
    // The split only happens when the panel is more than twice the corner radius both ways;
    // smaller panels fill each ring whole.
    const bool split = interior.getWidth() > 0.0f && interior.getHeight() > 0.0f;

    // Stacking blacks with alphas a0..a3 lets through the product of (1 - ai) of the background,
    // so one black of alpha 1 minus that product looks the same. Here the product is 0.7 × 0.765 ×
    // 0.83 × 0.895 ≈ 0.398, so the interior gets about 0.602.
    float shadowKept = 1.0f; // the share of the background the four rings let through
    for (int i = 0; i < 4; ++i)
    {
        const float o = (float) (i + 1) * s;
        const auto ring = colours::black.withAlpha (0.3f - 0.065f * (float) i);
        shadowKept *= 1.0f - ring.getFloatAlpha();
        // Ring i grows by (i + 1) s and drops by (1.2 i + 1.5) s. The last ring therefore reaches
        // 4 s past each side and 5.1 s + 4 s = 9.1 s below, which are the margins drawPanel
        // reserves.
        auto path = roundedRect (x - o, y - o + (1.2f * (float) i + 1.5f) * s, w + 2 * o, h + 2 * o, r + o);
        if (split)
        {
            // With even-odd winding the interior rectangle, which lies wholly inside every ring,
            // becomes a hole, so each ring covers only the band around it.
            path.addRectangle (interior);
            path.setUsingNonZeroWinding (false);
        }
        g.setColour (ring);
        g.fillPath (path);
    }
    if (split)
    {
        g.setColour (colours::black.withAlpha (1.0f - shadowKept));
        g.fillRect (interior);
    }

    const auto body = roundedRect (x, y, w, h, r);
    // The nearly opaque body (0.88 to 0.94 alpha) covers the shadow beneath it, including the
    // square corners of the interior fill.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff1d1c1f).withAlpha (0.88f), y,
                                 juce::Colour (0xff151417).withAlpha (0.94f), y + h));
    g.fillPath (body);

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (body);
        // A sheen from alpha 11 of 255 at the top fades out 26 s down. It is clipped to the body
        // so it follows the rounded corners.
        g.setGradientFill (juce::ColourGradient::vertical (colours::white.withAlpha ((juce::uint8) 11), y,
                                     colours::white.withAlpha ((juce::uint8) 0), y + 26.0f * s));
        g.fillRect (juce::Rectangle<float> (x, y, w, juce::jmax (26.0f * s, 0.0f)));
    }

    const float t = rimWidth (g, s);
    g.setColour (colours::white.withAlpha ((juce::uint8) 17));
    // The outline's rectangle is inset by half the rim, so the whole stroke stays inside the
    // bounds.
    g.strokePath (roundedRect (x + t / 2, y + t / 2, w - t, h - t, r), juce::PathStrokeType (t));

    // The accent line runs only along the straight top edge between the corners. It is transparent
    // at both ends, peaks at 0.2 alpha 30 % of the way across and falls to 0.08 at 70 %.
    auto accent = juce::ColourGradient::horizontal (colours::highlight.withAlpha (0.0f), x + r, colours::highlight.withAlpha (0.0f), x + w - r);
    accent.addColour (0.3, colours::highlight.withAlpha (0.2f));
    accent.addColour (0.7, colours::highlight.withAlpha (0.08f));
    g.setGradientFill (accent);
    g.fillRect (juce::Rectangle<float> (x + r, y, juce::jmax (w - 2 * r, 0.0f), t));
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& title, float scale)
{
    const float s = scale, x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth();

    // The shadow rings reach 4 s to the sides and 9.1 s below; a pixel more for antialiasing.
    const float side = juce::jmax (4.0f * s, 0.0f) + 2.0f;
    // Negative trims grow the bounds. At s = 1 the side margin is 6, so a 200 × 100 panel reserves
    // 212 × 117.1: 6 above and 11.1 below.
    const auto area = bounds.withTrimmedLeft (-side).withTrimmedRight (-side).withTrimmedTop (-side)
                          .withTrimmedBottom (-(juce::jmax (9.1f * s, 0.0f) + 2.0f));
    // The key holds width, height and scale but not position, so same-sized panels share one
    // cached surface; placing it is left to the cache's draw call.
    const auto key = LayerKey (LayerKey::Kind::panel).add (bounds.getWidth(), bounds.getHeight(), s);
    layerCache().draw (g, area, key, [&] (juce::Graphics& target) { paintPanelSurface (target, bounds, s); });

    // The title strip is inset 10 s from each side and 2 s from the top and is 24 s tall. Style 0
    // uses the dim colour and allows an ellipsis.
    if (title.isNotEmpty())
        drawPanelTitle (g, { x + 10 * s, y + 2 * s, juce::jmax (w - 20 * s, 0.0f), juce::jmax (24 * s, 0.0f) }, title, s,
                        juce::Justification::centredLeft, 0);
}

void drawPanelTitle (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, float scale,
                     juce::Justification justification, int style)
{
    // Only style 1 selects the title colour; any other value falls back to textDim.
    g.setColour (style == 1 ? colours::title : colours::textDim);
    const float z = 11.5f * scale;
    auto f = capsFont (z);
    const auto text = title.toUpperCase();
    const float width = f.getStringWidthFloat (text);
    // The size is scaled by area over width. For example, 11.5 with text 150 wide in a 100-wide
    // area gives 7.67, which is raised to the 9 × scale floor. A zero or negative area width skips
    // the shrink.
    if (width > area.getWidth() && area.getWidth() > 0.0f)
        f = capsFont (juce::jmax (area.getWidth() * z / width, 9.0f * scale));
    g.setFont (f);
    // The ellipsis flag is on for every style but 1, so text still too wide at the floor size is
    // cut short.
    g.drawText (text, area, justification, style != 1);
}

void drawTab (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, juce::Colour accent,
              bool selected, const juce::String& text, juce::Font font, float scale)
{
    const float s = scale, x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float r = cornerRadius;

    g.setColour (colours::black.withAlpha (0.35f));
    // The drop shadow is the tab's own shape moved down one s.
    g.fillRoundedRectangle (x, y + s, w, h, r);

    // The body fades from alpha a to 0.4 a downwards: 0.3 to 0.12 when selected, 0.06 to 0.024
    // otherwise.
    const float a = selected ? 0.3f : 0.06f;
    const auto body = roundedRect (x, y, w, h, r);
    g.setGradientFill (juce::ColourGradient::vertical (accent.withAlpha (a), y, accent.withAlpha (0.4f * a), y + h));
    g.fillPath (body);

    g.setColour (accent.withAlpha (selected ? 0.8f : 0.24f));
    g.strokePath (roundedRect (x + 0.5f, y + 0.5f, w - 1, h - 1, r), juce::PathStrokeType (juce::jmax (0.9f * s, 1.0f)));

    if (selected)
    {
        // Only a selected tab gets a bright line along its straight top edge, at least one pixel
        // tall, and a white sheen over its upper half clipped to the pill.
        g.setColour (accent.brighter (0.4f).withAlpha (0.85f));
        g.fillRect (juce::Rectangle<float> (x + r, y + 0.5f, juce::jmax (w - 2 * r, 0.0f), juce::jmax (s, 1.0f)));

        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (body);
        g.setGradientFill (juce::ColourGradient::vertical (colours::white.withAlpha (0.1f), y, colours::white.withAlpha (0.0f), y + h / 2));
        g.fillRect (juce::Rectangle<float> (x, y, w, juce::jmax (h / 2, 0.0f)));
    }

    g.setColour (selected ? accent.brighter (0.35f) : colours::disabled);
    g.setFont (font);
    g.drawText (text, bounds, juce::Justification::centred, false);
}

void paintScreenSurface (juce::Graphics& g, juce::Rectangle<float> bounds, float scale)
{
    const float s = scale, x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float r = 8.0f * s;
    const auto body = roundedRect (x, y, w, h, r);

    g.setGradientFill (juce::ColourGradient::vertical (colours::screen, y, juce::Colour (0xff101215), y + h));
    g.fillPath (body);

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (body);
        g.setGradientFill (juce::ColourGradient::vertical (colours::black.withAlpha (0.65f), y, colours::black.withAlpha (0.0f), y + 10 * s));
        g.fillRect (juce::Rectangle<float> (x, y, w, juce::jmax (10 * s, 0.0f)));
        g.setColour (colours::highlight.withAlpha (0.13f));
        g.fillRect (juce::Rectangle<float> (x + r, y + 3 * s, juce::jmax (w - 2 * r, 0.0f), juce::jmax (0.75f * s, 1.0f)));

        // The side shading is 20 % of the width, capped at 18 s: at s = 1, a 60-wide screen gets
        // 12 and a 200-wide one gets 18.
        const float m = juce::jmin (0.2f * w, 18 * s);
        g.setGradientFill (juce::ColourGradient::horizontal (colours::black.withAlpha (0.45f), x, colours::black.withAlpha (0.0f), x + m));
        g.fillRect (juce::Rectangle<float> (x, y, juce::jmax (m, 0.0f), h));
        // The right-hand gradient starts dark at the right edge and fades inwards, mirroring the
        // left one.
        g.setGradientFill (juce::ColourGradient::horizontal (colours::black.withAlpha (0.45f), x + w, colours::black.withAlpha (0.0f), x + w - m));
        g.fillRect (juce::Rectangle<float> (x + w - m, y, juce::jmax (m, 0.0f), h));
        g.setGradientFill (juce::ColourGradient::vertical (colours::white.withAlpha ((juce::uint8) 9), y, colours::white.withAlpha ((juce::uint8) 0),
                                     y + 0.34f * h));
        g.fillRect (juce::Rectangle<float> (x, y, w, juce::jmax (0.34f * h, 0.0f)));
    }

    const float t = rimWidth (g, s);
    // The dark ring's rectangle is grown by half a rim and stroked 1.5 rims wide, so it reaches
    // t/2 + 0.75 t = 1.25 rims outside the bounds.
    g.setColour (colours::black.withAlpha (0.8f));
    g.strokePath (roundedRect (x - t / 2, y - t / 2, w + t, h + t, r + t / 2), juce::PathStrokeType (1.5f * t));
    g.setColour (colours::highlight.withAlpha ((juce::uint8) 31));
    g.strokePath (roundedRect (x + t / 2, y + t / 2, w - t, h - t, r), juce::PathStrokeType (t));
    // The lip spans the straight part of the bottom edge; a screen narrower than its corners has none.
    if (w > 2 * r)
    {
        g.setColour (colours::white.withAlpha ((juce::uint8) 18));
        // The lip line sits 1.5 rims below the bottom and is one rim thick, so it reaches 2 rims
        // below, the margin drawScreen pads for.
        g.drawLine (x + r, y + h + 1.5f * t, x + w - r, y + h + 1.5f * t, t);
    }
}

void drawScreen (juce::Graphics& g, juce::Rectangle<float> bounds, float scale)
{
    // The outer rim reaches 1.25 rims out and the lip 2 rims below; a pixel more for antialiasing.
    const float pad = 2.0f * rimWidth (g, scale) + 2.0f;
    const auto key = LayerKey (LayerKey::Kind::screen).add (bounds.getWidth(), bounds.getHeight(), scale);
    // The cached area is the bounds grown by pad on every side: 2 rims, which covers both the
    // outer ring and the lip, plus 2 pixels.
    layerCache().draw (g, bounds.expanded (pad), key, [&] (juce::Graphics& target) { paintScreenSurface (target, bounds, scale); });
}

void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    // Nothing is stroked for an empty path or a context whose clip leaves nothing visible.
    if (path.isEmpty() || g.getClipBounds().isEmpty())
        return;
    const auto joints = juce::PathStrokeType::curved;
    const auto ends = juce::PathStrokeType::rounded;
    // The halo is four widths wide at 18 % of the colour's alpha; the core on top is 1.25 widths
    // wide and slightly brighter. Curved joints and rounded ends keep both smooth at bends and
    // tips.
    g.setColour (colour.withMultipliedAlpha (0.18f));
    g.strokePath (path, juce::PathStrokeType (4.0f * width, joints, ends));
    g.setColour (colour.brighter (0.15f));
    g.strokePath (path, juce::PathStrokeType (1.25f * width, joints, ends));
}

void glowLine (juce::Graphics& g, float x, float top, float bottom, juce::Colour colour, float width, float alpha)
{
    // The halo is 4 widths wide, centred on x, at a fifth of the given alpha.
    g.setColour (colour.withAlpha (0.2f * alpha));
    g.fillRect (juce::Rectangle<float> (x - 2 * width, top, 4 * width, bottom - top));
    g.setColour (colour.brighter (0.35f).withAlpha (alpha));
    // The core is at least one unit wide and drawn brighter at the full alpha.
    g.fillRect (juce::Rectangle<float> (x - width / 2, top, juce::jmax (width, 1.0f), bottom - top));
}
} // namespace cv
