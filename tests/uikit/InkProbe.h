#pragma once
// Pixel probes for pictures painted offscreen by the look-and-feel tests.
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace drevane::test
{
inline juce::Image blankImage (int width, int height, juce::Colour fill = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    if (! fill.isTransparent())
        image.clear (image.getBounds(), fill);
    return image;
}

// Smallest rectangle holding every pixel for which the test holds; empty when none does.
inline juce::Rectangle<int> inkBounds (const juce::Image& image, const std::function<bool (juce::Colour)>& isInk)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isInk (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    if (right < 0)
        return {};
    return { left, top, right - left + 1, bottom - top + 1 };
}

inline bool isBright (juce::Colour c) { return c.getAlpha() > 0 && c.getPerceivedBrightness() > 0.45f; }
inline bool isVisible (juce::Colour c) { return c.getAlpha() > 24; }

// Largest channel difference, alpha included.
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       juce::jmax (std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha())));
}
} // namespace drevane::test
