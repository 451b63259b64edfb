/*
 * Paints the look-and-feel parts of buttons, switches and combo boxes. For a button,
 * chooseButtonFace picks one of seven face styles from its toggle, lit, enabled and colour state
 * and its connected edges. paintButtonFace draws that style through small helpers sharing one
 * ButtonShape. drawButtonFace caches the drawing in the layer cache, keyed by every input it
 * reads, and strokes the focus ring on top. buttonTextColour and drawButtonLabel derive the label
 * from the same state; disabled controls fade through the E factor, 0.45.
 */
#include "ButtonPainting.h"

#include "KitResources.h"
#include "LayerCache.h"
#include "TextLayer.h"
#include "Theme.h"
#include "layout/Rounding.h"

#include <cmath>

namespace cv
{
namespace
{
using layout::roundHalfEvenToInt;

// The lit flag is a component property; a button without it counts as not lit.
bool isLit (const juce::Component& c) { return (bool) c.getProperties().getWithDefault (property::lit, false); }

// The shared geometry of a button's background: the corner radius, which corners are round
// (a connected edge squares the corners on it) and the body rectangle.
struct ButtonShape
{
    // A button joined on any edge gets a small radius, 30% of its height capped at 6 px; a free
    // one is a pill with radius half its height (h 24 gives 6 and 12). A corner stays round only
    // when neither of its two edges is connected. W and H1 are the size less one pixel for the
    // half-pixel inset, and a free button's H loses one more pixel to leave room for the lip
    // beneath it.
    explicit ButtonShape (const juce::Button& b)
        : w ((float) b.getWidth()), h ((float) b.getHeight()),
          joined (b.isConnectedOnLeft() || b.isConnectedOnRight() || b.isConnectedOnTop() || b.isConnectedOnBottom()),
          radius (joined ? juce::jmin (0.3f * h, 6.0f) : 0.5f * h),
          topLeft (! (b.isConnectedOnLeft() || b.isConnectedOnTop())),
          topRight (! (b.isConnectedOnRight() || b.isConnectedOnTop())),
          bottomLeft (! (b.isConnectedOnLeft() || b.isConnectedOnBottom())),
          bottomRight (! (b.isConnectedOnRight() || b.isConnectedOnBottom())),
          W (juce::jmax (w - 1.0f, 0.0f)), H1 (juce::jmax (h - 1.0f, 0.0f)),
          H (joined ? H1 : juce::jmax (H1 - 1.0f, 0.0f))
    {
    }

    juce::Path rounded (float x, float y, float width, float height) const
    {
        juce::Path p;
        p.addRoundedRectangle (x, y, width, height, radius, radius, topLeft, topRight, bottomLeft, bottomRight);
        return p;
    }

    juce::Path rounded (juce::Rectangle<float> r) const { return rounded (r.getX(), r.getY(), r.getWidth(), r.getHeight()); }
    juce::Rectangle<float> body() const { return { 0.5f, 0.5f, W, H }; }
    juce::Path bodyPath() const { return rounded (body()); }
    // The rim path sits half a pixel inside the body, so its 1 px stroke lands on the body's edge
    // pixels.
    juce::Path rimPath() const { return rounded (1.0f, 1.0f, juce::jmax (W - 1.0f, 0.0f), juce::jmax (H - 1.0f, 0.0f)); }

