#include "KitResources.h"

#include "Backdrop.h"
#include "Fonts.h"
#include "KnobBody.h"
#include "LayerCache.h"

#include <atomic>

namespace cv
{
// The module's layer cache, made with the first holder and freed with the last; while it lives
// its address is published for painting. Made and freed on the message thread.
struct KitResources::ModuleLayers
{
    ModuleLayers() { published = &cache; }
    ~ModuleLayers() { published = nullptr; }

    LayerCache cache;
    static inline std::atomic<LayerCache*> published { nullptr };
};

KitResources::KitResources() = default;
KitResources::~KitResources() = default;

LayerCache& KitResources::layers() const noexcept { return layerHold->cache; }
BackdropCache& KitResources::backdrop() const noexcept { return backdropHold.get(); }
KnobBodyCache& KitResources::knobBodies() const noexcept { return knobBodyHold.get(); }

int KitResources::holders() noexcept
{
    // With none held there is nothing to count, and nothing may be made by looking.
    if (ModuleLayers::published == nullptr)
        return 0;
    const juce::SharedResourcePointer<ModuleLayers> look;
    return look.getReferenceCount() - 1;
}

LayerCache* KitResources::heldLayers() noexcept
{
    return ModuleLayers::published;
}

LayerCache& layerCache()
{
    // Message thread only, like every holder: no holder can go between the check and the
    // caller's use of the cache, and with none held nothing is made.
    auto* held = KitResources::heldLayers();
    return held != nullptr ? *held : LayerCache::passThrough();
}
} // namespace cv
