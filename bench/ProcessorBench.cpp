// Processor figures: creating an instance as a host does (cold: no instance of the module
// holds the crackle, so it is rendered; warm: another instance holds it), and loading a
// minute of 48 kHz stereo WAV through the sound selection, from the choice to the sample
// with its overview installed on the message thread.
#include "sablewake/SablewakeProcessor.h"
#include "MessageDispatch.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Times the creation of one instance per iteration; its destruction is not timed.
void timeCreations (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto p = std::make_unique<sablewake::SablewakeProcessor>();
        benchmark::DoNotOptimize (p.get());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}

void createInstanceCold (benchmark::State& state)
{
    // The cache holds only weak references: with no other instance, each one renders.
    timeCreations (state);
}

void createInstanceWarm (benchmark::State& state)
{
    sablewake::SablewakeProcessor holder;
    timeCreations (state);
}

void loadMinuteOfStereoWav (benchmark::State& state)
{
    drevane::test::TempFolder folder;
    const auto file = folder.get().getChildFile ("minute.wav");
    drevane::test::writeWav (file, drevane::test::sines (2, 60 * 48000, 0.5f, 0.01), 48000.0, 24);

    juce::MessageManager::getInstance(); // this thread delivers the loader's results
    {
        sablewake::SablewakeProcessor p;
        for (auto _ : state)
        {
            state.PauseTiming();
            p.selectSound ({ "", "" }); // so that choosing the file again loads it again
            state.ResumeTiming();

            p.selectSound ({ vantor::SampleLibrary::userCategory, file.getFullPathName() });
            while (p.isLoading())
                if (! juce::dispatchNextMessageOnSystemQueue (true))
                    juce::Thread::yield();

            if (p.getSampleSlot().current == nullptr)
                state.SkipWithError ("the file did not load");
        }
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
    }
    juce::MessageManager::deleteInstance();
}
} // namespace

BENCHMARK (createInstanceCold)->Unit (benchmark::kMillisecond);
BENCHMARK (createInstanceWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (loadMinuteOfStereoWav)->Unit (benchmark::kMillisecond)->UseRealTime();
