// The kit's module-wide objects: shared by every holder, freed with the last one, and with no
// holder the accessors keep nothing.
#include "KitResources.h"

#include "Backdrop.h"
#include "Fonts.h"
#include "KnobCap.h"
#include "LayerCache.h"
#include "LookAndFeel.h"
#include "Colours.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Paints a knob cap, whose static layer goes through the layer cache.
void paintCap()
{
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    cv::drawKnobBody (g, { 50.0f, 50.0f }, 1.0f, false);
}
} // namespace

TEST (KitResources, ObjectsLiveWhileHeldAndGoWithTheLastHolder)
{
    ASSERT_EQ (cv::KitResources::holders(), 0) << "something outside this test still holds the kit";

    juce::Image backdrop;
    juce::Typeface::Ptr face;
    int faceUsersWhileHeld = 0;
    {
        auto first = std::make_unique<cv::KitResources>();
        const cv::KitResources second;
        EXPECT_EQ (cv::KitResources::holders(), 2);
        EXPECT_EQ (&first->layers(), &second.layers());
        EXPECT_EQ (&first->backdrop(), &second.backdrop());
        EXPECT_EQ (&cv::layerCache(), &second.layers());

        paintCap();
        const auto layers = second.layers().size();
        EXPECT_GT (layers, 0u);
        backdrop = cv::backdropImage (64, 48);
        ASSERT_TRUE (backdrop.isValid());
        EXPECT_EQ (backdrop.getPixelData(), cv::backdropImage (64, 48).getPixelData());
        EXPECT_EQ (second.backdrop().resamples(), 1);
        face = cv::textTypeface();
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face, cv::textTypeface());
        faceUsersWhileHeld = face->getReferenceCount();

        // One holder gone, one left: nothing is made again.
        first.reset();
        EXPECT_EQ (cv::KitResources::holders(), 1);
        paintCap();
        EXPECT_EQ (second.layers().size(), layers);
        EXPECT_EQ (backdrop.getPixelData(), cv::backdropImage (64, 48).getPixelData());
        EXPECT_EQ (second.backdrop().resamples(), 1);
        EXPECT_EQ (face, cv::textTypeface());
    }
    EXPECT_EQ (cv::KitResources::holders(), 0);
    // The cache's copy of the picture and the faces' hold on the typeface went with the last holder.
    EXPECT_EQ (backdrop.getReferenceCount(), 1);
    EXPECT_EQ (face->getReferenceCount(), faceUsersWhileHeld - 1);

    // Unheld, the accessors stay correct and keep nothing.
    EXPECT_EQ (&cv::layerCache(), &cv::LayerCache::passThrough());
    paintCap();
    EXPECT_EQ (cv::LayerCache::passThrough().size(), 0u);
    const auto a = cv::backdropImage (64, 48), b = cv::backdropImage (64, 48);
    ASSERT_TRUE (a.isValid() && b.isValid());
    EXPECT_NE (a.getPixelData(), b.getPixelData());
    EXPECT_EQ (a.getReferenceCount(), 1);
    EXPECT_EQ (a.getPixelAt (20, 20), b.getPixelAt (20, 20));
    const auto unheldFace = cv::textTypeface();
    ASSERT_NE (unheldFace, nullptr);
    EXPECT_NE (unheldFace, face);
    EXPECT_EQ (unheldFace->getName(), face->getName());
    EXPECT_EQ (unheldFace->getReferenceCount(), 1);

    // A new holder starts afresh.
    const cv::KitResources again;
    EXPECT_EQ (again.layers().size(), 0u);
    EXPECT_EQ (again.backdrop().resamples(), 0);
    EXPECT_NE (cv::textTypeface(), face);
}

TEST (KitResources, EveryKitLookAndFeelHoldsThem)
{
    // Including the shared default look-and-feel that the first one installs.
    ASSERT_EQ (cv::KitResources::holders(), 0);
    {
        auto look = std::make_unique<cv::LookAndFeel> (cv::colours::copper);
        EXPECT_EQ (cv::KitResources::holders(), 2);
        const auto face = cv::textTypeface();
        EXPECT_EQ (face, cv::textTypeface());
        {
            const cv::LookAndFeel other (cv::colours::copper);
            EXPECT_EQ (cv::KitResources::holders(), 3);
        }
        paintCap();
        EXPECT_GT (cv::layerCache().size(), 0u);
        look.reset();
        EXPECT_EQ (cv::KitResources::holders(), 0);
    }
    EXPECT_EQ (&cv::layerCache(), &cv::LayerCache::passThrough());
}
