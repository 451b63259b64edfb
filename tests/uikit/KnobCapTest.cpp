/*
 * Tests the knob-cap pipeline: the plan that picks a source picture, a chain of halvings and an
 * optional last resize for a requested size; the cache that keeps one resampled picture per size;
 * the procedural fallback; and where the drawn cap lands. The plan gets the widths of the small
 * and large source pictures, with 0 where one did not decode, so the cache built from two images
 * follows the same choices the plan cases pin down.
 */
#include "KnobCap.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

using Source = cv::KnobBodyPlan::Source;

TEST (KnobCap, PlanPicksSourceHalvingsAndFinalResize)
{
    // Each row gives the request, the resulting size, the source, the widths after each halving
    // and whether a resize to the exact size follows. As the rows show, 5 becomes 8 and 2000
    // becomes 1024, sizes up to 96 use the small source and 97 on the large, and halving goes on
    // while the half is still no smaller than the target: 60 from 256 goes 128, 64 and then
    // resizes to 60, while 8 lands exactly on 8 and needs no resize.
    const struct { int request, n; Source source; juce::Array<int> halved; bool resize; } cases[] = {
        { 60, 60, Source::small, { 128, 64 }, true },
        { 96, 96, Source::small, { 128 }, true },
        { 97, 97, Source::large, { 256, 128 }, true },
        { 8, 8, Source::small, { 128, 64, 32, 16, 8 }, false },
        { 5, 8, Source::small, { 128, 64, 32, 16, 8 }, false },
        { 2000, 1024, Source::large, {}, true },
        { 512, 512, Source::large, {}, false },
        { 256, 256, Source::large, { 256 }, false },
    };
    for (const auto& c : cases)
    {
        // 256 and 512 are the widths of the small and large source pictures.
        const auto plan = cv::planKnobBody (c.request, 256, 512);
        EXPECT_EQ (plan.pixelSize, c.n) << c.request;
        EXPECT_EQ (plan.source, c.source) << c.request;
        EXPECT_EQ (plan.halvedWidths, c.halved) << c.request;
        EXPECT_EQ (plan.finalResize, c.resize) << c.request;
    }

    // A small picture that did not decode falls back to the large one; neither gives the
    // procedural picture.
    EXPECT_EQ (cv::planKnobBody (60, 0, 512).source, Source::large);
    // With no small picture, the large one is halved three times down to 64 before the resize to
    // 60.
    EXPECT_EQ (cv::planKnobBody (60, 0, 512).halvedWidths, (juce::Array<int> { 256, 128, 64 }));
    // With both widths 0 there is no source at all and the plan names the procedural picture.
    EXPECT_EQ (cv::planKnobBody (60, 0, 0).source, Source::procedural);
}

TEST (KnobCap, CacheResamplesOncePerSizeAndEmptiesPastFortyEight)
{
    // Blank images with the same widths as the plan cases, so the cache follows those plans.
    juce::Image small (juce::Image::ARGB, 256, 256, true), large (juce::Image::ARGB, 512, 512, true);
    cv::KnobBodyCache cache (small, large);

    const auto& first = cache.get (60);
    EXPECT_EQ (first.getWidth(), 60);
    const auto* pixels = first.getPixelData();
    // The same size returns the same pixel data, so it was resampled only once.
    EXPECT_EQ (cache.get (60).getPixelData(), pixels);
    EXPECT_EQ (cache.get (5).getWidth(), 8);
    EXPECT_EQ (cache.get (2000).getWidth(), 1024);
    // Requests of 5 and 2000 are clamped as in the plan; with 60 that makes three distinct sizes
    // and three resamples.
    EXPECT_EQ (cache.resamples(), 3);

    cv::KnobBodyCache fresh (small, large);
    for (int i = 0; i < 49; ++i)
        fresh.get (10 + i);
    EXPECT_EQ ((int) fresh.size(), 49);
    fresh.get (200); // the 50th distinct size
    // A new size while 49 are held clears the old entries, leaving only 200.
    EXPECT_EQ ((int) fresh.size(), 1);
    EXPECT_TRUE (fresh.contains (200));
}

TEST (KnobCap, UndecodablePicturesFallBackToTheProceduralCap)
{
    // Two null images stand for pictures that failed to decode.
    cv::KnobBodyCache cache ({}, {});
    const auto& picture = cache.get (64);
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 64);
    // Opaque disc in the middle, transparent corners, like the embedded picture.
    EXPECT_EQ (picture.getPixelAt (32, 32).getAlpha(), 255);
    EXPECT_EQ (picture.getPixelAt (1, 1).getAlpha(), 0);
}

TEST (KnobCap, EmbeddedAndProceduralPicturesShareTheDiscLayout)
{
    for (const auto& picture : { cv::knobBodyImage (120), cv::renderKnobBody (120) })
    {
        ASSERT_EQ (picture.getWidth(), 120);
        // The disc radius is 3/8 of the width, 45 px at 120, so the probes 3 px inside and 8 px
        // outside straddle its edge.
        const float r = 0.375f * 120;
        EXPECT_EQ (picture.getPixelAt (60, 60).getAlpha(), 255);
        EXPECT_EQ (picture.getPixelAt (60 + (int) (r - 3), 60).getAlpha(), 255);   // inside the disc
        EXPECT_LT (picture.getPixelAt (60 + (int) (r + 8), 60).getAlpha(), 60);    // beyond it
        EXPECT_EQ (picture.getPixelAt (2, 2).getAlpha(), 0);
        // A dark face.
        EXPECT_LT (picture.getPixelAt (60, 60).getBrightness(), 0.35f);
    }
}

TEST (KnobCap, CapIsDrawnAroundItsCentre)
{
    const auto image = drevane::test::renderImage (120, 120, [] (juce::Graphics& g) { cv::drawKnobBody (g, { 60, 60 }, 2.0f, false); });
    // 22.5 units times scale 2 gives a 45 px radius around (60, 60): 4 px inside must be opaque, 6
    // px beyond on the left clear.
    const float r = 22.5f * 2.0f;
    EXPECT_EQ (image.getPixelAt (60, 60).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (60, 60 + (int) (r - 4)).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (60 - (int) (r + 6), 60).getAlpha(), 0);

    // The hover glow lightens the face.
    const auto hovered = drevane::test::renderImage (120, 120, [] (juce::Graphics& g) { cv::drawKnobBody (g, { 60, 60 }, 2.0f, true); });
    EXPECT_GT (hovered.getPixelAt (60, 60).getBrightness(), image.getPixelAt (60, 60).getBrightness());
}
