// The kit's caches and typefaces across editors: two open editors share one set, closing either
// first leaves the other painting from it, and the last one to close frees it. Run under ASan,
// a component reaching a freed cache shows up here.
#include "EditorTestSupport.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "PixelProbe.h"

using namespace drevane::test;

namespace
{
juce::Image snapshot (juce::Component& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}
} // namespace

TEST (KitResourcesInEditors, SharedByOpenEditorsAndFreedWithTheLastInEitherOrder)
{
    EditorHome home;
    sablewake::SablewakeProcessor processorA, processorB;
    ASSERT_EQ (cv::KitResources::holders(), 0);

    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "first closed first" : "second closed first");
        std::unique_ptr<juce::AudioProcessorEditor> a (processorA.createEditor()), b (processorB.createEditor());
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        EXPECT_GE (cv::KitResources::holders(), 2);
        auto* shared = &cv::layerCache();
        EXPECT_NE (shared, &cv::LayerCache::passThrough());

        const auto pictureA = snapshot (*a), pictureB = snapshot (*b);
        const auto layers = shared->size();
        EXPECT_GT (layers, 0u);

        (firstClosesFirst ? a : b).reset();
        auto& left = firstClosesFirst ? b : a;
        EXPECT_GT (cv::KitResources::holders(), 0);
        EXPECT_EQ (&cv::layerCache(), shared);
        const int misses = shared->misses();
        const auto again = snapshot (*left);
        EXPECT_EQ (shared->misses(), misses) << "the survivor found its layers in the shared cache";
        EXPECT_EQ (shared->size(), layers);
        const auto& before = left == a ? pictureA : pictureB;
        EXPECT_EQ (again.getBounds(), before.getBounds());
        EXPECT_EQ (maxDifference (again, before), 0);

        left.reset();
        EXPECT_EQ (cv::KitResources::holders(), 0);
        EXPECT_EQ (&cv::layerCache(), &cv::LayerCache::passThrough());
    }
}
