#pragma once
// Small builders of layout descriptions for the solver's tests: an item, and a section of one
// row of small knobs.
#include "layout/Description.h"

#include <vector>

namespace drevane::test
{
inline cv::layout::Item item (const char* id, cv::layout::WidgetKind widgetKind, int span = 1, const char* label = "",
                              bool align = false)
{
    cv::layout::Item i;
    i.id = id;
    i.widgetKind = widgetKind;
    i.span = span;
    i.label = label;
    i.alignToKnob = align;
    return i;
}

// A section whose one row of small knobs (named after it, numbered from 0) makes it
// 64 * knobs + 24 wide and 112 high.
inline cv::layout::Node smallSection (const juce::String& name, int knobs, const juce::String& view = {})
{
    std::vector<cv::layout::Item> items;
    for (int i = 0; i < knobs; ++i)
        items.push_back (item ((name + juce::String (i)).toRawUTF8(), cv::layout::WidgetKind::knob));
    return cv::layout::section (name, name, { cv::layout::row (RowKind::small, items) }, view);
}
} // namespace drevane::test
