#include "KnobCap.h"

#include "Colours.h"
#include "DrevaneAssets.h"
#include "ImageResampling.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "Painting.h"

#include <cmath>

namespace cv
{
namespace
{
constexpr int smallSourceLimit = 96;

juce::Rectangle<float> circle (float cx, float cy, float radius)
{
    return { cx - radius, cy - radius, 2 * radius, 2 * radius };
}

void strokeCircle (juce::Graphics& g, float cx, float cy, float radius, float thickness)
{
    juce::Path p;
    p.addEllipse (circle (cx, cy, radius));
    g.strokePath (p, juce::PathStrokeType (thickness));
}
} // namespace

KnobBodyPlan planKnobBody (int pixelSize, int smallWidth, int largeWidth)
{
    KnobBodyPlan plan;
    plan.pixelSize = juce::jlimit (KnobBodyCache::minSize, KnobBodyCache::maxSize, pixelSize);
    const int n = plan.pixelSize;

    int width = 0;
    if (n <= smallSourceLimit && smallWidth > 0)
        plan.source = KnobBodyPlan::Source::small, width = smallWidth;
    else if (largeWidth > 0)
        plan.source = KnobBodyPlan::Source::large, width = largeWidth;
    else
        return plan;

    plan.halvedWidths = halvingWidths (width, n);
    const int last = plan.halvedWidths.isEmpty() ? width : plan.halvedWidths.getLast();
    plan.finalResize = last != n;
    return plan;
}

KnobBodyCache::KnobBodyCache (juce::Image smallPicture, juce::Image largePicture)
    : small { std::move (smallPicture) }, large { std::move (largePicture) }
{
}

KnobBodyCache::KnobBodyCache()
    : small { {}, DrevaneAssets::knobbodysmall_png, (size_t) DrevaneAssets::knobbodysmall_pngSize },
      large { {}, DrevaneAssets::knobbody_png, (size_t) DrevaneAssets::knobbody_pngSize }
{
}

const juce::Image& KnobBodyCache::Picture::get()
{
    if (bytes != nullptr)
    {
        image = decodeImage (bytes, byteCount);
        bytes = nullptr;
    }
    return image;
}

const juce::Image& KnobBodyCache::get (int pixelSize)
{
    const int n = juce::jlimit (minSize, maxSize, pixelSize);
    return pictures.get (pictureName, n, n, [&] {
        ++resampleCount;
        // Without a holder the cache lives for one call, so only the picture it needs is decoded.
        const auto& source = n <= smallSourceLimit && small.get().isValid() ? small.get() : large.get();
        return source.isValid() ? resampleSmoothly (source, n, n) : renderKnobBody (n);
    });
}

juce::Image knobBodyImage (int pixelSize)
{
    // Message thread only, like every holder of the cache.
    const juce::SharedResourcePointer<KnobBodyCache> module;
    return module->get (pixelSize);
}

juce::Image renderKnobBody (int pixelSize)
{
    const int n = juce::jmax (1, pixelSize);
    juce::Image image (juce::Image::ARGB, n, n, true);
    juce::Graphics g (image);

    const float c = (float) n / 2.0f, r = 0.375f * (float) n, f = 0.92f * r;

    for (int i = 4; i >= 1; --i)
    {
        g.setColour (juce::Colour (0xff2a1c12).withAlpha (0.07f));
        g.fillEllipse (circle (c, c + 0.07f * r * (float) i, r * (1.0f + 0.035f * (float) i)));
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4a4f), c, c - r, juce::Colour (0xff131417), c, c + r, false));
    g.fillEllipse (circle (c, c, r));

    g.setGradientFill (juce::ColourGradient (colours::white.withAlpha (0.28f), c, c - r, colours::white.withAlpha (0.0f), c, c, false));
    strokeCircle (g, c, c, r - 0.03f * r, 0.05f * r);

    g.setColour (colours::black.withAlpha (0.22f));
    g.fillEllipse (circle (c, c + 0.03f * r, f + 0.025f * r));

    juce::ColourGradient face (colours::slate, c - 0.35f * f, c - 0.45f * f, colours::deep, c + 0.6f * f, c + 0.9f * f, true);
    face.addColour (0.55, juce::Colour (0xff1c1d21));
    g.setGradientFill (face);
    g.fillEllipse (circle (c, c, f));

    g.setColour (juce::Colour (0xff8e7e71).withAlpha (0.55f));
    strokeCircle (g, c, c, f - 0.008f * r, juce::jmax (0.016f * r, 1.0f));
    return image;
}

void paintKnobCap (juce::Graphics& g, juce::Point<float> centre, float u)
{
    const float cx = centre.x, cy = centre.y;
    const float r = 22.5f * u, f = 20.7f * u;
    const bool small = r < 13.0f;

    const float side = 60.0f * u;
    const int pixels = (int) std::nearbyint (side * physicalScale (g));
    const auto picture = knobBodyImage (pixels);

    g.setColour (colours::black.withAlpha ((juce::uint8) 166));
    g.fillEllipse (circle (cx, cy + 1.3f * u, r + 0.9f * u));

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
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path faceDisc;
        faceDisc.addEllipse (circle (cx, cy, f));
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

    if (hoverGlow)
    {
        const float f = 20.7f * u;
        juce::Path faceDisc;
        faceDisc.addEllipse (circle (centre.x, centre.y, f));
        // Filled through a clip of the same disc, as the face's other layers are.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (faceDisc);
        g.setColour (colours::white.withAlpha (0.05f));
        g.fillPath (faceDisc);
    }
}
} // namespace cv
