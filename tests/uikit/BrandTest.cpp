/*
 * Checks the brand's layout: brandWidth is the measured wordmark plus three times the height,
 * drawBrand returns the width it used and places the brand by its justification, and drawBrandMark
 * stays within a narrow left part of its area. Each picture is rendered offscreen and located by
 * its pixels' alpha.
 */
#include "Brand.h"

#include "Fonts.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

using drevane::test::renderImage;

TEST (Brand, WidthFollowsTheMeasuredWordmark)
{
    for (const float h : { 10.0f, 14.0f, 22.0f })
    {
        const float wordmark = cv::brandFont (h).getStringWidthFloat (cv::brandText);
        // At h 10 the width is the wordmark plus 30.
        EXPECT_FLOAT_EQ (cv::brandWidth (h), wordmark + 3.0f * h);

        float used = 0;
        renderImage (800, 40, [&] (juce::Graphics& g) { used = cv::drawBrand (g, { 0, 10, 800, h }, juce::Colours::white, 0); });
        EXPECT_NEAR (used, cv::brandWidth (h), 1e-3f);
    }
}

TEST (Brand, JustificationPlacesTheUsedWidth)
{
    const float h = 16, needed = cv::brandWidth (h);
    const juce::Rectangle<float> area (0, 10, 600, h);

    // The mark is the first thing drawn: its left edge shows where the brand starts.
    auto firstColumn = [] (const juce::Image& image) {
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getAlpha() > 40)
                    return x;
        return -1;
    };

    const struct { int justification; float left; } cases[] = {
        { 0, 0.0f },
        { juce::Justification::right, 600 - needed },
        { juce::Justification::horizontallyCentred, 300 - needed / 2 },
    };
    for (const auto& c : cases)
    {
        const auto image = renderImage (600, 40, [&] (juce::Graphics& g) { cv::drawBrand (g, area, juce::Colours::white, c.justification); });
        EXPECT_NEAR (firstColumn (image), c.left, 2.0f) << "justification " << c.justification;
    }

    // Narrower than needed: the whole area is used and the mark keeps its full size.
    const float narrow = 2.3f * h + 0.7f * h + 20;
    float used = 0;
    const auto image = renderImage (600, 40, [&] (juce::Graphics& g) {
        used = cv::drawBrand (g, area.withWidth (narrow), juce::Colours::white, juce::Justification::right);
    });
    EXPECT_FLOAT_EQ (used, narrow);
    EXPECT_NEAR (firstColumn (image), 0.0f, 2.0f);
}

TEST (Brand, MarkUsesOnlyTheLeftPartOfAWideArea)
{
    const float h = 20;
    const auto image = renderImage (300, 40, [&] (juce::Graphics& g) {
        cv::drawBrandMark (g, { 0, 10, 300, h }, juce::Colour (0xffd9a679));
    });
    int right = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                right = x;
    // At h 20 the mark's rightmost pixel must lie beyond 40 and no further than 48, however wide
    // the area.
    EXPECT_GT (right, (int) (2.0f * h));
    EXPECT_LE (right, (int) (2.3f * h + 2));
}
