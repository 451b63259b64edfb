#pragma once
// Offscreen rendering helpers for painter tests: a software-rendered image and readings of
// single pixels at chosen points, and how far two pictures differ.
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace drevane::test
{
// An ARGB image w x h, cleared to the colour (transparent by default), painted by the function
// at the given pixel density (logical coordinates times density).
inline juce::Image renderImage (int w, int h, const std::function<void (juce::Graphics&)>& paint,
                                juce::Colour background = juce::Colours::transparentBlack, float density = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * density), juce::roundToInt ((float) h * density), true);
    juce::Graphics g (image);
    if (! background.isTransparent())
        g.fillAll (background);
    g.addTransform (juce::AffineTransform::scale (density));
    paint (g);
    return image;
}

inline juce::Colour pixel (const juce::Image& image, float x, float y)
{
    return image.getPixelAt ((int) x, (int) y);
}

inline float brightness (juce::Colour c)
{
    return (c.getFloatRed() + c.getFloatGreen() + c.getFloatBlue()) / 3.0f * c.getFloatAlpha();
}

// The largest difference of any channel of any pixel in the area (whole image when empty).
inline int maxDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = a.getBounds();
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            most = juce::jmax (most, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()));
            most = juce::jmax (most, std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()));
        }
    return most;
}

// Whether any pixel of the image is not fully transparent.
inline bool anyPainted (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}
} // namespace drevane::test
