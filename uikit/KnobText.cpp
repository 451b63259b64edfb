/*
 * Draws the text under a knob: the caption line and the value pill. Both split the text with
 * splitValueText into a Group, a monospaced number and a proportional unit separated by a gap and
 * centred as one block on a shared line. The caption shows the value while the mouse is over the
 * slider or preview state 1 or 2 is set, and the name otherwise. The pill is drawn once with its
 * text into the layer cache. drawPart draws its text straight for the pill, because it is already
 * inside a cached layer, and through a text layer for the caption.
 */
#include "KnobText.h"

#include "Colours.h"
#include "Fonts.h"
#include "KnobState.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "TextLayer.h"

#include <cmath>

namespace cv
{
namespace
{
struct Group
{
    ValueText text;
    juce::Font numberFont, unitFont;
    float gap = 0.0f;

    float numberWidth() const { return numberFont.getStringWidthFloat (text.number); }
    float unitWidth() const { return unitFont.getStringWidthFloat (text.unit); }
    // The gap counts only when a unit exists, matching the layout in drawGroup.
    float width() const { return numberWidth() + (text.unit.isEmpty() ? 0.0f : gap) + unitWidth(); }
};

// Where a text of its own goes: a text layer, or straight into a layer that holds it with more.
enum class TextTarget { layer, straight };

void drawPart (juce::Graphics& g, TextTarget target, const juce::String& text, const juce::Font& font, juce::Colour colour,
               juce::Rectangle<float> area)
{
    if (target == TextTarget::layer)
    {
        drawTextLayer (g, text, font, colour, area, juce::Justification::centredLeft, false);
        return;
    }
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centredLeft, false);
}

// Number and unit side by side, centred as one group on centreX, sharing a baseline.
void drawGroup (juce::Graphics& g, TextTarget target, const Group& group, float centreX, float y, float height,
                juce::Colour numberColour, juce::Colour unitColour)
{
    const float n = group.numberWidth(), w = group.unitWidth();
    const float gap = group.text.unit.isEmpty() ? 0.0f : group.gap;
    const float x0 = centreX - (n + gap + w) / 2;

    // The extra pixel of width keeps a box measured to the text's exact edge from cutting off the
    // last glyph.
    drawPart (g, target, group.text.number, group.numberFont, numberColour, juce::Rectangle<float> (x0, y, n + 1, height));

    if (group.text.unit.isNotEmpty())
    {
        // Lowers the smaller unit font by half the ascent difference so it lines up with the
        // number. Example: ascents of 10 and 8 give a drop of 1.
        const float drop = (group.numberFont.getAscent() - group.unitFont.getAscent()) / 2;
        drawPart (g, target, group.text.unit, group.unitFont, unitColour, juce::Rectangle<float> (x0 + n + gap, y + drop, w + 1, height));
    }
}

float proportionOfValue (juce::Slider& slider)
{
    return (float) slider.valueToProportionOfLength (slider.getValue());
}
} // namespace

ValueText splitValueText (const juce::String& text, bool wholeNumbers)
{
    ValueText result;
    const int space = text.lastIndexOfChar (' ');
    // With no space, or only a leading one, the whole text is the number.
    if (space <= 0)
        result.number = text;
    else
    {
        result.number = text.substring (0, space);
        result.unit = text.substring (space + 1);
    }

    // Only purely numeric text is rounded, so a value such as "1.2k" is left as it is.
    if (wholeNumbers && result.number.containsOnly ("-0123456789."))
        result.number = juce::String ((juce::int64) std::nearbyint (result.number.getDoubleValue()));
    return result;
}

void drawKnobCaption (juce::Graphics& g, juce::Rectangle<float>& area, float scale, juce::Slider& slider,
                      const juce::String& text, bool wholeNumbers)
{
    // The caption font is at least 10.3 px, and the area grows to 1.2 times the font size around
    // its old centre if it is shorter.
    const float f = juce::jmax (11.0f * scale, 10.3f);
    area = area.withSizeKeepingCentre (area.getWidth(), juce::jmax (1.2f * f, area.getHeight()));

    const int preview = knobPreviewState (slider);
    const bool previewing = preview == 1 || preview == 2;
    // Only a preview state asks the slider for fresh text; real mouse hover still shows the text
    // it was given.
    const auto shown = previewing ? slider.getTextFromValue (slider.getValue()) : text;

    if (slider.isMouseOverOrDragging() || previewing)
    {
        Group group { splitValueText (shown, wholeNumbers), monoFont (f, true),
                      textFont (juce::jmax (11.0f * scale, 10.0f), false), juce::jmax (2.0f * scale, 1.5f) };
        juce::Colour number = colours::parchment;
        // The test is against the start of the travel, not a bipolar zero position.
        if (proportionOfValue (slider) < 0.002f)
            number = colours::textDim;
        else if (slider.isMouseButtonDown() || preview == 2)
            number = colours::copperDark;
        drawGroup (g, TextTarget::layer, group, area.getCentreX(), area.getY(), area.getHeight(), number, colours::textDim);
        return;
    }

    drawTextLayer (g, shown, textFont (f, false),
                   slider.isEnabled() ? colours::labelText.withMultipliedAlpha (0.8f) : colours::disabled, area,
                   juce::Justification::centred, false);
}

