// The framework's audio-callback frame per block: mono/denormal handling, the vary step
// and the effective values, with the effect's hook passing audio through.
#include "sablewake/SablewakeProcessor.h"
#include <benchmark/benchmark.h>

namespace
{
class BenchPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (128.0);
        info.setIsPlaying (true);
        info.setPpqPosition (ppq);
        return info;
    }

    double ppq = 0.0;
};

void frame (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    const bool varyAll = state.range (1) != 0;
    constexpr double sampleRate = 48000.0;

    sablewake::SablewakeProcessor p;
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    BenchPlayHead head;
    p.setPlayHead (&head);

    if (varyAll)
    {
        p.vary.rateIndex = 0; // the busiest rate: a new draw every 31 ms at 120 bpm
        for (int i = 0; i < p.vary.numSlots(); ++i)
            p.vary.setRange (i, 0.5f);
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    buffer.clear();
    const double beatsPerBlock = blockSize / sampleRate * 128.0 / 60.0;

    for (auto _ : state)
    {
        p.processBlock (buffer, midi);
        head.ppq += beatsPerBlock;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    p.setPlayHead (nullptr);
    state.SetLabel (varyAll ? "every vary slot" : "no vary");
}
} // namespace

BENCHMARK (frame)->ArgNames ({ "block", "vary" })->ArgsProduct ({ { 32, 512 }, { 0, 1 } });
