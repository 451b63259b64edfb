// The editor the plug-in opens: idle cost in a real window (message-thread CPU and repaints
// per second after it settles), and offscreen the median cost of a whole-editor paint at an
// unchanged size and of one resize step, at the default and the largest size.
#include "MessageLoop.h"
#include "sablewake/SablewakeProcessor.h"
#include "XErrorHandler.h"
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <algorithm>
#include <vector>

namespace
{
using drevane::bench::pump;
using drevane::bench::threadCpuSeconds;

// Counts how often anything of the editor is painted: a see-through layer over it.
struct PaintCounter : juce::Component
{
    PaintCounter() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

struct OpenEditor
{
    sablewake::SablewakeProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };

    explicit OpenEditor (bool largest)
    {
        if (largest)
        {
            auto* c = editor->getConstrainer();
            editor->setSize (c->getMaximumWidth(), c->getMaximumHeight());
        }
    }
};

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void editorIdleInWindow (benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty() || ! drevane::test::installXErrorHandler())
    {
        state.SkipWithError ("needs an X server (run under xvfb-run -s \"-screen 0 2560x1600x24\")");
        return;
    }
    for (auto _ : state)
    {
        OpenEditor open (state.range (0) != 0);
        auto& editor = *open.editor;
        PaintCounter counter;
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (0);
        editor.setVisible (true);
        editor.addAndMakeVisible (counter);
        counter.setBounds (editor.getLocalBounds());

        pump (3000);
        const int paintsBefore = counter.paints;
        const auto cpuBefore = threadCpuSeconds();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        pump (10000);
        const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) * 0.001;
        state.SetIterationTime (seconds);
        state.counters["cpu_percent"] = 100.0 * (threadCpuSeconds() - cpuBefore) / seconds;
        state.counters["paints_per_s"] = (counter.paints - paintsBefore) / seconds;
        state.counters["width"] = editor.getWidth();
        state.counters["paints_at_open"] = paintsBefore; // shows that the counter sees paints
        editor.removeChildComponent (&counter);
    }
}

void editorPaint (benchmark::State& state)
{
    OpenEditor open (state.range (0) != 0);
    auto& editor = *open.editor;
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true); // caches fill at this size
    }
    std::vector<double> ms;
    for (auto _ : state)
    {
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        ms.push_back (juce::Time::getMillisecondCounterHiRes() - t0);
    }
    state.counters["median_ms"] = median (ms);
    state.counters["width"] = editor.getWidth();
}

// One step of a drag on the corner: a size not seen before, laid out and painted.
void editorResizeStep (benchmark::State& state)
{
    OpenEditor open (state.range (0) != 0);
    auto& editor = *open.editor;
    const int w0 = editor.getWidth(), h0 = editor.getHeight();
    std::vector<double> ms;
    int step = 0;
    for (auto _ : state)
    {
        const int d = -(step++ % 300); // a drag over 300 sizes, then again
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        editor.setSize (w0 + d, juce::roundToInt ((w0 + d) * (double) h0 / w0));
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), false);
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        ms.push_back (juce::Time::getMillisecondCounterHiRes() - t0);
    }
    state.counters["median_ms"] = median (ms);
    state.counters["width"] = w0;
}
} // namespace

// Argument: 0 the default size, 1 the largest.
BENCHMARK (editorPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (editorResizeStep)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (editorIdleInWindow)->Arg (0)->Arg (1)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
