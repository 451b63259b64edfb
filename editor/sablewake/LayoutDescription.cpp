/*
 * Builds the effect's layout description from nested bands, sections and rows. The helper control
 * fills one item with an ID, a widget kind and a column span. Each section's last argument names
 * the display cell that the editor fills with its own component.
 */
#include "sablewake/LayoutDescription.h"
#include "sablewake/SourceStrip.h"
#include "sablewake/SablewakeProcessor.h"

namespace sablewake
{
namespace
{
// The span defaults to one column. Only "routing" asks for two.
cv::layout::Item control (const char* id, cv::layout::WidgetKind widgetKind, int span = 1)
{
    cv::layout::Item i;
    i.id = id;
    i.span = span;
    i.widgetKind = widgetKind;
    return i;
}
} // namespace

cv::layout::Description makeLayoutDescription (SablewakeProcessor& processor)
{
    using namespace cv::layout;

    Description d;
    d.title = processor.product().internalName;
    d.widePresetBar = true;
    d.wideRandomBar = true;
    // The source strip's items come from the processor.
    d.sourceItems = makeSourceItems (processor);

    // The first band has one section: a large row of five controls beside the follow trace.
    d.bands.push_back (sideBySide ({ section ("follow", "Follow",
                                              { row (RowKind::large, { control ("sens", WidgetKind::knob), control ("rise", WidgetKind::knob),
                                                                       control ("fall", WidgetKind::knob), control ("envelope", WidgetKind::toggle),
                                                                       control ("mode", WidgetKind::choiceButtons) }) },
                                              "follow-trace") }));
    // The second band holds the texture, filter and output sections side by side, each with a
    // small row and its own display cell.
    d.bands.push_back (sideBySide (
        { section ("texture-section", "Texture",
                   { row (RowKind::small, { control ("texture", WidgetKind::knob), control ("width", WidgetKind::knob),
                                            control ("routing", WidgetKind::choiceButtons, 2) }) },
                   "texture-wave"),
          section ("filter", "Filter",
                   { row (RowKind::small, { control ("hp", WidgetKind::knob), control ("lp", WidgetKind::knob) }) }, "filter-curve"),
          section ("output-section", "Output",
                   { row (RowKind::small, { control ("mute", WidgetKind::toggle), control ("output", WidgetKind::knob) }) },
                   "gain-meter") }));
    return d;
}

std::map<juce::String, juce::String> labelOverrides()
{
    // The "texture" control shows "Level" in place of its parameter name.
    return { { "texture", "Level" } };
}
} // namespace sablewake
