#include "LayerCache.h"

#include "DeviceBlit.h"
#include "KitResources.h"

#include <cmath>

namespace cv
{
namespace
{
// JUCE keeps a context's transform inside its software renderer's saved state, out of
// reach of the public interface. A pointer to the protected member, taken in a derived
// class's scope, reads it without touching anything.
struct RendererAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    static auto stackMember() noexcept { return &RendererAccess::stack; }
};
} // namespace

std::optional<DevicePlacement> devicePlacement (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return std::nullopt;
    const auto& transform = (renderer->*RendererAccess::stackMember())->transform;
    const auto t = transform.getTransform();
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 != t.mat11 || ! (t.mat00 > 0.0f))
        return std::nullopt;
    return DevicePlacement { t.mat00, { t.mat02, t.mat12 } };
}

LayerCache::Target LayerCache::locate (const DevicePlacement& placement, juce::Rectangle<float> area, const LayerKey& key)
{
    Target target;
    target.key = key;
    target.scale = placement.scale;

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
    const int x = origin (left, target.phase.x), y = origin (top, target.phase.y);
    target.pixels = { x, y, juce::jmax (1, (int) std::ceil (right) - x), juce::jmax (1, (int) std::ceil (bottom) - y) };
    return target;
}

LayerCache::Entry* LayerCache::find (const Target& target)
{
    for (auto& e : entries)
        if (e.target.key == target.key && e.target.scale == target.scale && e.target.phase == target.phase
            && e.target.pixels.getWidth() == target.pixels.getWidth() && e.target.pixels.getHeight() == target.pixels.getHeight())
        {
            e.lastUse = ++clock;
            return &e;
        }
    return nullptr;
}

const juce::Image& LayerCache::store (Target target, juce::Image image)
{
    ++missCount;
    const size_t imageBytes = pictureBytes (image.getBounds());
    while (! entries.empty() && ((int) entries.size() >= maxEntries || byteCount + imageBytes > maxBytes))
    {
        auto oldest = std::min_element (entries.begin(), entries.end(),
                                        [] (const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        byteCount -= pictureBytes (oldest->image.getBounds());
        entries.erase (oldest);
    }
    byteCount += imageBytes;
    entries.push_back ({ std::move (target), std::move (image), ++clock });
    return entries.back().image;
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

LayerCache& layerCache()
{
    // Message thread only, like every holder: no holder can go between the check and the
    // caller's use of the cache, and with none held nothing is made.
    auto* held = KitResources::heldLayers();
    return held != nullptr ? *held : LayerCache::passThrough();
}
} // namespace cv
