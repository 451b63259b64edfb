/*
 * Paints a knob cap scaled by u. paintKnobCap draws a drop shadow, then the knob-body picture at
 * the device's pixel size, then rim strokes, a shaded crescent, a highlight, and a face sheen
 * clipped to the face disc. drawKnobBody passes that painting to the layer cache under a key built
 * from u. It then adds the hover glow directly, outside the cached layer.
 */
#include "KnobCap.h"

#include "Colours.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "Painting.h"

#include <cmath>

namespace cv
{
void paintKnobCap (juce::Graphics& g, juce::Point<float> centre, float u)
{
    const float cx = centre.x, cy = centre.y;
    // r is the cap's outer radius and f the face radius; below r = 13 px (u under about 0.58), the
    // small variants use stronger highlight and sheen alphas and add a glint.
    const float r = 22.5f * u, f = 20.7f * u;
    const bool small = r < 13.0f;

    const float side = 60.0f * u;
    // The picture is requested at the physical pixel size of the 60 u square so it matches device
    // pixels; u = 1 at a physical scale of 2 asks for 120 px.
    const int pixels = (int) std::nearbyint (side * physicalScale (g));
    const auto picture = knobBodyImage (pixels);

    g.setColour (colours::black.withAlpha ((juce::uint8) 166));
    g.fillEllipse (circleBounds (cx, cy + 1.3f * u, r + 0.9f * u));

    // With no valid picture, the shadow and the strokes below are still drawn.
    if (picture.isValid())
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.setOpacity (1.0f);
        g.drawImage (picture, { cx - side / 2, cy - side / 2, side, side });
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a625a).withAlpha (0.9f), cx - 0.7f * r, cy - 0.7f * r,
                                             colours::black.withAlpha (0.8f), cx + 0.7f * r, cy + 0.7f * r, false));
    strokeCircle (g, cx, cy, r - 0.6f * u, juce::jmax (1.3f * u, 0.9f));

    g.setGradientFill (juce::ColourGradient (colours::black.withAlpha (0.0f), cx - 0.2f * r, cy - 0.2f * r,
                                             colours::black.withAlpha (0.92f), cx + 0.6f * r, cy + 0.6f * r, false));
    strokeCircle (g, cx, cy, r - 0.9f * u, juce::jmax (1.8f * u, 1.0f));

    const float crescentRadius = r - 0.9f * u;
    const juce::PathStrokeType crescentStroke (juce::jmax (2.4f * u, 1.2f), juce::PathStrokeType::mitered,
                                               juce::PathStrokeType::butt);
    // Twelve butt-capped segments span 0.4 pi to 1.45 pi, across the bottom of the rim. Each has
    // alpha 0.35 + 0.6 sin of its mid position, from about 0.43 at the ends to about 0.94 in the
    // middle, so the crescent darkens toward its centre.
    for (int k = 0; k < 12; ++k)
    {
        const float from = (0.4f + 1.05f * (float) k / 12.0f) * juce::MathConstants<float>::pi;
        const float to = (0.4f + 1.05f * (float) (k + 1) / 12.0f) * juce::MathConstants<float>::pi;
        juce::Path arc;
        arc.addCentredArc (cx, cy, crescentRadius, crescentRadius, 0.0f, from, to, true);
        g.setColour (colours::black.withAlpha (0.35f + 0.6f * std::sin (((float) k + 0.5f) * juce::MathConstants<float>::pi / 12.0f)));
        g.strokePath (arc, crescentStroke);
    }

    g.setGradientFill (juce::ColourGradient (colours::highlight.interpolatedWith (colours::white, 0.4f).withAlpha (small ? 0.85f : 0.7f),
                                             cx - 0.7f * r, cy - 0.7f * r,
                                             colours::white.withAlpha (0.0f), cx + 0.15f * r, cy + 0.15f * r, false));
    strokeCircle (g, cx, cy, r - 0.3f * u, juce::jmax (0.7f * u, 0.7f));

    {
        // The sheen, the dark shade toward the lower right and the glint are all clipped to the
        // face disc; the saved state restores the clip afterwards.
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path faceDisc;
        faceDisc.addEllipse (circleBounds (cx, cy, f));
        g.reduceClipRegion (faceDisc);

        juce::ColourGradient sheen (juce::Colour (0xff3d3a37).withAlpha (small ? 0.95f : 0.85f), cx - 0.4f * f, cy - 0.5f * f,
                                    juce::Colour (0xff0e0d0d).withAlpha (0.0f), cx - 0.4f * f + 1.45f * f, cy - 0.5f * f, true);
        sheen.addColour (0.45, juce::Colour (0xff2a2826).withAlpha (0.45f));
        g.setGradientFill (sheen);
        g.fillPath (faceDisc);

        g.setGradientFill (juce::ColourGradient (colours::black.withAlpha (0.0f), cx, cy,
                                                 colours::black.withAlpha (0.55f), cx + 0.35f * f, cy + f, false));
        g.fillPath (faceDisc);

        if (small)
        {
            juce::Path glint;
            // The glint is an arc at 0.82 f over the upper left, from -2.3 to -0.35 radians.
            glint.addCentredArc (cx, cy, 0.82f * f, 0.82f * f, 0.0f, -2.3f, -0.35f, true);
            g.setColour (colours::white.withAlpha (0.25f));
            g.strokePath (glint, juce::PathStrokeType (juce::jmax (0.16f * f, 0.8f), juce::PathStrokeType::curved,
                                                       juce::PathStrokeType::rounded));
        }
    }
}

void drawKnobBody (juce::Graphics& g, juce::Point<float> centre, float u, bool hoverGlow)
{
    // The picture spans 60 u; a pixel more for antialiasing.
    layerCache().draw (g, juce::Rectangle<float> (60.0f * u + 2.0f, 60.0f * u + 2.0f).withCentre (centre),
                       LayerKey (LayerKey::Kind::knobCap).add (u),
                       [&] (juce::Graphics& target) { paintKnobCap (target, centre, u); });

    // The glow is drawn after the cached layer and outside it, so hovering never changes what the
    // layer cache holds.
    if (hoverGlow)
    {
        const float f = 20.7f * u;
        juce::Path faceDisc;
        faceDisc.addEllipse (circleBounds (centre.x, centre.y, f));
        // Filled through a clip of the same disc, as the face's other layers are.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (faceDisc);
        g.setColour (colours::white.withAlpha (0.05f));
        g.fillPath (faceDisc);
    }
}
} // namespace cv
