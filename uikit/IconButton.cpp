/*
 * Paints the kit's icon buttons. paintButton centres a square as wide as the button's shorter
 * side, may draw a shadowed gradient pill with an outline ring inside it, picks an ink colour from
 * the dark, enabled and lit state, and then passes the glyph area to drawIconGlyph. drawIconGlyph
 * sets that colour and builds each glyph from paths measured in fractions of half the glyph side
 * around its centre. It draws them through helpers that skip empty paths and fully clipped
 * contexts. Kinds outside the enum reach the default case and draw nothing.
 */
#include "IconButton.h"
#include "Colours.h"
#include "ComponentProperties.h"

namespace cv
{
namespace
{
const float pi = juce::MathConstants<float>::pi;

// Does no stroking when the path has no points or nothing of the context is visible, as with a
// zero-sized button or a repaint that misses it.
void strokeIfAny (juce::Graphics& g, const juce::Path& p, const juce::PathStrokeType& stroke)
{
    if (! p.isEmpty() && ! g.getClipBounds().isEmpty())
        g.strokePath (p, stroke);
}

void fillIfAny (juce::Graphics& g, const juce::Path& p)
{
    if (! p.isEmpty() && ! g.getClipBounds().isEmpty())
        g.fillPath (p);
}

// A downward-pointing triangle 0.64 F wide, centred on ax, with its base 0.05 F above cy and its
// apex 0.38 F below cy; undo and redo put it at the left or right end of their arc.
juce::Path arrowHead (float ax, float cy, float f)
{
    juce::Path p;
    p.addTriangle (ax - 0.32f * f, cy - 0.05f * f, ax + 0.32f * f, cy - 0.05f * f, ax, cy + 0.38f * f);
    return p;
}

// Joins the points in order into one sub-path that starts at the first point; closed adds the
// segment back to the first point. An empty list gives an empty path, which the draw helpers skip.
juce::Path polyline (std::initializer_list<juce::Point<float>> points, bool closed = false)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    if (closed)
        p.closeSubPath();
    return p;
}
} // namespace

IconButton::IconButton (const juce::String& buttonName, int kindIn)
    : juce::Button (buttonName), kind (kindIn)
{
}

