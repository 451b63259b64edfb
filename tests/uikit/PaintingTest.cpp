#include "Painting.h"

#include "Colours.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

using drevane::test::brightness;
using drevane::test::pixel;
using drevane::test::renderImage;

TEST (Painting, PanelShadowFallsBelowThePanel)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        const juce::Rectangle<float> bounds (40, 40, 200, 100);
        const auto image = renderImage (300, 220, [&] (juce::Graphics& g) { cv::drawPanel (g, bounds, {}, scale); });

        const float cx = bounds.getCentreX();
        EXPECT_GT (pixel (image, cx, bounds.getBottom() + 2 * scale).getAlpha(), 30) << "just below, scale " << scale;
        EXPECT_EQ (pixel (image, cx, bounds.getY() - 1.5f * scale).getAlpha(), 0) << "just above, scale " << scale;
        EXPECT_EQ (pixel (image, cx, bounds.getBottom() + 12 * scale).getAlpha(), 0) << "far below, scale " << scale;
        // The body is nearly opaque.
        EXPECT_GT (pixel (image, cx, bounds.getCentreY()).getAlpha(), 220);
    }
}

TEST (Painting, ScreenIsShadedAtTheTopAndTheSides)
{
    const float s = 2.0f;
    const juce::Rectangle<float> bounds (20, 20, 400, 96);
    const auto image = renderImage (440, 140, [&] (juce::Graphics& g) { cv::drawScreen (g, bounds, s); }, cv::colours::panel);

    const float cx = bounds.getCentreX();
    const auto middle = pixel (image, cx, bounds.getCentreY());
    const auto top = pixel (image, cx, bounds.getY() + 2.5f * s);   // under the top shade, above the glint
    const auto side = pixel (image, bounds.getX() + 3 * s, bounds.getCentreY());
    const auto glint = pixel (image, cx, bounds.getY() + 3.2f * s);
    EXPECT_LT (brightness (top), brightness (middle));
    EXPECT_LT (brightness (side), brightness (middle));
    EXPECT_GT (glint.getRed(), top.getRed() + 4);   // the warm inner glint line
    EXPECT_GT (glint.getRed(), glint.getBlue());
}

TEST (Painting, PaintersLeaveClipAndTransformAlone)
{
    juce::Image image (juce::Image::ARGB, 200, 120, true);
    juce::Graphics g (image);
    g.reduceClipRegion (10, 10, 150, 90);
    g.addTransform (juce::AffineTransform::translation (3, 4));
    const auto clip = g.getClipBounds();

    cv::drawPanel (g, { 5, 5, 120, 60 }, "Title", 1.0f);
    cv::drawScreen (g, { 5, 5, 120, 40 }, 1.0f);
    cv::drawTab (g, { 5, 5, 60, 20 }, 10, cv::colours::teal, true, "Tab", juce::Font (12.0f), 1.0f);
    juce::Path p;
    p.addLineSegment ({ 0, 0, 50, 50 }, 1);
    cv::strokeGlow (g, p, cv::colours::sage, 1.0f);
    cv::glowLine (g, 20, 0, 40, cv::colours::highlight, 1.0f, 0.8f);
    EXPECT_EQ (g.getClipBounds(), clip);
}

TEST (Painting, EmptyRectanglesDrawNothingVisible)
{
    const auto image = renderImage (100, 100, [] (juce::Graphics& g) {
        cv::drawScreen (g, { 50, 50, 0, 0 }, 1.0f);
        cv::drawTab (g, { 50, 50, 0, 0 }, 0, cv::colours::teal, false, {}, juce::Font (12.0f), 1.0f);
        cv::strokeGlow (g, juce::Path(), cv::colours::sage, 2.0f);
    });
    // Only the screen's rim may touch the single point it sits on.
    int painted = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            painted += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_LE (painted, 16);
}

TEST (Painting, HairlineIsAtLeastOnePhysicalPixel)
{
    const struct { float density, width, expected; } cases[] = {
        { 1.0f, 0.3f, 1.0f }, { 2.0f, 0.3f, 0.5f }, { 2.0f, 1.7f, 1.0f }, { 1.0f, 2.5f, 2.0f }, { 0.5f, 0.2f, 1.0f },
    };
    for (const auto& c : cases)
    {
        float result = 0;
        renderImage (10, 10, [&] (juce::Graphics& g) { result = cv::hairline (g, c.width); }, {}, c.density);
        EXPECT_FLOAT_EQ (result, c.expected) << c.density << " " << c.width;
    }
}
