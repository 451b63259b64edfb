/*
 * Renders the painters offscreen and checks pixels against the expected shading. renderImage's
 * density turns logical coordinates into physical pixels, while each painter's own scale argument
 * sizes its offsets. One test rebuilds the panel from explicit shadow rings and a gradient body
 * and requires drawPanel to match it. Others check that the clip is kept, that empty input paints
 * almost nothing, and that hairline never thins below one physical pixel.
 */
#include "Painting.h"

#include "Colours.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        // Offsets are multiplied by scale so both passes probe the same relative spots: there must
        // be shadow 2 units below the bottom, none 1.5 units above the top, and none 12 units
        // below.
        EXPECT_GT (pixel (image, cx, bounds.getBottom() + 2 * scale).getAlpha(), 30) << "just below, scale " << scale;
        EXPECT_EQ (pixel (image, cx, bounds.getY() - 1.5f * scale).getAlpha(), 0) << "just above, scale " << scale;
        EXPECT_EQ (pixel (image, cx, bounds.getBottom() + 12 * scale).getAlpha(), 0) << "far below, scale " << scale;
        // The body is nearly opaque.
        EXPECT_GT (pixel (image, cx, bounds.getCentreY()).getAlpha(), 220);
    }
}

// The panel's body and shadow drawn layer by layer: four rings, then the body.
void layeredPanelBody (juce::Graphics& g, juce::Rectangle<float> b, float s)
{
    // Ring i grows by o = (i+1)s on each side and shifts down by (1.2i + 1.5)s. At s = 1, ring 0
    // spans y+0.5 to bottom+2.5 and ring 3 spans y+1.1 to bottom+9.1. No ring rises above the top,
    // which is why nothing is expected just above the panel.
    const float r = 9 * s;
    for (int i = 0; i < 4; ++i)
    {
        const float o = (float) (i + 1) * s;
        // Alpha falls 0.3, 0.235, 0.17, 0.105 from the inner ring outward, and the corner radius
        // grows with each ring so its corners stay parallel to the body's.
        g.setColour (juce::Colours::black.withAlpha (0.3f - 0.065f * (float) i));
        g.fillRoundedRectangle (b.getX() - o, b.getY() - o + (1.2f * (float) i + 1.5f) * s, b.getWidth() + 2 * o,
                                b.getHeight() + 2 * o, r + o);
    }
    // The body is drawn last, over the rings, with a gradient whose alpha runs from 0.88 to 0.94
    // (about 224 to 240 of 255). That is why the shadow test only asks for more than 220 at the
    // centre.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d1c1f).withAlpha (0.88f), 0, b.getY(),
                                             juce::Colour (0xff151417).withAlpha (0.94f), 0, b.getBottom(), false));
    g.fillRoundedRectangle (b, r);
}

TEST (Painting, PanelBodyMatchesItsLayersWithoutSeams)
{
    const juce::Colour background (0xff5a6a7a);
    for (const float density : { 1.0f, 1.5f, 2.0f })
        for (const float scale : { 1.0f, 2.0f })
        {
            // The fractional origin puts the edges between pixels at every density, so a seam
            // between the drawing's pieces would show up as a colour difference.
            const juce::Rectangle<float> b (20.3f, 20.6f, 300, 140);
            const auto fast = renderImage (360, 200, [&] (juce::Graphics& g) { cv::drawPanel (g, b, {}, scale); }, background, density);
            const auto layered = renderImage (360, 200, [&] (juce::Graphics& g) { layeredPanelBody (g, b, scale); }, background, density);

            // Below the header sheen and inside the outline and its corners, where only rings
            // and body draw; across the edges of the middle part.
            int worst = 0;
            for (float y = b.getY() + 28 * scale; y < b.getBottom() - 3 * scale; y += 0.5f)
                for (float x = b.getX() + 3 * scale; x < b.getRight() - 3 * scale; x += 0.5f)
                {
                    // Skips the bottom corners within 11 units, a little beyond the 9-unit corner
                    // radius, leaving out the curved part of the outline.
                    const bool nearCorner = (x < b.getX() + 11 * scale || x > b.getRight() - 11 * scale) && y > b.getBottom() - 11 * scale;
                    if (nearCorner)
                        continue;
                    const auto a = pixel (fast, x * density, y * density), c = pixel (layered, x * density, y * density);
                    worst = std::max ({ worst, std::abs (a.getRed() - c.getRed()), std::abs (a.getGreen() - c.getGreen()),
                                        std::abs (a.getBlue() - c.getBlue()) });
                }
            EXPECT_LE (worst, 2) << "density " << density << " scale " << scale;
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
    // A clip and a translation are set first. A painter that alters either without restoring it
    // changes getClipBounds, which is reported in the current transformed coordinates.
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
    // The zero-size screen's rim may still touch pixels around its point, so up to 16 painted
    // pixels, a 4 by 4 patch, are allowed.
    EXPECT_LE (painted, 16);
}

TEST (Painting, HairlineIsAtLeastOnePhysicalPixel)
{
    // At density 2 one physical pixel is 0.5 logical units, so a 0.3 request comes back as 0.5; at
    // density 1 the same request comes back as 1.0.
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
