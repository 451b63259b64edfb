#include "sablewake/LayoutDescription.h"
#include "sablewake/SourceStrip.h"

namespace sablewake
{
namespace
{
cv::layout::Item control (const char* id, int widgetKind, int span = 1)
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
    d.title = "Sablewake";
    d.widePresetBar = true;
    d.wideRandomBar = true;
    d.sourceItems = makeSourceItems (processor);

    d.bands.push_back (sideBySide ({ section ("follow", "Follow",
                                              { row (0, { control ("sens", 0), control ("rise", 0), control ("fall", 0),
                                                          control ("envelope", 2), control ("mode", 5) }) },
                                              "follow-trace") }));
    d.bands.push_back (sideBySide (
        { section ("texture-section", "Texture",
                   { row (2, { control ("texture", 0), control ("width", 0), control ("routing", 5, 2) }) }, "texture-wave"),
          section ("filter", "Filter", { row (2, { control ("hp", 0), control ("lp", 0) }) }, "filter-curve"),
          section ("output-section", "Output", { row (2, { control ("mute", 2), control ("output", 0) }) }, "gain-meter") }));
    return d;
}

std::map<juce::String, juce::String> labelOverrides()
{
    return { { "texture", "Level" } };
}
} // namespace sablewake
