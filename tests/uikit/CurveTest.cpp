/*
 * Tests scope::Curve, which samples a function across its plot area inside a 4 px inset. It is
 * checked for clamping points to the plot, for painting nothing when it has no function, and for
 * rendering the screen behind it into the kit's layer cache only when the size or pixel scale
 * changes.
 */
#include "scope/Curve.h"
#include "KitResources.h"
#include "LayerCache.h"
#include <gtest/gtest.h>

TEST (Curve, PlotsOneHundredAndTwentyNinePointsClampedToThePlot)
{
    // The function's values fall outside 0..1 on both sides, so every point must clamp to an edge
    // of the plot.
    cv::scope::Curve curve ([] (float x) { return x < 0.5f ? -0.5f : 1.7f; });
    curve.setBounds (0, 0, 264, 48); // scale 1: plot 256 x 40 at (4, 4)
    const auto points = curve.plotPoints();
    // 129 points make 128 steps across 256 px, 2 px apart.
    ASSERT_EQ (points.size(), 129u);
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_FLOAT_EQ (points[i].x, 4.0f + 2.0f * (float) i);
        // y runs downwards: -0.5 clamps to the bottom at 4 + 40 = 44, and 1.7 clamps to the top at
        // 4; point 64 samples x = 0.5 exactly, so it takes the upper value.
        EXPECT_FLOAT_EQ (points[i].y, i < 64 ? 44.0f : 4.0f) << i;
    }
}

TEST (Curve, EmptyFunctionDrawsNothing)
{
    cv::scope::Curve curve ({});
    curve.setBounds (0, 0, 264, 48);
    // The image starts cleared, so any ink would show as alpha in the sampled grid of every fourth
    // pixel.
    juce::Image image (juce::Image::ARGB, 264, 48, true);
    {
        juce::Graphics g (image);
        EXPECT_NO_THROW (curve.paint (g));
    }
    for (int y = 0; y < 48; y += 4)
        for (int x = 0; x < 264; x += 4)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (Curve, TheScreenIsDrawnOnlyWhenSizeOrPixelScaleChange)
{
    // The screen behind the curve is a layer of the kit's cache, as an editor holds it.
    const cv::KitResources kit;
    // The cache is cleared so the first paint has to miss; misses are counted from this baseline.
    cv::layerCache().clear();
    cv::scope::Curve curve ([] (float) { return 0.5f; });
    juce::Image image (juce::Image::ARGB, 400, 200, true);
    const int misses = cv::layerCache().misses();
    auto renderCount = [&] { return cv::layerCache().misses() - misses; };
    auto paintAt = [&] (int w, int h, float pixelScale)
    {
        curve.setSize (w, h);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (pixelScale));
        curve.paint (g);
    };
    paintAt (200, 48, 1.0f);
    // The same size at the same scale is served from the cache.
    paintAt (200, 48, 1.0f);
    EXPECT_EQ (renderCount(), 1);
    paintAt (200, 96, 1.0f);
    EXPECT_EQ (renderCount(), 2);
    // The logical size is unchanged, but a pixel scale of 2 needs a new rendering.
    paintAt (200, 96, 2.0f);
    EXPECT_EQ (renderCount(), 3);
    // At scale 2 the 200 x 96 curve covers 400 x 192 device pixels, so (200, 100) lies inside it.
    EXPECT_GT (image.getPixelAt (200, 100).getAlpha(), 0) << "the cached screen is drawn at the pixel scale";
}
