#pragma once
#include "layout/Description.h"
#include "layout/Result.h"
#include <functional>

namespace cv::layout
{
// The layout solver: a description in, geometry out, no state kept between calls.
// Runs on the message thread when an editor is built.

// Width in design pixels of a header button's or header choice's text.
using TextWidth = std::function<float (const juce::String&)>;

// The text face of section headers at 10.5 px; used when no TextWidth is given.
float headerTextWidth (const juce::String& text);

void placeRow (Result& result, const Row& row, float x, float y, float width, bool paged, int page);
void placeNode (Result& result, const Node& node, juce::Rectangle<float> area,
                const TextWidth& textWidth = {});

// Measures the description, picks the design size on the 8-pixel grid and places
// everything. The description is consumed.
Result layoutSolve (Description description, const TextWidth& textWidth = {});
} // namespace cv::layout