// F is half the glyph side and (cx, cy) is its centre, so most coordinates below are fractions of
// F; for S = 16, F = 8, and a chevron arm reaches 0.42 F, about 3.4 px, to each side.
void drawIconGlyph (juce::Graphics& g, int kind, float x, float y, float S, float w, juce::Colour colour)
{
    const juce::PathStrokeType stroke (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const float F = S / 2.0f;
    const float cx = x + F, cy = y + F;
    g.setColour (colour);

    switch (kind)
    {
        case IconButton::undo:
        case IconButton::redo:
        {
            const bool isUndo = kind == IconButton::undo;
            const float cyArc = cy + 0.15f * F;
            // The arc has radius 0.75 F and sits 0.15 F below centre. JUCE measures angles
            // clockwise from 12 o'clock, so undo's arc runs from the left end over the top to just
            // past the right end, and redo mirrors it; the arrow head goes at the left or right
            // end.
            juce::Path arc;
            if (isUndo)
                arc.addCentredArc (cx, cyArc, 0.75f * F, 0.75f * F, 0.0f, -pi / 2.0f, 0.55f * pi, true);
            else
                arc.addCentredArc (cx, cyArc, 0.75f * F, 0.75f * F, 0.0f, pi / 2.0f, -0.55f * pi, true);
            strokeIfAny (g, arc, stroke);
            fillIfAny (g, arrowHead (isUndo ? cx - 0.75f * F : cx + 0.75f * F, cyArc, F));
            break;
        }
        case IconButton::chevronUp:
            strokeIfAny (g, polyline ({ { cx + 0.42f * F, cy + 0.21f * F }, { cx, cy - 0.21f * F }, { cx - 0.42f * F, cy + 0.21f * F } }), stroke);
            break;
        case IconButton::chevronDown:
            strokeIfAny (g, polyline ({ { cx - 0.42f * F, cy - 0.21f * F }, { cx, cy + 0.21f * F }, { cx + 0.42f * F, cy - 0.21f * F } }), stroke);
            break;
        case IconButton::chevronLeft:
            strokeIfAny (g, polyline ({ { cx + 0.21f * F, cy + 0.42f * F }, { cx - 0.21f * F, cy }, { cx + 0.21f * F, cy - 0.42f * F } }), stroke);
            break;
        case IconButton::chevronRight:
            strokeIfAny (g, polyline ({ { cx - 0.21f * F, cy - 0.42f * F }, { cx + 0.21f * F, cy }, { cx - 0.21f * F, cy + 0.42f * F } }), stroke);
            break;
        case IconButton::save:
        {
            // T is the body's side, inset 0.1 F on every side (S = 16: T = 14.4 at x + 0.8); jmax
            // keeps it from going negative. A filled bar half the body's width hangs from its top
            // edge, and a thinner-stroked rectangle fills its lower part down to the bottom edge.
            const float T = juce::jmax (S - 0.2f * F, 0.0f);
            const float ox = x + 0.1f * F, oy = y + 0.1f * F;
            juce::Path body;
            body.addRoundedRectangle (ox, oy, T, T, 0.15f * F);
            strokeIfAny (g, body, stroke);
            juce::Path bar;
            bar.addRectangle (ox + 0.25f * T, oy, 0.5f * T, 0.3f * T);
            fillIfAny (g, bar);
            juce::Path label;
            label.addRectangle (ox + 0.22f * T, oy + 0.55f * T, 0.56f * T, 0.45f * T);
            strokeIfAny (g, label, juce::PathStrokeType (0.8f * w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            break;
        }
        case IconButton::dice:
        {
            juce::Path body;
            const float side = juce::jmax (S - 0.16f * F, 0.0f);
            body.addRoundedRectangle (x + 0.08f * F, y + 0.08f * F, side, side, 0.28f * F);
            strokeIfAny (g, body, stroke);
            // The pip diameter is 0.3 F but at least 2.2 px, so small icons keep visible pips: for
            // S = 10, F = 5 gives 1.5, which is raised to 2.2. The three pips lie on the diagonal
            // from top-left to bottom-right.
            const float d = juce::jmax (0.3f * F, 2.2f);
            juce::Path pips;
            for (float k : { -0.42f, 0.0f, 0.42f })
                pips.addEllipse (cx + k * F - d / 2.0f, cy + k * F - d / 2.0f, d, d);
            fillIfAny (g, pips);
            break;
        }
        case IconButton::info:
        {
            juce::Path ring;
            const float d = juce::jmax (S - 0.1f * F, 0.0f);
            ring.addEllipse (x + 0.05f * F, y + 0.05f * F, d, d);
            strokeIfAny (g, ring, stroke);
            juce::Path marks;
            // The stem is one stroke width wide and runs from 0.1 F above centre to 0.5 F below
            // it; the dot, 1.4 stroke widths across, is centred 0.4 F above centre.
            marks.addRectangle (cx - w / 2.0f, cy - 0.1f * F, w, 0.6f * F);
            const float dot = 1.4f * w;
            marks.addEllipse (cx - dot / 2.0f, cy - 0.4f * F - dot / 2.0f, dot, dot);
            fillIfAny (g, marks);
            break;
        }
        case IconButton::power:
        {
            juce::Path p;
            // The arc runs from 0.22 pi to 1.78 pi, which leaves a gap at the top. A second
            // sub-path draws the vertical stroke through that gap, from 0.95 F above centre down
            // to 0.1 F above it.
            p.addCentredArc (cx, cy + 0.08f * F, 0.78f * F, 0.78f * F, 0.0f, 0.22f * pi, 1.78f * pi, true);
            p.startNewSubPath (cx, cy - 0.95f * F);
            p.lineTo (cx, cy - 0.1f * F);
            strokeIfAny (g, p, stroke);
            break;
        }
        case IconButton::folder:
            // Unlike the other glyphs, this one uses the square's edges rather than its centre. It
            // is one closed outline: a tab along 0.3 F from the left edge, a step down between 0.7
            // F and 0.9 F to the body's top at 0.55 F, and a bottom 0.2 F above the square's
            // bottom.
            strokeIfAny (g, polyline ({ { x, y + 0.3f * F }, { x + 0.7f * F, y + 0.3f * F }, { x + 0.9f * F, y + 0.55f * F },
                                        { x + S, y + 0.55f * F }, { x + S, y + S - 0.2f * F }, { x, y + S - 0.2f * F } }, true),
                         stroke);
            break;
        case IconButton::plus:
        {
            juce::Path p;
            p.startNewSubPath (cx - 0.7f * F, cy);
            p.lineTo (cx + 0.7f * F, cy);
            p.startNewSubPath (cx, cy - 0.7f * F);
            p.lineTo (cx, cy + 0.7f * F);
            strokeIfAny (g, p, stroke);
            break;
        }
        case IconButton::close:
        {
            juce::Path p;
            p.startNewSubPath (cx - 0.55f * F, cy - 0.55f * F);
            p.lineTo (cx + 0.55f * F, cy + 0.55f * F);
            p.startNewSubPath (cx + 0.55f * F, cy - 0.55f * F);
            p.lineTo (cx - 0.55f * F, cy + 0.55f * F);
            strokeIfAny (g, p, stroke);
            break;
        }
        default:
            break;
    }
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // e is the shorter side and (sx, sy) the top-left corner of the centred e x e square; the
    // glyph area starts 0.22 e inside that square and is 0.56 e wide. For a 30 x 24 button: e =
    // 24, sx = 3, sy = 0, the glyph sits at (8.28, 5.28) and S = 13.44.
    const float width = (float) getWidth(), height = (float) getHeight();
    const float e = juce::jmin (width, height);
    const float sx = (width - e) / 2.0f, sy = (height - e) / 2.0f;
    float x = sx + 0.22f * e, y = sy + 0.22f * e;
    float S = juce::jmax (0.56f * e, 0.0f);
    if (down)
        y += 0.5f; // the glyph sinks, the pill stays

    const bool dark = isOnDark (this);
    // The pill is drawn only off dark bars, only on squares wider than 20.5 px, and only while the
    // iconPill property is true or unset.
    const bool pill = ! dark && e > 20.5f && (bool) getProperties().getWithDefault (property::iconPill, true);

    if (pill)
    {
        // D is the disc diameter, 2 px less than e. The steps are: a translucent black disc 1 px
        // lower as shadow, then the gradient disc, then a 1 px ring half a pixel further in,
        // bronze while highlighted.
        const float D = juce::jmax (e - 2.0f, 0.0f);
        g.setColour (colours::black.withAlpha (0.32f));
        g.fillEllipse (sx + 1.0f, sy + 2.0f, D, D);

        const juce::Colour top (down ? juce::Colour (0xff141519) : colours::track);
        const juce::Colour bottom (down ? 0xff1d1e22 : 0xff1a1b20);
        g.setGradientFill (juce::ColourGradient (top, 0.0f, sy + 1.0f, bottom, 0.0f, sy + 1.0f + D, false));
        g.fillEllipse (sx + 1.0f, sy + 1.0f, D, D);

        g.setColour (highlighted ? colours::bronze : colours::outline);
        const float ring = juce::jmax (D - 1.0f, 0.0f);
        g.drawEllipse (sx + 1.5f, sy + 1.5f, ring, ring, 1.0f);

        // Inside the pill the glyph shrinks by 0.1 e and moves 0.05 e right and down, so it stays
        // centred: for e = 24, S drops from 13.44 to 11.04 and x and y move by 1.2.
        x += 0.05f * e;
        y += 0.05f * e;
        S = juce::jmax (S - 0.1f * e, 0.0f);
    }

    // Toggled-on or hovered buttons get the brighter ink of their background's colour pair, and a
    // disabled button overrides both.
    const bool lit = getToggleState() || highlighted;
    juce::Colour ink;
    if (dark)
        ink = ! isEnabled() ? colours::muted.withAlpha (0.4f) : (lit ? colours::white : colours::text);
    else
        ink = ! isEnabled() ? colours::disabled.withAlpha (0.5f) : (lit ? colours::text : colours::labelText);

    // The stroke is 7.5% of e but at least 1.2 px; for e = 24 that is 1.8.
    drawIconGlyph (g, kind, x, y, S, juce::jmax (0.075f * e, 1.2f), ink);
}
} // namespace cv
