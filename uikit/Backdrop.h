#pragma once
// The editor's backdrop picture, cover-cropped and resampled to the pixel size of the area it
// fills. The module keeps one cache while a KitResources holds it: sources decoded once per
// resource, the last 25 sizes resampled. Message thread only; the cache takes no lock.
#include "ResampledPictures.h"

#include <functional>
#include <map>

namespace cv
{

// How a source of sourceWidth x sourceHeight becomes width x height: the centred crop with the
// target's proportions, the halvings, and whether a last resize is needed.
struct BackdropPlan
{
    juce::Rectangle<int> crop;
    juce::Array<int> halvedWidths;
    bool finalResize = false;
};

BackdropPlan planBackdrop (int width, int height, int sourceWidth, int sourceHeight);

class BackdropCache
{
public:
    using Lookup = std::function<const char* (const char* name, int& size)>;

    static constexpr int maxEntries = 25;

    // lookup finds a resource's bytes by identifier (the module's own, or a test's).
    explicit BackdropCache (Lookup lookup);
    // Over the module's embedded resources.
    BackdropCache();

    // The picture at exactly width x height, or a null image when there is no decodable
    // source or the size is empty. The reference is valid until the next call.
    const juce::Image& get (const juce::String& name, int width, int height);

    int decodes() const noexcept { return decodeCount; }
    int resamples() const noexcept { return resampleCount; }
    const std::vector<CachedImage>& entries() const noexcept { return pictures.entries(); }

private:
    const juce::Image& source (const juce::String& name);

    Lookup lookup;
    std::map<juce::String, juce::Image> sources;
    ResampledPictures pictures { maxEntries, maxEntries - 1 }; // the oldest size goes first
    int decodeCount = 0, resampleCount = 0;
};

// The embedded backdrop at width x height pixels (null image when it cannot be had), from the
// module's cache while a KitResources holds it, made for this call otherwise. The picture
// shares the cache's pixels: draw it, never write into it.
juce::Image backdropImage (int width, int height);

inline constexpr const char* backdropResourceName = "backdrop_jpg";
} // namespace cv
