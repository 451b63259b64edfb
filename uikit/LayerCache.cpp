#include "LayerCache.h"

#include "DeviceBlit.h"

#include <cmath>
#include <cstring>

namespace cv
{
size_t LayerCache::Target::hash() const noexcept
{
    juce::uint32 scaleBits;
    std::memcpy (&scaleBits, &scale, sizeof scaleBits);
    size_t h = key.hash();
    for (const juce::uint64 v : { (juce::uint64) scaleBits, (juce::uint64) (juce::uint32) phase.x, (juce::uint64) (juce::uint32) phase.y,
                                  (juce::uint64) (juce::uint32) pixels.getWidth(), (juce::uint64) (juce::uint32) pixels.getHeight() })
        h ^= (size_t) (v + 0x9e3779b97f4a7c15ull + ((juce::uint64) h << 6) + ((juce::uint64) h >> 2));
    return h;
}

bool LayerCache::Target::sameLayer (const Target& other) const noexcept
{
    return scale == other.scale && phase == other.phase && pixels.getWidth() == other.pixels.getWidth()
           && pixels.getHeight() == other.pixels.getHeight() && key == other.key;
}

LayerCache::Target LayerCache::locate (const DevicePlacement& placement, juce::Rectangle<float> area, const LayerKey& key)
{
    Target target { key, placement.scale, {}, {} };

    const float left = placement.scale * area.getX() + placement.offset.x;
    const float top = placement.scale * area.getY() + placement.offset.y;
    const float right = placement.scale * area.getRight() + placement.offset.x;
    const float bottom = placement.scale * area.getBottom() + placement.offset.y;
    if (! (right > left && bottom > top) || ! std::isfinite (left + top + right + bottom))
        return target;

    auto origin = [] (float edge, int& phase) {
        auto whole = std::floor (edge);
        phase = (int) std::lround ((edge - whole) * 256.0f);
        if (phase == 256)
            phase = 0, whole += 1.0f;
        return (int) whole;
    };
    const int x = origin (left, target.phase.x);
    int y = origin (top, target.phase.y);
    // JUCE puts a glyph on a whole row with round-half-even: a layer of glyphs that starts on an
    // even row rounds a glyph halfway between two rows the way a direct drawing does.
    if (key.holdsGlyphs())
        y &= ~1;
    target.pixels = { x, y, juce::jmax (1, (int) std::ceil (right) - x), juce::jmax (1, (int) std::ceil (bottom) - y) };
    return target;
}

const juce::Image* LayerCache::find (const Target& target)
{
    const auto [first, last] = index.equal_range (target.hash());
    for (auto i = first; i != last; ++i)
        if (i->second->target.sameLayer (target))
        {
            entries.splice (entries.begin(), entries, i->second);
            return &i->second->image;
        }
    return nullptr;
}

void LayerCache::dropOldest()
{
    const auto oldest = std::prev (entries.end());
    const auto [first, last] = index.equal_range (oldest->hash);
    for (auto i = first; i != last; ++i)
        if (i->second == oldest)
        {
            index.erase (i);
            break;
        }
    byteCount -= pictureBytes (oldest->image.getBounds());
    entries.erase (oldest);
}

const juce::Image& LayerCache::store (Target target, juce::Image image)
{
    ++missCount;
    const size_t imageBytes = pictureBytes (image.getBounds());
    while (! entries.empty() && ((int) entries.size() >= maxEntries || byteCount + imageBytes > maxBytes))
        dropOldest();
    byteCount += imageBytes;
    const auto hash = target.hash();
    entries.push_front ({ std::move (target), hash, std::move (image) });
    index.emplace (hash, entries.begin());
    return entries.front().image;
}

void LayerCache::blit (juce::Graphics& g, const DevicePlacement& placement, const juce::Image& image, juce::Point<int> at)
{
    // Back from device pixels to the context's logical ones; the renderer sees a whole-pixel
    // translation and copies the picture straight across. Low quality makes it round away the
    // float error of the round trip instead of resampling.
    const auto toLogical = juce::AffineTransform::translation (at.toFloat() - placement.offset).scaled (1.0f / placement.scale);
    juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setColour (juce::Colours::black);
    if (! blitToDevice (g, image, toLogical))
        g.drawImageTransformed (image, toLogical);
}

void LayerCache::clear()
{
    entries.clear();
    index.clear();
    byteCount = 0;
}

LayerCache& LayerCache::passThrough()
{
    // It never holds a picture, so it can live with the program's statics.
    static LayerCache cache = [] {
        LayerCache c;
        c.keepsLayers = false;
        return c;
    }();
    return cache;
}
} // namespace cv