    float w, h;
    bool joined;
    float radius;
    bool topLeft, topRight, bottomLeft, bottomRight;
    float W, H1, H;
};

void fill (juce::Graphics& g, const juce::Path& p, juce::Colour c)
{
    g.setColour (c);
    g.fillPath (p);
}

void fill (juce::Graphics& g, const juce::Path& p, const juce::ColourGradient& gradient)
{
    g.setGradientFill (gradient);
    g.fillPath (p);
}

void stroke (juce::Graphics& g, const juce::Path& p, juce::Colour c, float thickness = 1.0f)
{
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (thickness));
}

// A face's colour darkened while the button is held down, else brightened under the mouse.
juce::Colour pressedOrHovered (juce::Colour c, bool highlighted, bool down, float darker, float brighter)
{
    // Pressed takes precedence over hover.
    if (down)
        return c.darker (darker);
    return highlighted ? c.brighter (brighter) : c;
}

void drawOnDarkFace (juce::Graphics& g, const ButtonShape& s, bool toggled, bool highlighted, bool down, float E)
{
    // Toggled shows copper, otherwise the control colour; fill and faint white rim both fade with
    // E.
    const auto c = pressedOrHovered (toggled ? colours::copper : colours::control, highlighted, down, 0.15f, 0.12f);
    fill (g, s.bodyPath(), c.withMultipliedAlpha (E));
    stroke (g, s.rimPath(), colours::white.withAlpha (0.08f * E));
}

void drawCustomColourFace (juce::Graphics& g, const ButtonShape& s, const juce::Button& b, juce::Colour background,
                           bool highlighted, bool down, float E)
{
    const bool toggled = b.getToggleState(), lit = isLit (b);
    // An on-colour applies while toggled or lit, at 45% alpha when only lit. Without it, lit tints
    // the background a quarter of the way to copper.
    const bool onColour = b.isColourSpecified (juce::TextButton::buttonOnColourId) && (toggled || lit);

    auto c = background;
    if (onColour)
    {
        c = b.findColour (juce::TextButton::buttonOnColourId);
        if (lit && ! toggled)
            c = c.withAlpha (0.45f);
    }
    else if (lit)
    {
        c = c.interpolatedWith (colours::copper, 0.25f);
    }

    c = pressedOrHovered (c, highlighted, down, 0.12f, 0.08f);
    fill (g, s.bodyPath(), c.withMultipliedAlpha (E));
    stroke (g, s.rimPath(), colours::black.withAlpha (0.576f * E));
}

void drawJoinedFace (juce::Graphics& g, const ButtonShape& s, bool lit, bool highlighted, float E)
{
    auto c = colours::well;
    if (lit)
        c = c.interpolatedWith (colours::copper, 0.25f);
    if (highlighted)
        c = c.brighter (0.04f);

    // Joined buttons fill their whole bounds rather than the inset body, so neighbours meet edge
    // to edge.
    fill (g, s.rounded (0.0f, 0.0f, s.w, s.h), c.withMultipliedAlpha (E));
    stroke (g, s.rounded (0.5f, 0.5f, juce::jmax (s.w - 1.0f, 0.0f), juce::jmax (s.h - 1.0f, 0.0f)),
            colours::outline.withMultipliedAlpha (E));

    // The saved state restores the clip at return; the inner shadow, at most 5 px deep, stays
    // inside the outline.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (s.rounded (1.0f, 1.0f, juce::jmax (s.w - 2.0f, 0.0f), juce::jmax (s.h - 2.0f, 0.0f)));
    g.setGradientFill (juce::ColourGradient::vertical (colours::black.withAlpha (0.34f * E), 0.0f, colours::black.withAlpha (0.0f),
                                 juce::jmin (0.3f * s.h, 5.0f)));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, s.w, s.h));
}

void drawLip (juce::Graphics& g, const ButtonShape& s, float E)
{
    // The body shape moved a pixel down shows as a faint highlight below the bottom edge of a free
    // button.
    fill (g, s.rounded (0.5f, 1.5f, s.W, s.H), colours::white.withAlpha (0.07f * E));
}

void drawPressedFace (juce::Graphics& g, const ButtonShape& s, float E)
{
    drawLip (g, s, E);
    // The pressed raised button: dark gradient body, a 4 px inner top shadow and a bronze rim.
    fill (g, s.bodyPath(), juce::ColourGradient::vertical (juce::Colour (0xff15161a).withMultipliedAlpha (E), 0.5f,
                                     juce::Colour (0xff1c1d22).withMultipliedAlpha (E), s.H + 0.5f));
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (s.bodyPath());
        g.setGradientFill (juce::ColourGradient::vertical (colours::black.withAlpha (0.22f * E), 0.5f, colours::black.withAlpha (0.0f), 4.5f));
        g.fillRect (juce::Rectangle<float> (0.5f, 0.5f, s.W, 4.0f));
    }
    stroke (g, s.rimPath(), colours::bronze.withMultipliedAlpha (0.8f * E));
}

