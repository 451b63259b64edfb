#pragma once
// Paints a solved layout behind its widgets: section panels with their titles, the grooves
// between neighbouring pages, the page tabs and the item labels. Free painters for an editor's
// paint() on the message thread; design lengths are multiplied by the scale s.
#include "layout/Result.h"

#include <functional>

namespace cv::layout
{
using TabSelected = std::function<bool (const Tab&)>;

// A section title as it is drawn: upper-cased text, its font and the area it is drawn in.
struct PanelTitle
{
    juce::String text;
    juce::Font font;
    juce::Rectangle<float> area;
};

// The title of a panel at scale s. The room leaves space for the dice; a title wider than the
// room is shrunk to fit, never below 9 x s.
PanelTitle panelTitle (const Panel& panel, float s);

// Panels, titles, page dividers, tabs and labels, in that order. With an empty predicate every
// tab is drawn selected.
void paintLayout (const Result& result, juce::Graphics& g, float s, const TabSelected& isTabSelected);
} // namespace cv::layout
