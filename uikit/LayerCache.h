#pragma once
// Small static layers of the kit's surfaces, knobs, button faces and labels, drawn once into
// images at the device's pixel size and copied on later frames. An entry is found by its typed
// key plus the device's pixel scale, its size in device pixels and the sub-pixel phase of the
// layer on the device, so a copied layer lands on exactly the pixels a direct drawing would
// cover. The module keeps one cache while a KitResources holds it (cv::layerCache()), at most
// maxEntries layers and maxBytes of pixels, least recently used entry out first; a layer larger
// than that is drawn straight every time. A layer's painter never draws through the cache
// itself, and while a component's static picture is drawn (StaticPicture) layers are drawn
// straight into it, so no cache fills another. Message thread only; it takes no lock.
#include "LayerKey.h"
#include "SoftwareRendererAccess.h"

#include <list>
#include <unordered_map>

namespace cv
{
class LayerCache
{
public:
    static constexpr int maxEntries = 256;
    static constexpr size_t maxBytes = (size_t) 48 << 20;

    // Draws the layer that covers area (logical coordinates, with room for everything the
    // painter may touch). On a miss, paint (juce::Graphics&) draws it in the caller's logical
    // coordinates into a fresh picture. Where the context's placement on its device is unknown,
    // or a static picture is being drawn, the painter draws straight into the context.
    template <typename Paint>
    void draw (juce::Graphics& g, juce::Rectangle<float> area, const LayerKey& key, Paint&& paint)
    {
        // A painter that draws through the cache would fill one layer inside another.
        jassert (! filling);
        const auto placement = devicePlacement (g);
        if (! placement || ! keepsLayers || straightDrawing > 0 || filling)
        {
            paint (g);
            return;
        }
        Target target = locate (*placement, area, key);
        if (target.pixels.isEmpty())
            return;
        if (auto* image = find (target))
        {
            blit (g, *placement, *image, target.pixels.getPosition());
            return;
        }
        if (pictureBytes (target.pixels) > maxBytes)
        {
            ++missCount; // too big to keep: drawn straight every time
            paint (g);
            return;
        }
        juce::Image image (juce::Image::ARGB, target.pixels.getWidth(), target.pixels.getHeight(), true);
        {
            const juce::ScopedValueSetter<bool> fillingNow (filling, true);
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (placement->scale)
                                 .translated (placement->offset - target.pixels.getPosition().toFloat()));
            paint (ig);
        }
        const auto at = target.pixels.getPosition();
        blit (g, *placement, store (std::move (target), std::move (image)), at);
    }

    // While one lives, every layer is drawn straight: a picture of its own that holds the
    // layers of a component keeps nothing in the cache.
    class StraightDrawing
    {
    public:
        explicit StraightDrawing (LayerCache& c) noexcept : cache (c) { ++cache.straightDrawing; }
        ~StraightDrawing() { --cache.straightDrawing; }

    private:
        LayerCache& cache;
        JUCE_DECLARE_NON_COPYABLE (StraightDrawing)
    };

    int misses() const noexcept { return missCount; }
    size_t size() const noexcept { return entries.size(); }
    size_t bytes() const noexcept { return byteCount; }
    void clear();

    // The cache that keeps nothing and lets every painter draw straight, for painting while
    // no KitResources holds the module's cache.
    static LayerCache& passThrough();

private:
    struct Target
    {
        LayerKey key;
        float scale = 1.0f;
        juce::Point<int> phase;          // in 1/256 of a device pixel
        juce::Rectangle<int> pixels;     // device pixels the layer covers

        size_t hash() const noexcept;
        bool sameLayer (const Target& other) const noexcept;
    };

    struct Entry
    {
        Target target;
        size_t hash = 0;
        juce::Image image;
    };
    using Entries = std::list<Entry>; // most recently used first

    static size_t pictureBytes (juce::Rectangle<int> pixels) noexcept
    {
        return (size_t) pixels.getWidth() * (size_t) pixels.getHeight() * 4;
    }
    static Target locate (const DevicePlacement& placement, juce::Rectangle<float> area, const LayerKey& key);
    const juce::Image* find (const Target& target);
    const juce::Image& store (Target target, juce::Image image);
    void dropOldest();
    static void blit (juce::Graphics& g, const DevicePlacement& placement, const juce::Image& image, juce::Point<int> at);

    Entries entries;
    std::unordered_multimap<size_t, Entries::iterator> index; // by the target's hash
    bool keepsLayers = true;
    bool filling = false;
    int straightDrawing = 0;
    size_t byteCount = 0;
    int missCount = 0;
};
} // namespace cv
