#pragma once
// Offscreen paints of a display at a pixel density, the reference painted straight (past the
// kit's layer cache), and pixel comparisons (the kit's pixel probes too).
#include "../uikit/DirectContext.h"
#include "../uikit/PixelProbe.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace drevane::test
{
// The component's own paint at the density (the context's physical pixel scale).
inline juce::Image paintAt (juce::Component& c, float density = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * density),
                       juce::roundToInt ((float) c.getHeight() * density), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (density));
    c.paint (g);
    return image;
}

// The same size painted by a function through a context the caches cannot see through.
inline juce::Image paintDirect (int w, int h, float density, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * density), juce::roundToInt ((float) h * density), true);
    DirectContext context (image);
    juce::Graphics g (context);
    g.addTransform (juce::AffineTransform::scale (density));
    paint (g);
    return image;
}

inline float luminance (juce::Colour c)
{
    return (c.getFloatRed() + c.getFloatGreen() + c.getFloatBlue()) / 3.0f;
}
} // namespace drevane::test
