// The audio callback per block, in two parts: the framework's frame alone (mono/denormal
// handling, the vary step and the effective values, on a processor whose hook passes the
// audio through untouched), and the effect's whole processBlock (the frame and the
// follower and texture engine). The frame's target is under 1 us per block.
#include "TestProduct.h"
#include "sablewake/ParameterLayout.h"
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

// The framework's processor with this effect's parameters and a hook that does nothing.
class PassThroughProcessor final : public vantor::BaseProcessor
{
public:
    PassThroughProcessor() : vantor::BaseProcessor (drevane::test::testProduct ("pass-through", 0xff47c797), sablewake::makeLayout(), {}, 0.0) {}
    void prepareToPlay (double, int) override {}

protected:
    void processEffect (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};

template <typename Processor>
void runBlocks (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    const bool varyAll = state.range (1) != 0;
    constexpr double sampleRate = 48000.0;

    Processor p;
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    BenchPlayHead head;
    p.setPlayHead (&head);

    if (varyAll)
    {
        p.vary().rateIndex = 0; // the busiest rate: a new draw every 31 ms at 120 bpm
        for (int i = 0; i < p.vary().numSlots(); ++i)
            p.vary().setRange (i, 0.5f);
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

void frameAlone (benchmark::State& state)
{
    runBlocks<PassThroughProcessor> (state);
}

void wholeProcessBlock (benchmark::State& state)
{
    runBlocks<sablewake::SablewakeProcessor> (state);
}
} // namespace

BENCHMARK (frameAlone)->ArgNames ({ "block", "vary" })->ArgsProduct ({ { 32, 512 }, { 0, 1 } });
BENCHMARK (wholeProcessBlock)->ArgNames ({ "block", "vary" })->ArgsProduct ({ { 32, 512 }, { 0, 1 } });
