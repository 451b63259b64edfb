#include "KitResources.h"

#include "Backdrop.h"
#include "Fonts.h"
#include "KnobCap.h"
#include "LayerCache.h"

#include <atomic>

namespace cv
{
namespace
{
// Changed on the message thread only, where holders are made and released.
std::atomic<int> liveHolders { 0 };
std::atomic<LayerCache*> heldLayerCache { nullptr };
} // namespace

KitResources::KitResources()
{
    if (liveHolders++ == 0)
        heldLayerCache = &layerHold.get();
}

KitResources::~KitResources()
{
    if (--liveHolders == 0)
        heldLayerCache = nullptr;
}

LayerCache& KitResources::layers() const noexcept { return layerHold.get(); }
BackdropCache& KitResources::backdrop() const noexcept { return backdropHold.get(); }
KnobBodyCache& KitResources::knobBodies() const noexcept { return knobBodyHold.get(); }

int KitResources::holders() noexcept
{
    return liveHolders;
}

LayerCache* KitResources::heldLayers() noexcept
{
    return heldLayerCache;
}

LayerCache& layerCache()
{
    // Message thread only, like every holder: no holder can go between the check and the
    // caller's use of the cache, and with none held nothing is made.
    auto* held = KitResources::heldLayers();
    return held != nullptr ? *held : LayerCache::passThrough();
}
} // namespace cv
