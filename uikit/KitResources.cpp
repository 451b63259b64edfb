#include "KitResources.h"

#include "Backdrop.h"
#include "Fonts.h"
#include "LayerCache.h"

#include <atomic>

namespace cv
{
namespace
{
std::atomic<int> liveHolders { 0 };
} // namespace

KitResources::KitResources() { ++liveHolders; }
KitResources::~KitResources() { --liveHolders; }

LayerCache& KitResources::layers() const noexcept { return layerHold.get(); }
BackdropCache& KitResources::backdrop() const noexcept { return backdropHold.get(); }

int KitResources::holders() noexcept
{
    return liveHolders;
}
} // namespace cv
