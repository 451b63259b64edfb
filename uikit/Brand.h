#pragma once
// The procedural brand mark (nine flowing strokes) and the mark with the company wordmark.
// Painting on the message thread.
#include <juce_graphics/juce_graphics.h>

namespace cv
{
// The mark, in the left part of the area at most 2.3 x its height wide.
void drawBrandMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

// Mark and wordmark on one line; returns the width used (never more than the area's).
float drawBrand (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour textColour, int justification);

// The width drawBrand needs at this height.
float brandWidth (float height);

inline constexpr const char* brandText = "QUILLMERE AUDIO";
} // namespace cv
