/*
 * Wraps `drawText` and `drawFittedText` so their glyphs are drawn once into the layer cache under
 * a key built from everything they depend on, then reused. The painter lambda repeats the same
 * Graphics call on the cache's target. Both functions set the caller's font and colour before any
 * early return, so the context ends up as the plain call would leave it.
 */
#include "TextLayer.h"

#include "KitResources.h"
#include "LayerCache.h"

namespace cv
{
namespace
{
// Everything the glyphs depend on apart from where they land.
LayerKey textKey (const juce::String& text, const juce::Font& font, juce::Colour colour, juce::Rectangle<float> area,
                  juce::Justification justification, int mode, float minimumScale)
{
    // The key holds the box's size but not its position. `mode` separates the calls: 0 or 1 for
    // `drawText` without or with ellipses, and 2 + maximumLines for fitted text, so fitted text
    // with one line (3) never shares a key with `drawText`.
    return LayerKey (LayerKey::Kind::text).add (text, font, colour, area.getWidth(), area.getHeight(), justification, mode, minimumScale);
}

// The box with room for glyphs that reach past it (accents, descenders, overhangs).
juce::Rectangle<float> inkArea (juce::Rectangle<float> area, const juce::Font& font)
{
    // Adds one font height plus 2 on every side; a 14-unit font in a 100 × 20 box gives a 132 × 52
    // ink area.
    return area.expanded (font.getHeight() + 2.0f);
}
} // namespace

void drawTextLayer (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                    juce::Rectangle<float> area, juce::Justification justification, bool useEllipses)
{
    g.setFont (font);
    g.setColour (colour);
    // Empty text or a transparent colour draws nothing and makes no cache entry.
    if (text.isEmpty() || colour.isTransparent())
        return;
    layerCache().draw (g, inkArea (area, font), textKey (text, font, colour, area, justification, useEllipses ? 1 : 0, 0.0f),
                       [&] (juce::Graphics& target) {
                           target.setFont (font);
                           target.setColour (colour);
                           target.drawText (text, area, justification, useEllipses);
                       });
}

void drawFittedTextLayer (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                          juce::Rectangle<int> area, juce::Justification justification, int maximumLines,
                          float minimumScale)
{
    g.setFont (font);
    g.setColour (colour);
    if (text.isEmpty() || colour.isTransparent())
        return;
    // The float copy feeds the key and the ink area, while the lambda hands `drawFittedText` the
    // original integer rectangle.
    const auto box = area.toFloat();
    layerCache().draw (g, inkArea (box, font), textKey (text, font, colour, box, justification, 2 + maximumLines, minimumScale),
                       [&] (juce::Graphics& target) {
                           target.setFont (font);
                           target.setColour (colour);
                           target.drawFittedText (text, area, justification, maximumLines, minimumScale);
                       });
}
} // namespace cv
