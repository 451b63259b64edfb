// Time to solve the effect's own layout, as the editor does once per construction; the
// second case adds header buttons so that text measuring is counted.
#include "layout/Solver.h"
#include <benchmark/benchmark.h>

namespace
{
using namespace cv::layout;

Item knob (const char* id, int widgetKind = 0, int span = 1)
{
    Item i;
    i.id = id;
    i.widgetKind = widgetKind;
    i.span = span;
    return i;
}

SourceItem source (const char* id, int kind, float width, int minWidth = 60)
{
    SourceItem s;
    s.id = id;
    s.kind = kind;
    s.width = width;
    s.minWidth = minWidth;
    return s;
}

Description effectDescription (bool withHeaderButtons)
{
    Description d;
    d.title = "Sablewake";
    d.widePresetBar = d.wideRandomBar = true;
    d.sourceItems = { source ("category", 1, 104), source ("prev", 8, 24), source ("sound", 10, 150),
                      source ("next", 8, 24), source ("clear", 13, 24), source ("import", 3, 60),
                      source ("folder", 3, 60), source ("info", 4, 0, 100) };
    d.bands.push_back (sideBySide ({ section ("follow", "Follow",
                                              { row (0, { knob ("sens"), knob ("rise"), knob ("fall"),
                                                          knob ("envelope", 2), knob ("mode", 5) }) },
                                              "follow-trace") }));
    d.bands.push_back (sideBySide (
        { section ("texture-section", "Texture", { row (2, { knob ("texture"), knob ("width"), knob ("routing", 5, 2) }) }, "texture-wave"),
          section ("filter", "Filter", { row (2, { knob ("hp"), knob ("lp") }) }, "filter-curve"),
          section ("output-section", "Output", { row (2, { knob ("mute", 2), knob ("output") }) }, "gain-meter") }));
    if (withHeaderButtons)
        for (auto& s : d.bands[1].children)
            s.headerButtons = { { s.name + "-reset", "Reset", false }, { s.name + "-copy", "Copy", true } };
    return d;
}

void solveEffectLayout (benchmark::State& state)
{
    const auto description = effectDescription (state.range (0) != 0);
    for (auto _ : state)
    {
        auto result = layoutSolve (description);
        benchmark::DoNotOptimize (result.cells.data());
    }
}
} // namespace

BENCHMARK (solveEffectLayout)->Arg (0)->Arg (1)->ArgName ("headerButtons")->Unit (benchmark::kMicrosecond);
