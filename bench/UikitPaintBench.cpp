// Offscreen paint cost of the kit's surfaces and knobs (their static layers blitted from the
// layer cache once warm), and the image caches' work per frame once an editor has settled (it
// must be none).
#include "Backdrop.h"
#include "Colours.h"
#include "KitResources.h"
#include "KnobCap.h"
#include "KnobPainter.h"
#include "LayerCache.h"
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
    paintLoop (state, 60, 60, [&] (juce::Graphics& g) { cv::drawKnob (g, { 0, 0, 60, 60 }, s, cv::KnobSize::large); });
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

// A settled editor frame at a pixel scale: the backdrop at the editor's pixel size, two panels,
// a screen and twelve knobs, one of them hovered. After the first frame no cache may resample
// or redraw anything.
void steadyFrame (benchmark::State& state)
{
    const float density = (float) state.range (0) / 2.0f;
    const int width = juce::roundToInt (624 * density), height = juce::roundToInt (496 * density);
    const cv::KitResources kit;
    juce::Image image (juce::Image::ARGB, width, height, true);
    auto frame = [&] {
        juce::Graphics g (image);
        g.drawImageAt (cv::backdropImage (width, height), 0, 0);
        g.addTransform (juce::AffineTransform::scale (density));
        cv::drawPanel (g, { 8, 60, 300, 280 }, {}, 1.0f);
        cv::drawPanel (g, { 316, 60, 300, 280 }, {}, 1.0f);
        cv::drawScreen (g, { 24, 360, 576, 48 }, 1.0f);
        for (int k = 0; k < 12; ++k)
        {
            auto s = knob ((float) k / 12);
            s.hovered = k == 5;
            cv::drawKnob (g, { (float) (k % 6) * 100 + 10, (float) (k / 6) * 120 + 100, 60, 60 }, s, (cv::KnobSize) (k % 3));
        }
    };
    frame();
    const int backdropBefore = kit.backdrop().resamples(), capBefore = kit.knobBodies().resamples();
    const int layersBefore = kit.layers().misses();
    for (auto _ : state)
        frame();
    const auto frames = (double) state.iterations();
    state.counters["backdrop_resamples_per_frame"] = (kit.backdrop().resamples() - backdropBefore) / frames;
    state.counters["cap_resamples_per_frame"] = (kit.knobBodies().resamples() - capBefore) / frames;
    state.counters["layer_misses_per_frame"] = (kit.layers().misses() - layersBefore) / frames;
}

// The static layers of a 60 px knob drawn straight, as on a cache miss.
void knob60StaticLayersDirect (benchmark::State& state)
{
    const auto s = knob (0.62f);
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        cv::paintKnobBase (g, { 0, 0, 60, 60 }, s, cv::KnobSize::large);
        cv::paintKnobCap (g, { 30, 30 }, 1.0f);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
} // namespace

BENCHMARK (knob60)->Unit (benchmark::kMicrosecond);
BENCHMARK (cap60)->Unit (benchmark::kMicrosecond);
BENCHMARK (panel)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (screen)->Unit (benchmark::kMicrosecond);
BENCHMARK (backdropResample)->Unit (benchmark::kMillisecond);
BENCHMARK (steadyFrame)->Arg (2)->Arg (3)->Arg (4)->Unit (benchmark::kMicrosecond);
BENCHMARK (knob60StaticLayersDirect)->Unit (benchmark::kMicrosecond);
