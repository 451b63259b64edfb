// Render time of each generated noise at 48 kHz for 8 s, the length the sound selection asks for.
#include "sablewake/GeneratedSounds.h"
#include <benchmark/benchmark.h>

namespace
{
void renderNoise (benchmark::State& state)
{
    const auto& sound = sablewake::generatedSounds()[(size_t) state.range (0)];
    state.SetLabel (sound.id);
    for (auto _ : state)
    {
        auto s = sablewake::renderGeneratedSound (sound.id, 48000.0, 8.0);
        benchmark::DoNotOptimize (s.get());
    }
}
} // namespace

BENCHMARK (renderNoise)->DenseRange (0, 12)->Unit (benchmark::kMillisecond);
