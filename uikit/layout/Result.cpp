/*
 * Implements Result::place. It turns a cell's design rectangle into integer bounds for a
 * component, gives the first slider it finds the page's accent for its arc, and maps the bounds
 * into the parent's coordinates when the component sits below the editor's direct children.
 */
#include "layout/Result.h"
#include "layout/Rounding.h"

#include "Colours.h"
#include "ComponentProperties.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cv::layout
{
namespace
{
// The product is taken in double and ties go to even. For example, 12.5 gives 12 and 13.5 gives
// 14.
int roundedEdge (float v, float s)
{
    return (int) roundHalfEven ((double) v * (double) s);
}

// Checks the component itself and then only its direct children, not deeper descendants. Returns
// null when none of them is a slider.
juce::Slider* firstSlider (juce::Component& c)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        return slider;
    for (auto* child : c.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            return slider;
    return nullptr;
}
} // namespace

void Result::place (juce::Component& c, const juce::String& cellId, float s) const
{
    juce::Rectangle<int> area;
    // With an unknown ID the area stays an empty rectangle at the origin, so the component gets
    // zero size.
    if (auto* cell = findCell (cellId))
    {
        // Both edges are rounded, not the size, so a cell ends exactly where its neighbour starts.
        const int left = roundedEdge (cell->x, s);
        const int top = roundedEdge (cell->y, s);
        // Example at s 2 with x 10.25 and w 20.5: left rounds 20.5 to 20 and right rounds 61.5 to
        // 62, so the width is 42.
        area = { left, top, roundedEdge (cell->x + cell->w, s) - left, roundedEdge (cell->y + cell->h, s) - top };
    }

    for (auto& cell : cells)
    {
        // Only the first cell with this ID that has a page number of 0 or more sets the colour;
        // cells outside pages set none.
        if (cell.id != cellId || cell.page < 0)
            continue;
        if (auto* slider = firstSlider (c))
            slider->getProperties().set (property::arcColour, (int) accentColour (cell.page).getARGB());
        break;
    }

    auto* parent = c.getParentComponent();
    auto* editor = c.findParentComponentOfClass<juce::AudioProcessorEditor>();
    // When there is no editor above the component, or the editor is its parent, the editor-space
    // area is used as it stands.
    if (editor == nullptr || editor == parent)
        c.setBounds (area);
    else
        c.setBounds (parent->getLocalArea (editor, area));
}
} // namespace cv::layout