void drawRaisedFace (juce::Graphics& g, const ButtonShape& s, bool lit, bool highlighted, float E)
{
    // Two dark copies offset right and down form the drop shadow; they reach slightly past the
    // button's own bounds.
    fill (g, s.rounded (1.1f, 2.3f, s.W, s.H), colours::black.withAlpha (0.22f * E));
    fill (g, s.rounded (0.8f, 1.4f, s.W, s.H), colours::black.withAlpha (0.38f * E));

    juce::Colour top = colours::track, bottom (0xff1c1d22);
    if (lit)
    {
        top = top.interpolatedWith (colours::highlight, 0.3f);
        bottom = bottom.interpolatedWith (colours::copper, 0.3f);
    }
    if (highlighted)
    {
        top = top.brighter (0.03f);
        bottom = bottom.brighter (0.03f);
    }
    // Lit pulls the top toward the highlight colour and the bottom toward copper; hover brightens
    // both slightly.
    fill (g, s.bodyPath(), juce::ColourGradient::vertical (top.withMultipliedAlpha (E), 0.5f, bottom.withMultipliedAlpha (E), s.H + 0.5f));

    const auto rim = highlighted ? colours::bronze.withAlpha (0.7f) : juce::Colour (0xff3a3a3d);
    stroke (g, s.rimPath(), rim.withMultipliedAlpha (E));

    juce::Graphics::ScopedSaveState saved (g);
    // The top gloss is clipped to an interior inset from the rim and fades out by 45% of the body
    // height.
    g.reduceClipRegion (s.rounded (1.5f, 1.5f, juce::jmax (s.W - 2.0f, 0.0f), juce::jmax (s.H - 2.0f, 0.0f)));
    fill (g, s.bodyPath(), juce::ColourGradient::vertical (colours::white.withAlpha (0.1f * E), 0.5f, colours::white.withAlpha (0.0f),
                                     0.45f * s.H + 0.5f));
}

void drawDisabledToggledFace (juce::Graphics& g, const ButtonShape& s)
{
    // Toggled but disabled: a faint copper tint and copper rim, drawn without E, over the full
    // bounds when joined.
    const auto r = s.joined ? juce::Rectangle<float> (0.0f, 0.0f, s.w, s.h) : s.body();
    fill (g, s.rounded (r), colours::well.interpolatedWith (colours::copper, 0.1f));
    stroke (g, s.rounded (r.getX() + 0.75f, r.getY() + 0.75f, juce::jmax (r.getWidth() - 1.5f, 0.0f),
                          juce::jmax (r.getHeight() - 1.5f, 0.0f)),
            colours::copper.withAlpha (0.45f));
}

void drawLitFace (juce::Graphics& g, const ButtonShape& s, bool highlighted)
{
    // Toggled and enabled: free buttons get the lip first, then a copper gradient, a white sheen
    // on the top half and a bright line along the top edge; hover changes only the top colour.
    if (! s.joined)
        drawLip (g, s, 1.0f);

    const juce::Colour top (highlighted ? 0xffefc497 : 0xffe5b484);
    fill (g, s.bodyPath(), juce::ColourGradient::vertical (top, 0.5f, juce::Colour (0xff96552d), s.H + 0.5f));
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (s.bodyPath());
        const auto half = juce::jmax (s.H / 2.0f, 0.0f);
        g.setGradientFill (juce::ColourGradient::vertical (colours::white.withAlpha (0.22f), 0.5f, colours::white.withAlpha (0.0f),
                                     s.H / 2.0f + 0.5f));
        g.fillRect (juce::Rectangle<float> (0.5f, 0.5f, s.W, half));
        g.setColour (juce::Colour (0xfff3c08e).withAlpha (0.8f));
        g.fillRect (juce::Rectangle<float> (0.5f, 0.5f, s.W, 1.0f));
    }
    stroke (g, s.rimPath(), colours::copperDark.darker (0.25f).withMultipliedAlpha (0.8f));
}

