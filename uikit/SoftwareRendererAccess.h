#pragma once
// The one place that reads what JUCE's software renderer keeps to itself: a context's transform,
// its target image, its clip rectangles and its fill, the rule by which the renderer copies a
// picture without resampling it, and its blend of premultiplied pixels. The layer cache places its
// pictures with it and the device copy writes through it. Written against one JUCE version, which
// the source file checks at compile time. Message thread (paint) only.
#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace cv
{
// How a context's logical coordinates land on its device pixels: a uniform scale and an
// offset. Known only for JUCE's software renderer under a transform without rotation or shear.
struct DevicePlacement
{
    float scale = 1.0f;
    juce::Point<float> offset;
};

std::optional<DevicePlacement> devicePlacement (juce::Graphics& g);

// Where the software renderer would put a picture drawn under the logical transform t when it
// copies it untransformed at full opacity: the device image, the device pixel the picture's
// corner lands on, and the rectangles of the clip (null when nothing is visible).
struct StraightCopy
{
    juce::Image device;
    juce::Point<int> at;
    const juce::RectangleList<int>* visible = nullptr;
};

// The copy g.drawImageTransformed (picture, t) would make, or nothing when it would resample,
// blend at less than full opacity or clip to anything but rectangles (or g is not the software
// renderer).
std::optional<StraightCopy> straightCopy (juce::Graphics& g, const juce::AffineTransform& t);

// Blends count premultiplied pixels of src over dest to the bit as the renderer does when it
// copies a picture (PixelARGB::blend): each channel becomes
// min (255, source + ((destination * (256 - source alpha)) >> 8)), so a transparent source pixel
// leaves the destination as it is and an opaque one replaces it. Four pixels at a time with SSE2.
void blendOver (juce::PixelARGB* dest, const juce::PixelARGB* src, int count) noexcept;
} // namespace cv
