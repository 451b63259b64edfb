// State save and restore as a host calls them: the chunk with every parameter, the
// sound reference and vary ranges. The restore's deferred history reset runs on the
// message thread later and is not part of the figure.
#include "sablewake/SablewakeProcessor.h"
#include <benchmark/benchmark.h>

namespace
{
void prepare (sablewake::SablewakeProcessor& p)
{
    p.setCurrentProgram (8);
    for (int i = 0; i < p.vary().numSlots(); ++i)
        p.vary().setRange (i, 0.25f);
}

void saveState (benchmark::State& state)
{
    sablewake::SablewakeProcessor p;
    prepare (p);
    juce::MemoryBlock chunk;

    for (auto _ : state)
    {
        p.getStateInformation (chunk);
        benchmark::DoNotOptimize (chunk.getData());
    }
    state.counters["bytes"] = (double) chunk.getSize();
}

void restoreState (benchmark::State& state)
{
    sablewake::SablewakeProcessor source;
    prepare (source);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    sablewake::SablewakeProcessor p;
    for (auto _ : state)
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());

    // The posted resets are dropped with the message queue; nothing is pumped here.
    state.counters["bytes"] = (double) chunk.getSize();
}
} // namespace

BENCHMARK (saveState)->Unit (benchmark::kMicrosecond);
BENCHMARK (restoreState)->Unit (benchmark::kMicrosecond);