void drawChevron (juce::Graphics& g, float w, float h, bool pointsRight, bool down, juce::Colour c)
{
    // Draws < or > as two strokes sized from the smaller side; d sets which side the tip is on and
    // down moves it 1 px lower. E.g. w 40, h 24: size 3.84, tip at (20 ± 1.92, 12), stroke width
    // max(1.23, 1.4) = 1.4.
    const auto size = 0.16f * juce::jmin (w, h);
    const auto cx = w / 2.0f, cy = down ? h / 2.0f + 1.0f : h / 2.0f;
    const auto d = pointsRight ? size / 2.0f : -size / 2.0f;

    juce::Path p;
    p.startNewSubPath (cx - d, cy - size);
    p.lineTo (cx + d, cy);
    p.lineTo (cx - d, cy + size);
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (juce::jmax (0.32f * size, 1.4f), juce::PathStrokeType::curved,
                                           juce::PathStrokeType::rounded));
}

float perceivedBrightness (juce::Colour c)
{
    const auto r = c.getFloatRed(), gr = c.getFloatGreen(), b = c.getFloatBlue();
    // A weighted root mean square of the channels; the weights sum to 1, so black gives 0 and
    // white 1.
    return std::sqrt (0.241f * r * r + 0.691f * gr * gr + 0.068f * b * b);
}
} // namespace

//==============================================================================
ButtonFace chooseButtonFace (const juce::Button& b, bool down)
{
    // Order matters: the dark-bar style wins, then a custom colour that applies to the current
    // state, then an untoggled button is joined, pressed or raised, and only a toggled one reaches
    // lit or disabled-toggled. Joined buttons never get the pressed face, and a toggled button
    // with only buttonColourId set skips the custom face.
    const bool toggled = b.getToggleState();
    const ButtonShape shape (b);

    if (isOnDark (&b))
        return ButtonFace::onDark;
    if ((b.isColourSpecified (juce::TextButton::buttonOnColourId) && (toggled || isLit (b)))
        || (b.isColourSpecified (juce::TextButton::buttonColourId) && ! toggled))
        return ButtonFace::customColour;
    if (! toggled)
        return shape.joined ? ButtonFace::joined : (down ? ButtonFace::pressed : ButtonFace::raised);
    return b.isEnabled() ? ButtonFace::lit : ButtonFace::disabledToggled;
}

void paintButtonFace (juce::Graphics& g, juce::Button& b, juce::Colour background, bool highlighted, bool down)
{
    const ButtonShape s (b);
    // E fades the faces to 45% opacity while disabled; the disabled-toggled and lit faces do not
    // use it.
    const auto E = b.isEnabled() ? 1.0f : 0.45f;

    switch (chooseButtonFace (b, down))
    {
        case ButtonFace::onDark:          drawOnDarkFace (g, s, b.getToggleState(), highlighted, down, E); break;
        case ButtonFace::customColour:    drawCustomColourFace (g, s, b, background, highlighted, down, E); break;
        case ButtonFace::joined:          drawJoinedFace (g, s, isLit (b), highlighted, E); break;
        case ButtonFace::pressed:         drawPressedFace (g, s, E); break;
        case ButtonFace::raised:          drawRaisedFace (g, s, isLit (b), highlighted, E); break;
        case ButtonFace::disabledToggled: drawDisabledToggledFace (g, s); break;
        case ButtonFace::lit:             drawLitFace (g, s, highlighted); break;
    }
}

