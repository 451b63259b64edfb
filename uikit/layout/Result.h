#pragma once
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>
#include "Description.h"
#include <vector>

namespace juce
{
class Component;
}

namespace cv::layout
{
// The solver's answer: pure geometry in design pixels. Made once on the message thread;
// the editor keeps it and scales it to its current size.

struct Panel
{
    juce::String name;
    juce::String title;
    juce::Rectangle<float> bounds;
    juce::StringArray cellIds; // every cell made for the section but its dice, in order
    juce::String diceCellId;   // empty when the section has no dice
};

struct Cell
{
    juce::String id;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    RowKind rowKind = RowKind::strip;
    WidgetKind widgetKind = WidgetKind::knob;
    int page = -1;

    juce::Rectangle<float> bounds() const { return { x, y, w, h }; }
};

struct Tab
{
    juce::String id;
    juce::String label;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 16.0f;
    int index = 0;
    bool accent = false;
};

struct ItemLabel
{
    juce::String text;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 14.0f;
};

struct Result
{
    int width = 0;
    int height = 0;
    std::vector<Panel> panels;
    std::vector<Cell> cells;
    juce::StringArray warnings;
    std::vector<Tab> tabs;
    std::vector<ItemLabel> labels;

    // The first cell with this ID, or null.
    const Cell* findCell (const juce::String& id) const
    {
        for (auto& c : cells)
            if (c.id == id)
                return &c;
        return nullptr;
    }

    // Puts the component onto its cell at scale s, edges rounded half to even so neighbouring
    // cells meet exactly. A slider on a page cell takes the page's accent for its arc. Cells
    // are in the editor's coordinates, converted when the component sits deeper inside it.
    void place (juce::Component& c, const juce::String& cellId, float s) const;
};
} // namespace cv::layout
