/*
 * Paints a rotary knob from back to front. drawKnob takes a unit u, a sixtieth of the box's
 * shorter side. It draws the value-independent base, the value arc and the pointer through the
 * layer cache, keyed by every input those painters read, and strokes the vary ring, the modulation
 * ring and the focus ring live, with drawKnobBody's cap in between. Every angle follows onCircle:
 * 0 points up and angles grow clockwise. strokeArc builds its arcs as polylines sized to the
 * radius in device pixels. A disabled knob is painted inside one transparency layer at 0.45.
 */
#include "KnobPainter.h"

#include "Colours.h"
#include "KnobCap.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "Painting.h"

#include <cmath>

namespace cv
{
namespace
{
using Point = juce::Point<float>;

// JUCE's y axis points down, so subtracting the cosine puts angle 0 straight above the centre;
// angle pi/2 lands at centre + (radius, 0), to the right.
Point onCircle (Point centre, float angle, float radius)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void fillDisc (juce::Graphics& g, Point centre, float diameter)
{
    // fillEllipse takes the top-left corner, hence the half-diameter offsets that make the disc
    // centred.
    g.fillEllipse (centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter);
}

void strokeLine (juce::Graphics& g, Point a, Point b, const juce::PathStrokeType& stroke)
{
    juce::Path p;
    p.startNewSubPath (a);
    p.lineTo (b);
    g.strokePath (p, stroke);
}

// Base colour by precedence: bypassed greys the arc even when a custom arcColour is set, then the
// custom colour, then a per-size default. Pressed is checked before hovered because knobState sets
// hovered whenever pressed, so a pressed knob gets 0.15 brighter and never both.
juce::Colour valueArcColour (const KnobState& s, KnobSize sizeClass)
{
    juce::Colour c;
    if (s.bypassed)
        c = colours::disabled;
    else if (s.arcColour)
        c = *s.arcColour;
    else
        c = sizeClass == KnobSize::large ? juce::Colour (0xffd4874b) : juce::Colour (0xffc6a57a).withAlpha (0.85f);

    if (s.pressed)
        return c.brighter (0.15f);
    if (s.hovered)
        return c.brighter (0.08f);
    return c;
}

// Modulation ring at radius 29.2 u, outside the tracks. Its ends come from an explicit span of
// proportions, or from the value angle to the value plus depth times the travel. Example: start
// -2.4, end 2.4 (span 4.8), position 0.5 gives a value angle of 0; a depth of 0.25 ends it at 1.2,
// while a depth of 0.8 would reach 3.84 and is clamped to 2.4.
void drawModulation (juce::Graphics& g, Point centre, float u, float m, const KnobState& s, float span)
{
    const auto& mod = *s.modulation;
    auto angleOf = [&] (float p) { return s.startAngle + p * span; };
    // min and max because the travel may run anticlockwise (endAngle below startAngle), and jlimit
    // needs its bounds in order.
    const float lowAngle = juce::jmin (s.startAngle, s.endAngle), highAngle = juce::jmax (s.startAngle, s.endAngle);
    const float valueAngle = angleOf (s.position);

    float a, b;
    if (mod.span)
    {
        a = angleOf (juce::jlimit (0.0f, 1.0f, mod.span->first));
        b = angleOf (juce::jlimit (0.0f, 1.0f, mod.span->second));
    }
    else
    {
        a = valueAngle;
        b = juce::jlimit (lowAngle, highAngle, valueAngle + mod.depth * span);
    }

    float thickness = 1.6f * u, radius = 29.2f * u;
    // Readable rings are at least 2 px thick and pulled in so the stroke stays inside half the
    // box. An arc that is visible but shorter than minLength is widened around its middle and then
    // slid back inside the travel. A length at or under 0.00001 is left alone, so strokeArcScaled
    // draws nothing and only the marker shows.
    if (mod.readable)
    {
        thickness = juce::jmax (2.6f * u, 2.0f);
        radius = juce::jmin (m / 2 - thickness / 2, 29.0f * u);
        const float length = std::abs (b - a);
        const float minLength = juce::jmin (0.13962634f, std::abs (span));
        if (length > 0.00001f && length < minLength)
        {
            const float mid = (a + b) / 2;
            a = mid - minLength / 2;
            b = mid + minLength / 2;
            // Example: low -2.4, a -2.45, b -2.31 after widening by 0.14; a is 0.05 under, so b
            // moves to -2.26 and a to -2.4, keeping the length.
            if (a < lowAngle) { b += lowAngle - a; a = lowAngle; }
            if (b > highAngle) { a -= b - highAngle; b = highAngle; }
        }
    }
    strokeArcScaled (g, centre, radius, thickness, a, b, mod.colour, 1.0f);

    // Without an explicit marker the dot moves from the value angle towards the arc's far end as
    // value goes from 0 to 1, and to the mirrored side for negative values, clamped to the travel.
    const float markerAngle = mod.marker ? angleOf (juce::jlimit (0.0f, 1.0f, *mod.marker))
                                         : juce::jlimit (lowAngle, highAngle, valueAngle + mod.value * mod.depth * span);
    g.setColour (colours::text);
    fillDisc (g, onCircle (centre, markerAngle, radius), 2.4f * u);
}
} // namespace

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness, float fromAngle,
                float toAngle, juce::Colour colour)
{
    // Path::addCentredArc steps every 0.05 rad whatever the radius, far finer than a knob
    // needs and the main cost of stroking its arcs. Steps sized to the arc's radius in device
    // pixels keep the chord within 0.05 px of the circle, which no one can see.
    juce::Path p;
    if (radius > 0.0f && fromAngle != toAngle)
    {
        const float devicePixels = radius * physicalScale (g);
        // The gap between a chord and its arc is about r·step²/8, so step = sqrt(0.4 / r) gives
        // 0.05 px. Example: r = 100 device px gives 0.063 rad, so a quarter turn takes 25
        // segments. The clamp caps the step at 0.25 rad below about 6.4 px and floors it at 0.01
        // rad above 4000 px.
        const float step = juce::jlimit (0.01f, 0.25f, std::sqrt (0.4f / juce::jmax (devicePixels, 1.0f)));
        // ceil and the minimum of 1 keep at least one segment, and the loop runs to segments
        // inclusive so both end angles are vertices.
        const int segments = juce::jmax (1, (int) std::ceil (std::abs (toAngle - fromAngle) / step));
        for (int i = 0; i <= segments; ++i)
        {
            const auto point = onCircle (centre, fromAngle + (toAngle - fromAngle) * (float) i / (float) segments, radius);
            if (i == 0)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }
    }
    // The path is empty for a zero radius or equal angles; returning here leaves the context's
    // colour untouched.
    if (p.isEmpty())
        return;
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void strokeArcScaled (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness, float angleA,
                      float angleB, juce::Colour colour, float widthFactor)
{
    // Spans under a thousandth of a radian are skipped. Ordering the angles lets strokeArc always
    // step from the lower to the higher one.
    if (std::abs (angleB - angleA) < 0.001f)
        return;
    strokeArc (g, centre, radius, thickness * widthFactor, juce::jmin (angleA, angleB), juce::jmax (angleA, angleB), colour);
}

// Everything drawn here is independent of the value, which lets drawKnob cache it. Ticks sit from
// 27 to 28 u, the default dot's inner edge at 26.4 u, the well at 23.4 u, and the cap shadow
// reaches 25.2 u. The four track strokes cover the travel in order: a dark bed, a faint outer
// highlight, the track colour over the bed, and a thin inner shade. Reordering them changes which
// one shows on top.
void paintKnobBase (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& s, KnobSize sizeClass)
{
    const float m = juce::jmin (bounds.getWidth(), bounds.getHeight());
    const float u = m / 60.0f;
    // A u of 0.05 or less means a box under 3 px; nothing is drawn.
    if (u <= 0.05f)
        return;
    const Point c = bounds.getCentre();
    const float px = hairline (g, m / knobMetrics (sizeClass).diameter);
    const float span = s.endAngle - s.startAngle;
    const float defaultAngle = s.startAngle + s.defaultPosition * span;

    // Range ticks, except where the default dot sits.
    g.setColour (s.hovered ? colours::textDim : colours::disabled.withAlpha (0.7f));
    const juce::PathStrokeType tickStroke (juce::jmax (u, px), juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    // A tick within 0.05 rad of the default angle is dropped so it does not collide with the
    // default dot at the end of the travel.
    for (const float angle : { s.startAngle, s.endAngle })
        if (std::abs (angle - defaultAngle) >= 0.05f)
            strokeLine (g, onCircle (c, angle, 27 * u), onCircle (c, angle, 28 * u), tickStroke);

    const float dot = juce::jmax (2.3f * u, 1.8f);
    g.setColour (s.atDefault ? colours::highlight.interpolatedWith (colours::text, 0.5f) : colours::highlight.withAlpha (0.45f));
    fillDisc (g, onCircle (c, defaultAngle, 26.4f * u + dot / 2), dot);

    // The recessed well and the shadow the cap throws into it.
    g.setGradientFill (juce::ColourGradient (colours::black.withAlpha (0.2f), c.x, c.y - 23.4f * u,
                                             colours::black.withAlpha (0.55f), c.x, c.y + 23.4f * u, false));
    fillDisc (g, c, 2 * 23.4f * u);

    // Offset down and to the right and radially faded to 25.2 u, with an extra stop at 0.8, so the
    // shadow spills past the well's 23.4 u edge below the cap.
    const Point shadowCentre (c.x + 0.9f * u, c.y + 2.2f * u);
    juce::ColourGradient shadow (colours::black.withAlpha (0.85f), shadowCentre,
                                 colours::black.withAlpha (0.0f), shadowCentre.translated (25.2f * u, 0), true);
    shadow.addColour (0.8, colours::black.withAlpha (0.6f));
    g.setGradientFill (shadow);
    fillDisc (g, shadowCentre, 2 * 25.2f * u);

    {
        juce::Path lip;
        // A faint highlight along the well's upper edge, from -2.2 to 0.6 rad, which reads as
        // light from above.
        lip.addCentredArc (c.x, c.y, 23.4f * u, 23.4f * u, 0.0f, -2.2f, 0.6f, true);
        g.setColour (colours::white.withAlpha (0.05f));
        g.strokePath (lip, juce::PathStrokeType (juce::jmax (0.7f * u, 0.6f), juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
    }

    strokeArc (g, c, 25.2f * u, 3.48f * u, s.startAngle, s.endAngle, colours::black.withAlpha (0.55f));
    strokeArc (g, c, 27.072f * u, juce::jmax (0.6f * u, 0.6f), s.startAngle, s.endAngle, colours::white.withAlpha (0.06f));
    strokeArc (g, c, 25.2f * u, 2.4f * u, s.startAngle, s.endAngle, juce::Colour (0xff363840));
    strokeArc (g, c, 24.48f * u, 0.96f * u, s.startAngle, s.endAngle, colours::black.withAlpha (0.16f));
}

// Returns when the value is within 0.002 of the zero position, the same test drawKnob uses before
// caching this layer. Five low-alpha strokes at 1.2 to 2.2 times the track width stack into a glow
// that is densest near the track; bypassed knobs get none. The solid arc and a brighter tail
// follow, with a dot at the value end.
void paintKnobValueArc (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& s, KnobSize sizeClass)
{
    const float u = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 60.0f;
    if (u <= 0.05f || std::abs (s.position - s.zeroPosition) <= 0.002f)
        return;
    const Point c = bounds.getCentre();
    const float span = s.endAngle - s.startAngle;
    const float valueAngle = s.startAngle + s.position * span, zeroAngle = s.startAngle + s.zeroPosition * span;
    const auto arc = valueArcColour (s, sizeClass);
    if (! s.bypassed)
    {
        const auto glow = arc.withAlpha (sizeClass == KnobSize::large ? 0.06f : 0.03f);
        for (int i = 0; i < 5; ++i)
            strokeArcScaled (g, c, 25.2f * u, 2.4f * u, zeroAngle, valueAngle, glow, 1.2f + 0.25f * (float) i);
    }
    strokeArcScaled (g, c, 25.2f * u, 2.4f * u, zeroAngle, valueAngle, arc, 0.85f);
    // The tail covers the last 35% of the arc, measured from the value back towards zero, so it
    // works in either direction. Example: zero angle 0 and value angle 1.0 give a tail from 0.65
    // to 1.0.
    strokeArcScaled (g, c, 25.2f * u, 2.4f * u, valueAngle - 0.35f * (valueAngle - zeroAngle), valueAngle,
                     arc.interpolatedWith (colours::text, 0.25f).withAlpha (0.6f), 0.85f);
    g.setColour (arc.interpolatedWith (colours::text, 0.6f));
    fillDisc (g, onCircle (c, valueAngle, 25.2f * u), 2.4f * u);
}

// The pointer runs from 8 u to 17.6 u along the value angle. A darker, wider copy 0.7 u lower acts
// as its shadow, and the minimum widths keep both visible on small knobs.
void paintKnobPointer (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& s)
{
    const float u = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 60.0f;
    if (u <= 0.05f)
        return;
    const Point c = bounds.getCentre();
    const float valueAngle = s.startAngle + s.position * (s.endAngle - s.startAngle);
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved;
    const auto inner = onCircle (c, valueAngle, 8 * u), outer = onCircle (c, valueAngle, 17.6f * u);
    g.setColour (colours::black.withAlpha (0.7f));
    strokeLine (g, inner.translated (0, 0.7f * u), outer.translated (0, 0.7f * u),
                juce::PathStrokeType (juce::jmax (3 * u, 1.6f), joint, juce::PathStrokeType::rounded));
    g.setColour (s.enabled ? colours::highlightPale : colours::disabled);
    strokeLine (g, inner, outer, juce::PathStrokeType (juce::jmax (2 * u, 1.2f), joint, juce::PathStrokeType::rounded));
}

void drawKnob (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& s, KnobSize sizeClass)
{
    const float diameter = knobMetrics (sizeClass).diameter;
    const float m = juce::jmin (bounds.getWidth(), bounds.getHeight());
    const float u = m / 60.0f;
    // This return comes before the transparency layer begins, so the layer always has a matching
    // end.
    if (u <= 0.05f)
        return;

    const Point c = bounds.getCentre();
    const float px = hairline (g, m / diameter);
    const float span = s.endAngle - s.startAngle;
    auto angleOf = [&] (float p) { return s.startAngle + p * span; };
    const float valueAngle = angleOf (s.position);
    const float zeroAngle = angleOf (s.zeroPosition);

    juce::Graphics::ScopedSaveState saved (g);
    if (! s.enabled)
        g.beginTransparencyLayer (0.45f);

    // Ticks, default dot, well, cap shadow and tracks reach at most 30 u and 1.8 px from the
    // centre; a pixel more for antialiasing.
    const auto key = LayerKey (LayerKey::Kind::knobBase).add (m, diameter, s.startAngle, s.endAngle, s.defaultPosition, s.hovered, s.atDefault);
    layerCache().draw (g, juce::Rectangle<float> (60 * u + 6, 60 * u + 6).withCentre (c), key,
                       [&] (juce::Graphics& target) { paintKnobBase (target, bounds, s, sizeClass); });

    if (std::abs (s.position - s.zeroPosition) > 0.002f)
    {
        // The value arc and its glow are a dozen stroked paths that change only with the value
        // and the arc's colour: a layer of their own, keyed by both.
        const auto arc = valueArcColour (s, sizeClass);
        // valueArcColour already folds in bypass, press, hover and the custom colour; bypassed
        // also decides the glow and the large flag its alpha, so both are in the key too.
        const auto arcKey = LayerKey (LayerKey::Kind::knobArc).add (m, zeroAngle, valueAngle, arc, s.bypassed, sizeClass == KnobSize::large);
        layerCache().draw (g, juce::Rectangle<float> (60 * u + 6, 60 * u + 6).withCentre (c), arcKey,
                           [&] (juce::Graphics& target) { paintKnobValueArc (target, bounds, s, sizeClass); });
    }

    // The vary ring shares radius 29.2 u with the modulation ring. It draws a faint full-travel
    // track, then the band of position ± varyRange clamped to 0..1 as a wide faint halo under a
    // solid stroke, then a dot at the live offset. Example: position 0.5, varyRange 0.2 gives 0.3
    // to 0.7, and varyLive -0.5 puts the dot at 0.4.
    if (s.varyRange > 0.0005f)
    {
        const float radius = 29.2f * u, thickness = juce::jmax (1.6f * u, 1.2f);
        strokeArc (g, c, radius, thickness, s.startAngle, s.endAngle, colours::white.withAlpha (0.07f));
        const float lo = juce::jlimit (0.0f, 1.0f, s.position - s.varyRange);
        const float hi = juce::jlimit (0.0f, 1.0f, s.position + s.varyRange);
        strokeArcScaled (g, c, radius, thickness, angleOf (lo), angleOf (hi), colours::sage.withAlpha (0.18f), 2.2f);
        strokeArcScaled (g, c, radius, thickness, angleOf (lo), angleOf (hi), colours::sage.withAlpha (s.enabled ? 1.0f : 0.5f), 1.0f);
        const float live = juce::jlimit (0.0f, 1.0f, s.position + s.varyLive * s.varyRange);
        g.setColour (colours::sage.brighter (0.6f));
        fillDisc (g, onCircle (c, angleOf (live), radius), 3 * u);
    }

    if (s.modulation)
        drawModulation (g, c, u, m, s, span);

    // The cap goes over the rings and under the pointer, so the pointer lies on the cap's face.
    drawKnobBody (g, c, u, s.hovered);

    const auto pointerKey = LayerKey (LayerKey::Kind::knobPointer).add (m, valueAngle, s.enabled);
    // The pointer reaches only 17.6 u plus its stroke, so a 40 u box is enough.
    layerCache().draw (g, juce::Rectangle<float> (40 * u + 6, 40 * u + 6).withCentre (c), pointerKey,
                       [&] (juce::Graphics& target) { paintKnobPointer (target, bounds, s); });

    if (s.focused)
    {
        const float t = juce::jmax (u, px);
        // Insetting by half the stroke keeps the ring's outer edge on 30 u, the edge of the knob's
        // box.
        const float radius = 30 * u - t / 2;
        g.setColour (colours::copper.withAlpha (0.85f));
        g.drawEllipse (c.x - radius, c.y - radius, 2 * radius, 2 * radius, t);
    }

    if (! s.enabled)
        g.endTransparencyLayer();
}
} // namespace cv