void drawButtonFace (juce::Graphics& g, juce::Button& b, juce::Colour background, bool highlighted, bool down)
{
    // Every button of the editor is repainted on each refresh tick, and a face is a handful of
    // filled and stroked rounded paths: it goes through the layer cache, keyed by everything
    // paintButtonFace reads.
    const auto face = chooseButtonFace (b, down);
    // Any input left out of this key would let a stale cached face show after that input changes;
    // background and on-colour are included even for faces that ignore them.
    const auto key = LayerKey (LayerKey::Kind::buttonFace)
                         .add ((int) face, b.getWidth(), b.getHeight(), b.isConnectedOnLeft(), b.isConnectedOnRight(),
                               b.isConnectedOnTop(), b.isConnectedOnBottom(), b.getToggleState(), isLit (b), highlighted, down,
                               b.isEnabled(), b.isColourSpecified (juce::TextButton::buttonOnColourId), background,
                               b.findColour (juce::TextButton::buttonOnColourId));
    // The raised face's shadow reaches past the body by up to 1.3 px; the clip cuts the rest.
    const auto area = b.getLocalBounds().toFloat().expanded (2.0f);
    // Keyboard focus is not part of the key, so the ring is stroked here, outside the cache.
    layerCache().draw (g, area, key, [&] (juce::Graphics& target) { paintButtonFace (target, b, background, highlighted, down); });

    // The dark bars show focus through their own means; everywhere else the focused button
    // gets a copper ring.
    if (face != ButtonFace::onDark && b.hasKeyboardFocus (false))
        stroke (g, ButtonShape (b).rounded (0.5f, 0.5f, juce::jmax ((float) b.getWidth() - 1.0f, 0.0f),
                                            juce::jmax ((float) b.getHeight() - 1.0f, 0.0f)),
                colours::copper, 1.2f);
}

juce::Colour buttonTextColour (const juce::Button& b)
{
    const bool toggled = b.getToggleState();
    const bool active = toggled || isLit (b);
    const bool dark = isOnDark (&b);
    const bool enabled = b.isEnabled();

    juce::Colour c;
    // Explicit text colours for the current toggle state win. Next, an active button with an
    // on-colour gets dark text on a bright colour (above 0.55) and light text otherwise. Then dark
    // bars and untoggled buttons use the normal text colour, and a toggled one gets dark text.
    if (toggled && b.isColourSpecified (juce::TextButton::textColourOnId))
        c = b.findColour (juce::TextButton::textColourOnId);
    else if (! toggled && b.isColourSpecified (juce::TextButton::textColourOffId))
        c = b.findColour (juce::TextButton::textColourOffId);
    else if (active && b.isColourSpecified (juce::TextButton::buttonOnColourId))
        c = perceivedBrightness (b.findColour (juce::TextButton::buttonOnColourId)) > 0.55f ? colours::deep
                                                                                             : colours::text;
    else if (dark)
        c = colours::text;
    else if (toggled)
        c = juce::Colour (0xff1c130c); // dark text on the lit face
    else
        c = colours::text;

    // Disabling then overrides: a toggled free button switches to the dim text colour, and every
    // other disabled case halves the chosen colour's alpha.
    if (toggled && ! enabled && ! dark)
        c = colours::textDim;
    if (! enabled && (! toggled || dark))
        c = c.withMultipliedAlpha (0.5f);
    return c;
}

void drawButtonLabel (juce::Graphics& g, juce::TextButton& b, const juce::Font& font, bool down)
{
    const auto colour = buttonTextColour (b);
    const auto text = b.getButtonText();
    const auto w = b.getWidth(), h = b.getHeight();

    // Labels of exactly < or > become chevrons instead of text.
    if (text == "<" || text == ">")
    {
        drawChevron (g, (float) w, (float) h, text == ">", down, colour);
        return;
    }

    const bool compact = b.getProperties().getWithDefault (property::compactChoice, false);
    const bool joined = b.isConnectedOnLeft() || b.isConnectedOnRight() || b.isConnectedOnTop() || b.isConnectedOnBottom();
    // Compact choices use an inset of about a twelfth of the height, at least 1 px; others use
    // half the height, at most 8 px. E.g. h 36 gives 3 px compact, 8 px otherwise.
    const int inset = compact ? juce::jmax (1, roundHalfEvenToInt ((float) h / 12.0f)) : juce::jmin (h / 2, 8);

    auto areaHeight = juce::jmax (h - 2, 0);
    if (! joined && ! isOnDark (&b))
        areaHeight = juce::jmax (areaHeight - 1, 0); // the body of a free button stops a pixel short

    // While down the text area starts at y 2 instead of 1, moving the label a pixel lower like the
    // chevron.
    const juce::Rectangle<int> area (inset, down ? 2 : 1, juce::jmax (w - 2 * inset, 0), areaHeight);
    drawFittedTextLayer (g, prettyLabel (text), font, colour, area, juce::Justification::centred, 1, compact ? 1.0f : 0.8f);
}

