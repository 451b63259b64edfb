// Offscreen paint cost of the kit's surfaces and knobs, and the image caches' work per frame
// once an editor has settled (it must be none).
#include "Backdrop.h"
#include "Colours.h"
#include "KnobCap.h"
#include "KnobPainter.h"
#include "Painting.h"
#include "Resources.h"

#include <benchmark/benchmark.h>

namespace
{
cv::KnobState knob (float position)
{
    cv::KnobState s;
    s.position = position;
    s.startAngle = 1.2f * juce::MathConstants<float>::pi;
    s.endAngle = 2.8f * juce::MathConstants<float>::pi;
    s.defaultPosition = 0.25f;
    return s;
}

template <typename Paint>
void paintLoop (benchmark::State& state, int width, int height, Paint&& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        paint (g);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    state.SetItemsProcessed (state.iterations());
}

void knob60 (benchmark::State& state)
{
    const auto s = knob (0.62f);
    paintLoop (state, 60, 60, [&] (juce::Graphics& g) { cv::drawKnob (g, { 0, 0, 60, 60 }, s, 0); });
}

void cap60 (benchmark::State& state)
{
    paintLoop (state, 60, 60, [&] (juce::Graphics& g) { cv::drawKnobBody (g, { 30, 30 }, 1.0f, false); });
}

void panel (benchmark::State& state)
{
    const float scale = (float) state.range (0);
    paintLoop (state, (int) (620 * scale), (int) (214 * scale), [&] (juce::Graphics& g) {
        cv::drawPanel (g, { 10 * scale, 10 * scale, 600 * scale, 194 * scale }, {}, scale);
    });
}

void screen (benchmark::State& state)
{
    paintLoop (state, 580, 52, [] (juce::Graphics& g) { cv::drawScreen (g, { 2, 2, 576, 48 }, 1.0f); });
}

// A resize: every iteration asks the backdrop for a size the cache does not hold.
void backdropResample (benchmark::State& state)
{
    cv::BackdropCache cache ([] (const char* name, int& size) { return findEmbeddedResource (name, size); });
    int i = 0;
    for (auto _ : state)
    {
        const auto& image = cache.get (cv::backdropResourceName, 624 + (i % 64), 496 + (i % 64));
        benchmark::DoNotOptimize (image.getPixelData());
        ++i;
    }
}

// A settled editor frame: the backdrop at the editor size and twelve knobs. After the first
// frame neither cache may resample anything.
void steadyFrame (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, 624, 496, true);
    auto frame = [&] {
        juce::Graphics g (image);
        g.drawImageAt (cv::backdropImage (624, 496), 0, 0);
        for (int k = 0; k < 12; ++k)
            cv::drawKnob (g, { (float) (k % 6) * 100 + 10, (float) (k / 6) * 120 + 100, 60, 60 }, knob ((float) k / 12), k % 3);
    };
    frame();
    const int backdropBefore = cv::backdropCache().resamples(), capBefore = cv::knobBodyCache().resamples();
    for (auto _ : state)
        frame();
    const auto frames = (double) state.iterations();
    state.counters["backdrop_resamples_per_frame"] = (cv::backdropCache().resamples() - backdropBefore) / frames;
    state.counters["cap_resamples_per_frame"] = (cv::knobBodyCache().resamples() - capBefore) / frames;
}
} // namespace

BENCHMARK (knob60)->Unit (benchmark::kMicrosecond);
BENCHMARK (cap60)->Unit (benchmark::kMicrosecond);
BENCHMARK (panel)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (screen)->Unit (benchmark::kMicrosecond);
BENCHMARK (backdropResample)->Unit (benchmark::kMillisecond);
BENCHMARK (steadyFrame)->Unit (benchmark::kMicrosecond);
