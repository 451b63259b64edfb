#pragma once
// Static layers of the kit's surfaces and knobs, drawn once into images at the device's pixel
// size and blitted on later frames. An entry is keyed by what its painter reads (sizes, scale,
// angles, colours) plus the device's pixel scale and the sub-pixel phase of the layer on the
// device, so a blitted layer lands on exactly the pixels a direct drawing would cover. The
// module keeps one cache while a KitResources holds it, bounded in entries and in pixel
// memory, least recently used entry out first. Message thread only; it takes no lock.
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

namespace cv
{
// How a context's logical coordinates land on its device pixels: a uniform scale and an
// offset. Known only for JUCE's software renderer under a transform without rotation or shear.
struct DevicePlacement
{
    float scale = 1.0f;
    juce::Point<float> offset;
};

std::optional<DevicePlacement> devicePlacement (juce::Graphics& g);

// What a layer's painter depends on, apart from where the layer lands.
struct LayerKey
{
    enum class Kind { panel, screen, knobBase, knobCap, knobArc, knobPointer, buttonFace, text, knobValue };

    Kind kind = Kind::panel;
    std::array<float, 10> values {};
    juce::String text; // what a text layer shows, with its font's identity

    bool operator== (const LayerKey& other) const noexcept
    {
        return kind == other.kind && values == other.values && text == other.text;
    }
};

class LayerCache
{
public:
    static constexpr int maxEntries = 256;
    static constexpr size_t maxBytes = (size_t) 48 << 20;

    // Draws the layer that covers area (logical coordinates, with room for everything the
    // painter may touch). On a miss, paint (juce::Graphics&) draws it in the caller's logical
    // coordinates into a fresh picture. Where the context's placement on its device is unknown
    // the painter draws straight into it.
    template <typename Paint>
    void draw (juce::Graphics& g, juce::Rectangle<float> area, const LayerKey& key, Paint&& paint)
    {
        const auto placement = devicePlacement (g);
        if (! placement || ! keepsLayers)
        {
            paint (g);
            return;
        }
        Target target = locate (*placement, area, key);
        if (target.pixels.isEmpty())
            return;
        if (auto* entry = find (target))
        {
            blit (g, *placement, entry->image, target.pixels.getPosition());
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
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (placement->scale)
                                 .translated (placement->offset - target.pixels.getPosition().toFloat()));
            paint (ig);
        }
        const auto at = target.pixels.getPosition();
        blit (g, *placement, store (std::move (target), std::move (image)), at);
    }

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
    };

    struct Entry
    {
        Target target;
        juce::Image image;
        juce::uint64 lastUse = 0;
    };

    static size_t pictureBytes (juce::Rectangle<int> pixels) noexcept
    {
        return (size_t) pixels.getWidth() * (size_t) pixels.getHeight() * 4;
    }
    static Target locate (const DevicePlacement& placement, juce::Rectangle<float> area, const LayerKey& key);
    Entry* find (const Target& target);
    const juce::Image& store (Target target, juce::Image image);
    static void blit (juce::Graphics& g, const DevicePlacement& placement, const juce::Image& image, juce::Point<int> at);

    std::vector<Entry> entries;
    bool keepsLayers = true;
    size_t byteCount = 0;
    juce::uint64 clock = 0;
    int missCount = 0;
};

// The module's layer cache while a KitResources holds it, LayerCache::passThrough() otherwise.
LayerCache& layerCache();
} // namespace cv