float knobValuePillWidth (float areaWidth, float groupWidth, float scale)
{
    // Uses a standard width of at most 44·scale when it leaves more than 18·scale of padding
    // around the text. Otherwise it fits the text plus padding, kept 2·scale inside the area.
    // Example at scale 1 and area 60: a group 20 wide gives 44; a group 50 wide gives min(58, 68)
    // = 58. Tiny areas can give a negative width, which drawKnobValue clamps to 0.
    const float roomy = juce::jmin (areaWidth, 44.0f * scale);
    if (roomy > groupWidth + 18.0f * scale)
        return roomy;
    return juce::jmin (areaWidth - 2.0f * scale, groupWidth + 18.0f * scale);
}

void drawKnobValue (juce::Graphics& g, juce::Rectangle<float> area, float scale, juce::Slider& slider,
                    const juce::String& text, bool wholeNumbers)
{
    const float s = scale;
    const int preview = knobPreviewState (slider);
    const bool enabled = slider.isEnabled();
    const bool pressed = enabled && (slider.isMouseButtonDown() || preview == 2);
    const bool hovered = enabled && (pressed || slider.isMouseOverOrDragging() || preview == 1);
    const bool atZero = proportionOfValue (slider) < 0.002f;

    const float numberSize = juce::jmax (11.0f * s, 10.0f);
    Group group { splitValueText (text, wholeNumbers), monoFont (numberSize, true),
                  textFont (juce::jmax (10.5f * s, 10.0f), false), juce::jmax (2.5f * s, 1.5f) };

    const float pw = juce::jmax (0.0f, knobValuePillWidth (area.getWidth(), group.width(), s));
    // The pill is at least 1.45 times the number size tall, and its corner radius of half the
    // height makes it a capsule.
    const float ph = juce::jmax (1.45f * numberSize, area.getHeight());
    const auto pill = juce::Rectangle<float> (pw, ph).withCentre (area.getCentre());
    const float radius = ph / 2, lw = juce::jmax (0.75f * s, 1.0f);

    // The pill depends on nothing but its size, its text and these states: drawn once with its
    // text into the layer cache, with room for the line under it and glyphs that reach past it.
    const auto key = LayerKey (LayerKey::Kind::knobValue)
                         .add (area.getWidth(), area.getHeight(), s, wholeNumbers, enabled, pressed, hovered, atZero, text,
                               group.numberFont, group.unitFont);
    // The layer extends past the pill by the larger of the number size and half the text width,
    // plus the line below it, because text wider than a narrow pill still draws beyond it.
    const float reach = juce::jmax (numberSize, group.width() / 2.0f) + lw + 2.0f;
    layerCache().draw (g, pill.expanded (reach), key, [&] (juce::Graphics& target) {
        juce::Path body;
        body.addRoundedRectangle (pill, radius);
        target.setGradientFill (pressed ? juce::ColourGradient (juce::Colour (0xff2a1d14), 0, pill.getY(), juce::Colour (0xff1c1510), 0,
                                                                pill.getBottom(), false)
                                        : juce::ColourGradient (colours::background, 0, pill.getY(), juce::Colour (0xff131418), 0,
                                                                pill.getBottom(), false));
        target.fillPath (body);

        {
            juce::Graphics::ScopedSaveState saved (target);
            // Clipping to the body keeps the 3·scale top shadow inside the rounded ends.
            target.reduceClipRegion (body);
            target.setGradientFill (juce::ColourGradient (colours::black.withAlpha ((juce::uint8) 114), 0, pill.getY(),
                                                          colours::black.withAlpha ((juce::uint8) 0), 0, pill.getY() + 3 * s, false));
            target.fillRect (pill.withHeight (juce::jmax (3 * s, 0.0f)));
        }

        // The line under the pill runs between the centres of its rounded ends, so it is drawn
        // only when the pill is wider than it is tall.
        if (pw > ph)
        {
            target.setColour (colours::white.withAlpha (0.08f));
            target.drawLine (pill.getX() + radius, pill.getBottom() + lw / 2, pill.getRight() - radius, pill.getBottom() + lw / 2, lw);
        }

        target.setColour (pressed ? colours::copper : hovered ? colours::bronze.withAlpha (0.75f) : colours::outline);
        juce::Path rim;
        // Insetting the rim by half the line width keeps the stroke inside the pill.
        rim.addRoundedRectangle (pill.getX() + lw / 2, pill.getY() + lw / 2, juce::jmax (pw - lw, 0.0f), juce::jmax (ph - lw, 0.0f), radius);
        target.strokePath (rim, juce::PathStrokeType (lw));

        juce::Colour number = colours::text;
        if (! enabled)
            number = colours::disabled;
        else if (pressed)
            number = colours::copperDark;
        else if (atZero)
            number = colours::textDim;
        drawGroup (target, TextTarget::straight, group, pill.getCentreX(), pill.getY(), ph, number, enabled ? colours::textDim : colours::disabled);
    });
}
} // namespace cv
