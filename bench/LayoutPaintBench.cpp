// Cost of applying the effect's solved layout: painting panels, titles, tabs and labels behind
// the widgets, which the editor does on every repaint, and placing every cell's component,
// which it does on every resize.
#include "layout/PaintLayout.h"
#include "layout/Solver.h"
#include "sablewake/LayoutDescription.h"
#include "sablewake/SablewakeProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

namespace
{
using namespace cv::layout;

// The effect's own layout, as its editor solves it.
Result effectLayout()
{
    sablewake::SablewakeProcessor processor;
    return layoutSolve (sablewake::makeLayoutDescription (processor));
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