//==============================================================================
void drawSwitch (juce::Graphics& g, juce::ToggleButton& b, bool highlighted)
{
    // The track is t high (62% of the height, held to 8..14 px) and 1.8 t long, starting at x 2
    // beside a label, otherwise centred. The thumb is 3 px smaller than t, at the left end when
    // off and the right when on. E.g. h 20 and a wide button: t 12.4, u 22.32, thumb 9.4 px.
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const bool toggled = b.getToggleState();
    const bool hasText = b.getButtonText().isNotEmpty();
    const auto E = b.isEnabled() ? 1.0f : 0.45f;

    const auto t = juce::jmax (juce::jmin (0.62f * h, 14.0f), 8.0f);
    const auto u = juce::jmin (1.8f * t, w - 2.0f);
    const auto q = t / 2.0f;
    const auto y0 = h / 2.0f - t / 2.0f;
    const auto x0 = hasText ? 2.0f : w / 2.0f - u / 2.0f;

    const auto tick = b.isColourSpecified (juce::ToggleButton::tickColourId)
                          ? b.findColour (juce::ToggleButton::tickColourId)
                          : colours::copper;

    g.setColour ((toggled ? tick : colours::track).withMultipliedAlpha (E));
    g.fillRoundedRectangle (x0, y0, u, t, q);

    const auto rim = toggled ? tick.darker (0.35f) : (highlighted ? colours::bronze : juce::Colour (0xff3e3d3c));
    g.setColour (rim.withMultipliedAlpha (E));
    g.drawRoundedRectangle (x0 + 0.5f, y0 + 0.5f, juce::jmax (u - 1.0f, 0.0f), juce::jmax (t - 1.0f, 0.0f), q, 1.0f);

    const auto d = t - 3.0f;
    const auto tx = toggled ? x0 + u - q - d / 2.0f : x0 + q - d / 2.0f;
    const auto ty = y0 + q - d / 2.0f;
    g.setColour (colours::black.withAlpha (0.8f * E));
    // A dark copy 0.8 px lower under the thumb serves as its shadow.
    g.fillEllipse (tx, ty + 0.8f, d, d);
    g.setGradientFill (juce::ColourGradient::vertical (colours::slate.withMultipliedAlpha (E), ty, colours::deep.withMultipliedAlpha (E), ty + d));
    g.fillEllipse (tx, ty, d, d);

    if (b.hasKeyboardFocus (false))
    {
        g.setColour (colours::copper);
        g.drawRoundedRectangle (x0 - 2.0f, y0 - 2.0f, u + 4.0f, t + 4.0f, q + 2.0f, 1.0f);
    }

    if (hasText)
    {
        // The label size is 12.5 scaled by the height above 22 px, capped at 62% of the height and
        // held to 9..30; the text starts 9 px past the track length.
        const auto size = juce::jlimit (9.0f, 30.0f, juce::jmin (12.5f * juce::jmax (h / 22.0f, 1.0f), 0.62f * h));
        const auto left = roundHalfEvenToInt (u + 9.0f);
        g.setColour (b.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (E));
        g.setFont (textFont (size, false));
        g.drawFittedText (b.getButtonText(), left, 0, juce::jmax (b.getWidth() - left, 0), b.getHeight(),
                          juce::Justification::centredLeft, 1, 0.8f);
    }
}

int switchWidthForText (const juce::String& text)
{
    // Measured at 12.5, the size drawSwitch uses at 22 px height, where the track and gap bring
    // the text to x 34; 36 px covers that.
    return roundHalfEvenToInt (textFont (12.5f, false).getStringWidthFloat (text)) + 36;
}

