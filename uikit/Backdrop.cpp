/*
 * Plans and caches the backdrop picture. planBackdrop works out a centred cover crop and how many
 * halvings the resampler will take. BackdropCache decodes each named source once into a map and
 * serves resized pictures from a bounded ResampledPictures store. backdropImage reaches one shared
 * cache instance. On a size miss, get() fetches or decodes the source, crops it by the plan and
 * resamples it.
 */
#include "Backdrop.h"

#include "ImageResampling.h"
#include "Resources.h"

#include <cmath>

namespace cv
{
BackdropPlan planBackdrop (int width, int height, int sourceWidth, int sourceHeight)
{
    BackdropPlan plan;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return plan;

    // Cover scale: the larger ratio makes the crop fill both target sides. E.g. target 800x600
    // from 1600x900 gives f = max(0.5, 0.667) = 0.667, so the crop is 1200x900 at x 200, y 0.
    const float f = juce::jmax ((float) width / (float) sourceWidth, (float) height / (float) sourceHeight);
    const int cropWidth = (int) std::nearbyint ((float) width / f);
    const int cropHeight = (int) std::nearbyint ((float) height / f);
    plan.crop = { (sourceWidth - cropWidth) / 2, (sourceHeight - cropHeight) / 2, cropWidth, cropHeight };
    plan.halvedWidths = halvingWidths (cropWidth, width);

    // Replays the halvings on the crop size; any mismatch with the target means a last resize is
    // still needed.
    int w = cropWidth, h = cropHeight;
    for (int i = 0; i < plan.halvedWidths.size(); ++i)
    {
        w /= 2;
        h /= 2;
    }
    plan.finalResize = w != width || h != height;
    return plan;
}

BackdropCache::BackdropCache (Lookup lookupToUse) : lookup (std::move (lookupToUse)) {}

BackdropCache::BackdropCache()
    : BackdropCache ([] (const char* name, int& size) { return findEmbeddedResource (name, size); })
{
}

const juce::Image& BackdropCache::source (const juce::String& name)
{
    auto found = sources.find (name);
    if (found != sources.end())
        return found->second;

    // Decoded once; a failure is remembered, never retried.
    int size = 0;
    const char* bytes = lookup != nullptr ? lookup (name.toRawUTF8(), size) : nullptr;
    ++decodeCount;
    // A resource shorter than 5 bytes is not decoded and is cached as a null image.
    auto image = bytes != nullptr && size >= 5 ? decodeImage (bytes, (size_t) size) : juce::Image();
    return sources.emplace (name, image).first->second;
}

const juce::Image& BackdropCache::get (const juce::String& name, int width, int height)
{
    return pictures.get (name, width, height, [&] {
        const auto& src = source (name);
        if (! src.isValid() || width <= 0 || height <= 0)
            return juce::Image();
        const auto plan = planBackdrop (width, height, src.getWidth(), src.getHeight());
        ++resampleCount;
        // The crop shares the decoded pixels; only the resampled copies cost memory.
        return resampleSmoothly (src.getClippedImage (plan.crop), width, height);
    });
}

juce::Image backdropImage (int width, int height)
{
    // Message thread only, like every holder of the cache.
    const juce::SharedResourcePointer<BackdropCache> module;
    return module->get (backdropResourceName, width, height);
}
} // namespace cv
