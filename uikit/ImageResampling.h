#pragma once
// Decoding of embedded pictures and the smooth downscale the image caches share: halve at
// high quality while the picture is at least twice the target, then one last resize.
// Pure functions over images; the caches call them on the message thread.
#include <juce_graphics/juce_graphics.h>

namespace cv
{
// The picture in those bytes, or a null image when there are fewer than 5 of them or no image
// format can read them. The bytes are read in place, not copied.
juce::Image decodeImage (const void* data, size_t size);

// The halvings a downscale to targetWidth goes through: the widths after each halving.
juce::Array<int> halvingWidths (int sourceWidth, int targetWidth);

// The picture resampled to width x height: repeated halving while it is at least twice the
// target width, then a final resize unless it already has the target size. The result keeps the
// source's format and depends on its pixels alone (every step draws into a cleared image).
juce::Image resampleSmoothly (const juce::Image& source, int width, int height);
} // namespace cv
