/*
 * Gives the knob-body picture at any clamped size through a size-keyed store. On a miss,
 * KnobBodyCache::get decodes the small or large embedded picture on first use and resamples it
 * smoothly, or calls renderKnobBody when the picture will not decode. planKnobBody makes the same
 * source choice and halving steps from widths alone, without pixels. knobBodyImage reaches the
 * cache through a SharedResourcePointer, so the cache lasts only while something holds it.
 */
#include "KnobBody.h"

#include "Colours.h"
#include "DrevaneAssets.h"
#include "ImageResampling.h"

#include <cmath>

namespace cv
{
namespace
{
// Sizes up to this many pixels come from the small picture when it decoded; larger sizes come from
// the large one.
constexpr int smallSourceLimit = 96;
} // namespace

juce::Rectangle<float> circleBounds (float cx, float cy, float radius)
{
    return { cx - radius, cy - radius, 2 * radius, 2 * radius };
}

void strokeCircle (juce::Graphics& g, float cx, float cy, float radius, float thickness)
{
    juce::Path p;
    p.addEllipse (circleBounds (cx, cy, radius));
    g.strokePath (p, juce::PathStrokeType (thickness));
}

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

    // Example: size 40 from a 128-wide small picture halves once, to 64, which is not 40, so
    // finalResize is true. With no halving, the source width itself is compared with n.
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
    // bytes is cleared after the first decode, so a failed decode is never retried and the null
    // image stays.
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
    // resampleCount rises each time the store calls this lambda.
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

    // r is the body radius, 37.5% of the side, and f is the face radius, 92% of r; for n = 64: c =
    // 32, r = 24, f = 22.08.
    const float c = (float) n / 2.0f, r = 0.375f * (float) n, f = 0.92f * r;

    // Four faint discs, the largest and lowest drawn first, each moved 0.07 r lower and made 3.5%
    // larger per step. Their 7% alphas overlap into a soft drop shadow.
    for (int i = 4; i >= 1; --i)
    {
        g.setColour (juce::Colour (0xff2a1c12).withAlpha (0.07f));
        g.fillEllipse (circleBounds (c, c + 0.07f * r * (float) i, r * (1.0f + 0.035f * (float) i)));
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4a4f), c, c - r, juce::Colour (0xff131417), c, c + r, false));
    g.fillEllipse (circleBounds (c, c, r));

    g.setGradientFill (juce::ColourGradient (colours::white.withAlpha (0.28f), c, c - r, colours::white.withAlpha (0.0f), c, c, false));
    strokeCircle (g, c, c, r - 0.03f * r, 0.05f * r);

    g.setColour (colours::black.withAlpha (0.22f));
    g.fillEllipse (circleBounds (c, c + 0.03f * r, f + 0.025f * r));

    juce::ColourGradient face (colours::slate, c - 0.35f * f, c - 0.45f * f, colours::deep, c + 0.6f * f, c + 0.9f * f, true);
    face.addColour (0.55, juce::Colour (0xff1c1d21));
    g.setGradientFill (face);
    g.fillEllipse (circleBounds (c, c, f));

    g.setColour (juce::Colour (0xff8e7e71).withAlpha (0.55f));
    strokeCircle (g, c, c, f - 0.008f * r, juce::jmax (0.016f * r, 1.0f));
    return image;
}

} // namespace cv