//==============================================================================
bool comboBoxShowsArrow (int width, int height)
{
    // E.g. a 24 px high box shows the arrow from 57.6 px wide, so 58 px.
    return (float) width >= 2.4f * (float) height;
}

void drawComboBoxFace (juce::Graphics& g, juce::ComboBox& box, float W, float H, bool buttonDown)
{
    const auto r = juce::jmin (0.3f * H, 5.0f);
    const auto E = box.isEnabled() ? 1.0f : 0.45f;
    const bool dark = isOnDark (&box);
    const bool over = box.isMouseOver (true);

    // Free boxes get a shadow a pixel lower, a gradient body that darkens while the popup button
    // is down and a rim that turns bronze under the mouse; on dark bars the box is one flat fill
    // brightened by hover or press.
    if (! dark)
    {
        const auto w = juce::jmax (W - 1.0f, 0.0f);
        const auto h = juce::jmax (juce::jmax (H - 1.0f, 0.0f) - 1.0f, 0.0f);

        g.setColour (colours::black.withAlpha (0.32f * E));
        g.fillRoundedRectangle (0.5f, 1.5f, w, h, r);

        const auto top = buttonDown ? juce::Colour (0xff131417) : colours::control;
        const auto bottom = buttonDown ? juce::Colour (0xff1a1b1f) : juce::Colour (0xff18191d);
        g.setGradientFill (juce::ColourGradient::vertical (top.withMultipliedAlpha (E), 0.5f, bottom.withMultipliedAlpha (E), h + 0.5f));
        g.fillRoundedRectangle (0.5f, 0.5f, w, h, r);

        g.setColour ((over ? colours::bronze.withAlpha (0.7f) : juce::Colour (0xff3a3a3d)).withMultipliedAlpha (E));
        g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), r, 1.0f);
    }
    else
    {
        const auto k = buttonDown ? 0.1f : (over ? 0.06f : 0.0f);
        g.setColour (colours::control.brighter (k).withMultipliedAlpha (E));
        g.fillRoundedRectangle (0.0f, 0.0f, W, H, r);
    }

    if (comboBoxShowsArrow (box.getWidth(), box.getHeight()))
    {
        // The arrow is 30% of the height, at most 8 px, with its centre a + 6 px in from the
        // right.
        const auto a = juce::jmin (0.3f * H, 8.0f);
        const auto cx = W - a - 6.0f;
        juce::Path arrow;
        arrow.startNewSubPath (cx - 0.42f * a, H / 2.0f - 0.2f * a);
        arrow.lineTo (cx, H / 2.0f + 0.22f * a);
        arrow.lineTo (cx + 0.42f * a, H / 2.0f - 0.2f * a);
        g.setColour ((dark ? colours::text : colours::labelText).withMultipliedAlpha (E));
        g.strokePath (arrow, juce::PathStrokeType (1.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    if (box.hasKeyboardFocus (true))
    {
        g.setColour (colours::copper);
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (W - 1.0f, 0.0f), juce::jmax (H - 1.0f, 0.0f), r, 1.2f);
    }
}

void placeComboBoxText (juce::ComboBox& box, juce::Label& label, const juce::Font& font)
{
    const auto W = box.getWidth(), H = box.getHeight();
    // The arrow zone is height + 2, at most 20 px, and only when the arrow shows. Centred labels
    // span margin + zone/2 to W - margin - zone/2, so the text stays centred on the box and clear
    // of the arrow. E.g. W 120, H 24: zone 20, margin 8, label width 84.
    const auto zone = comboBoxShowsArrow (W, H) ? juce::jmin (H + 2, 20) : 0;
    const auto margin = juce::jmin (W / 10, 8);
    const auto x = label.getJustificationType().testFlags (juce::Justification::horizontallyCentred)
                       ? margin + zone / 2
                       : margin;

    label.setBounds (x, 0, juce::jmax (W - 2 * margin - zone, 0), H);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colours::text);
    label.setBorderSize (juce::BorderSize<int> (0));
}
} // namespace cv
