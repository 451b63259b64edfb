// Cost of applying the effect's solved layout: painting panels, titles, tabs and labels behind
// the widgets, which the editor does on every repaint, and placing every cell's component,
// which it does on every resize.
#include "layout/PaintLayout.h"
#include "layout/Solver.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

namespace
{
using namespace cv::layout;

Item control (const char* id, int widgetKind = 0, int span = 1)
{
    Item i;
    i.id = id;
    i.widgetKind = widgetKind;
    i.span = span;
    return i;
}

Result effectLayout()
{
    Description d;
    d.title = "Sablewake";
    d.widePresetBar = d.wideRandomBar = true;
    d.bands.push_back (sideBySide ({ section ("follow", "Follow",
                                              { row (0, { control ("sens"), control ("rise"), control ("fall"),
                                                          control ("envelope", 2), control ("mode", 5) }) },
                                              "follow-trace") }));
    d.bands.push_back (sideBySide (
        { section ("texture-section", "Texture", { row (2, { control ("texture"), control ("width"), control ("routing", 5, 2) }) }, "texture-wave"),
          section ("filter", "Filter", { row (2, { control ("hp"), control ("lp") }) }, "filter-curve"),
          section ("output-section", "Output", { row (2, { control ("mute", 2), control ("output") }) }, "gain-meter") }));
    return layoutSolve (std::move (d));
}

void paintEffectLayout (benchmark::State& state)
{
    const float s = (float) state.range (0) / 100.0f;
    const auto layout = effectLayout();
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) layout.width * s),
                       juce::roundToInt ((float) layout.height * s), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        paintLayout (layout, g, s, {});
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void placeEffectLayout (benchmark::State& state)
{
    const auto layout = effectLayout();
    juce::OwnedArray<juce::Component> widgets;
    juce::Component editor;
    for (auto& cell : layout.cells)
        editor.addAndMakeVisible (widgets.add (new juce::Component (cell.id)));

    float s = 0.6f;
    for (auto _ : state)
    {
        s = s >= 2.5f ? 0.6f : s + 0.01f; // a resize drag: a new scale every time
        for (auto* w : widgets)
            layout.place (*w, w->getName(), s);
    }
    state.SetItemsProcessed (state.iterations() * widgets.size());
}
} // namespace

BENCHMARK (paintEffectLayout)->Arg (100)->Arg (200)->ArgName ("scalePercent")->Unit (benchmark::kMicrosecond);
BENCHMARK (placeEffectLayout)->Unit (benchmark::kMicrosecond);
