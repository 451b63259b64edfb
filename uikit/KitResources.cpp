#include "KitResources.h"

#include "Backdrop.h"
#include "Fonts.h"
#include "LayerCache.h"

namespace cv
{
KitResources::KitResources() = default;
KitResources::~KitResources() = default;

LayerCache& KitResources::layers() const noexcept { return layerCache.get(); }
BackdropCache& KitResources::backdrop() const noexcept { return backdropCache.get(); }

int KitResources::holders()
{
    // The three objects are always held together, so one count tells for all of them.
    const juce::SharedResourcePointer<LayerCache> probe;
    return probe.getReferenceCount() - 1;
}
} // namespace cv
