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

#include <iterator>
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

// The kit's picture caches: how a picture is asked for and how often its cache resampled.
struct PictureCase
{
    const char* name;
    juce::Image (*picture)();
    int (*resamples) (const cv::KitResources&);
};

const PictureCase pictureCases[] = {
    { "backdrop", [] { return cv::backdropImage (64, 48); }, [] (const cv::KitResources& kit) { return kit.backdrop().resamples(); } },
    { "knob body", [] { return cv::knobBodyImage (120); }, [] (const cv::KitResources& kit) { return kit.knobBodies().resamples(); } },
};
} // namespace

TEST (KitResources, ObjectsLiveWhileHeldAndGoWithTheLastHolder)
{
    ASSERT_EQ (cv::KitResources::holders(), 0) << "something outside this test still holds the kit";

    juce::Image pictures[std::size (pictureCases)];
    juce::Typeface::Ptr face;
    int faceUsersWhileHeld = 0;
    {
        auto first = std::make_unique<cv::KitResources>();
        const cv::KitResources second;
        EXPECT_EQ (cv::KitResources::holders(), 2);
        EXPECT_EQ (&first->layers(), &second.layers());
        EXPECT_EQ (&first->backdrop(), &second.backdrop());
        EXPECT_EQ (&first->knobBodies(), &second.knobBodies());
        EXPECT_EQ (&cv::layerCache(), &second.layers());

        paintCap();
        const auto layers = second.layers().size();
        EXPECT_GT (layers, 0u);
        // The knob cap above already made its 60 px picture.
        const int capResamples = second.knobBodies().resamples();
        EXPECT_EQ (capResamples, 1);
        for (size_t i = 0; i < std::size (pictureCases); ++i)
        {
            const auto& c = pictureCases[i];
            SCOPED_TRACE (c.name);
            const int before = c.resamples (second);
            pictures[i] = c.picture();
            ASSERT_TRUE (pictures[i].isValid());
            EXPECT_EQ (pictures[i].getPixelData(), c.picture().getPixelData());
            EXPECT_EQ (c.resamples (second), before + 1);
        }
        face = cv::textTypeface();
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face, cv::textTypeface());
        faceUsersWhileHeld = face->getReferenceCount();

        // One holder gone, one left: nothing is made again.
        first.reset();
        EXPECT_EQ (cv::KitResources::holders(), 1);
        paintCap();
        EXPECT_EQ (second.layers().size(), layers);
        EXPECT_EQ (second.knobBodies().resamples(), capResamples + 1);
        for (size_t i = 0; i < std::size (pictureCases); ++i)
        {
            const auto& c = pictureCases[i];
            SCOPED_TRACE (c.name);
            const int before = c.resamples (second);
            EXPECT_EQ (pictures[i].getPixelData(), c.picture().getPixelData());
            EXPECT_EQ (c.resamples (second), before);
        }
        EXPECT_EQ (second.backdrop().resamples(), 1);
        EXPECT_EQ (face, cv::textTypeface());
    }
    EXPECT_EQ (cv::KitResources::holders(), 0);
    // The caches' copies of the pictures and the faces' hold on the typeface went with the last holder.
    for (size_t i = 0; i < std::size (pictureCases); ++i)
        EXPECT_EQ (pictures[i].getReferenceCount(), 1) << pictureCases[i].name;
    EXPECT_EQ (face->getReferenceCount(), faceUsersWhileHeld - 1);

    // Unheld, the accessors stay correct and keep nothing.
    EXPECT_EQ (&cv::layerCache(), &cv::LayerCache::passThrough());
    paintCap();
    EXPECT_EQ (cv::LayerCache::passThrough().size(), 0u);
    for (size_t i = 0; i < std::size (pictureCases); ++i)
    {
        const auto& c = pictureCases[i];
        SCOPED_TRACE (c.name);
        const auto a = c.picture(), b = c.picture();
        ASSERT_TRUE (a.isValid() && b.isValid());
        EXPECT_NE (a.getPixelData(), b.getPixelData());
        EXPECT_EQ (a.getReferenceCount(), 1);
        EXPECT_EQ (a.getPixelAt (20, 20), b.getPixelAt (20, 20));
        // The same pixels as the held cache gave.
        EXPECT_EQ (a.getPixelAt (a.getWidth() / 2, a.getHeight() / 2), pictures[i].getPixelAt (a.getWidth() / 2, a.getHeight() / 2));
    }
    const auto unheldFace = cv::textTypeface();
    ASSERT_NE (unheldFace, nullptr);
    EXPECT_NE (unheldFace, face);
    EXPECT_EQ (unheldFace->getName(), face->getName());
    EXPECT_EQ (unheldFace->getReferenceCount(), 1);

    // A new holder starts afresh.
    const cv::KitResources again;
    EXPECT_EQ (again.layers().size(), 0u);
    for (const auto& c : pictureCases)
        EXPECT_EQ (c.resamples (again), 0) << c.name;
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
