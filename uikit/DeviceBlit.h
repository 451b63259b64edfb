#pragma once
// A straight copy of a picture onto the device pixels of JUCE's software renderer, for the
// cases where JUCE itself would copy it untransformed: the same pixels as drawImageTransformed,
// without building an edge table of the picture's area against the clip and without blending
// pixels that are fully transparent or fully opaque one by one. Message thread (paint) only.
#include <juce_graphics/juce_graphics.h>

namespace cv
{
// Draws picture (premultiplied ARGB) under the logical transform t as
// g.drawImageTransformed (picture, t) would, when that lands as a whole-pixel copy at full
// opacity on an ARGB device under a rectangular clip; otherwise draws nothing and returns false
// so the caller draws it the usual way. opaque says every pixel of the picture has alpha 255
// (rows are then copied as they are).
bool blitToDevice (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& t, bool opaque = false);

// g.drawImage (picture, area, stretchToFit), through blitToDevice where it can (opaque as
// there).
void drawPicture (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area, bool opaque = false);
} // namespace cv
