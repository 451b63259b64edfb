// Offscreen paint cost of the kit's live displays at their editor sizes, at editor scale 1 and
// 2, each frame one animation step with a live source and one paint. The static screen is
// drawn once into an image, so a frame costs the moving parts only.
#include "scope/Curve.h"
#include "scope/Trace.h"
#include "scope/Wave.h"
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <cmath>

namespace
{
// Paints the component into an image of its size, frame after frame, as a window would.
template <typename Display>
void paintFrames (benchmark::State& state, Display& display, std::function<void()> step)
{
    juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
    for (auto _ : state)
    {
        if (step)
            step();
        juce::Graphics g (image);
        display.paint (g);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void BM_DisplayTrace (benchmark::State& state)
{
    const int k = (int) state.range (0);
    int sequence = 0;
    double phase = 0.0;
    cv::scope::Trace trace ([&] (double)
                            {
                                phase += 0.05;
                                const float level = (float) (0.5 + 0.45 * std::sin (phase));
                                return cv::scope::Sample { level, ++sequence, true, { level * 0.6f } };
                            },
                            juce::Colour (0xff8fb88d));
    trace.setBounds (0, 0, 576 * k, 48 * k);
    for (int i = 0; i < 600; ++i) // a full ring, as after a few seconds of play
        trace.update (1.0 / 200.0);
    paintFrames (state, trace, [&] { trace.update (1.0 / 60.0); });
}

void BM_DisplayWave (benchmark::State& state)
{
    const int k = (int) state.range (0);
    float position = 0.0f;
    std::pair<float, float> region { 0.2f, 0.8f };
    cv::scope::WaveSource source;
    source.peaks = [] (int, float* out, int bins)
    {
        for (int i = 0; i < bins; ++i)
            out[i] = 0.5f + 0.4f * std::sin ((float) i * 0.37f) * std::cos ((float) i * 0.05f);
    };
    source.selectedChannel = [] { return 0; };
    source.selectedPosition = [&] { return position; };
    source.region = [&] { return region; };
    source.setRegion = [&] (float a, float b) { region = { a, b }; };
    cv::scope::Wave wave (std::move (source));
    wave.setBounds (0, 0, 256 * k, 48 * k);
    paintFrames (state, wave, [&] { position = std::fmod (position + 0.004f, 1.0f); wave.update (1.0 / 60.0); });
}

void BM_DisplayCurve (benchmark::State& state)
{
    const int k = (int) state.range (0);
    // A high-pass at 120 Hz into a low-pass at 8 kHz, over 20 Hz .. 20 kHz on a log axis.
    cv::scope::Curve curve ([] (float x)
                            {
                                const double f = 20.0 * std::pow (1000.0, (double) x);
                                const double hp = 1.0 / std::sqrt (1.0 + std::pow (120.0 / f, 4.0));
                                const double lp = 1.0 / std::sqrt (1.0 + std::pow (f / 8000.0, 4.0));
                                const double db = 20.0 * std::log10 (juce::jmax (hp * lp, 1.0e-6));
                                return (float) juce::jlimit (0.0, 1.0, 1.0 + db / 48.0);
                            });
    curve.setBounds (0, 0, 128 * k, 48 * k);
    paintFrames (state, curve, {});
}
} // namespace

BENCHMARK (BM_DisplayTrace)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DisplayWave)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DisplayCurve)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
