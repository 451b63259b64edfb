#pragma once
// A hold on the kit's module-wide objects: the layer cache, the backdrop cache, the knob-body
// cache and the embedded typefaces. Each object is made with its first holder and freed with its
// last (juce::SharedResourcePointer), so the last editor to close frees them, long before JUCE's
// own shutdown and its leak checks. Every kit look-and-feel holds one, which covers an editor's
// components for as long as they exist; tests and benchmarks that use the caches without a
// look-and-feel hold one themselves. Without any holder the accessors stay correct but keep
// nothing: cv::layerCache() draws layers straight, cv::backdropImage(), cv::knobBodyImage() and
// the typefaces are made for that one call. Made, used and released on the message thread.
#include <juce_core/juce_core.h>

namespace cv
{
class LayerCache;
class BackdropCache;
class KnobBodyCache;
class EmbeddedTypefaces;

class KitResources
{
public:
    KitResources();
    ~KitResources();

    LayerCache& layers() const noexcept;
    BackdropCache& backdrop() const noexcept;
    KnobBodyCache& knobBodies() const noexcept;

    // How many holds are alive in the module now; at 0 the module keeps none of the objects.
    static int holders() noexcept;

    // The module's layer cache while any holder lives, else null; painting asks for it many
    // times a frame, so this is a plain read.
    static LayerCache* heldLayers() noexcept;

private:
    struct ModuleLayers;

    juce::SharedResourcePointer<ModuleLayers> layerHold;
    juce::SharedResourcePointer<BackdropCache> backdropHold;
    juce::SharedResourcePointer<KnobBodyCache> knobBodyHold;
    juce::SharedResourcePointer<EmbeddedTypefaces> typefaceHold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitResources)
};

// The module's layer cache while a KitResources holds it, LayerCache::passThrough() otherwise.
LayerCache& layerCache();
} // namespace cv
