// Processor figures: creating an instance as a host does (cold: no instance of the module
// holds the crackle, so it is rendered; warm: another instance holds it), and loading a
// minute of 48 kHz stereo WAV through the sound selection, from the choice to the sample
// with its overview installed on the message thread.
#include "sablewake/SablewakeProcessor.h"
#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>
#include <cmath>
#include <memory>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
void createInstanceCold (benchmark::State& state)
{
    for (auto _ : state)
    {
        // The cache holds only weak references: with no other instance, each one renders.
        auto p = std::make_unique<sablewake::SablewakeProcessor>();
        benchmark::DoNotOptimize (p.get());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}

void createInstanceWarm (benchmark::State& state)
{
    sablewake::SablewakeProcessor holder;
    for (auto _ : state)
    {
        auto p = std::make_unique<sablewake::SablewakeProcessor>();
        benchmark::DoNotOptimize (p.get());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}

juce::File writeMinuteOfStereo (const juce::File& file)
{
    constexpr int frames = 60 * 48000;
    juce::AudioBuffer<float> audio (2, frames);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, 0.5f * (float) std::sin (0.01 * (ch + 1) * i));

    juce::WavAudioFormat wav;
    auto stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 48000.0, 2, 24, {}, 0));
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}

void loadMinuteOfStereoWav (benchmark::State& state)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("drevane-bench-processor", {}, false);
    folder.createDirectory();
    const auto file = writeMinuteOfStereo (folder.getChildFile ("minute.wav"));

    juce::MessageManager::getInstance(); // this thread delivers the loader's results
    {
        sablewake::SablewakeProcessor p;
        for (auto _ : state)
        {
            state.PauseTiming();
            p.selectSound ({ "", "" }); // so that choosing the file again loads it again
            state.ResumeTiming();

            p.selectSound ({ "User", file.getFullPathName() });
            while (p.isLoading())
                if (! juce::dispatchNextMessageOnSystemQueue (true))
                    juce::Thread::yield();

            if (p.getSampleSlot().current == nullptr)
                state.SkipWithError ("the file did not load");
        }
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
    }
    juce::MessageManager::deleteInstance();
    folder.deleteRecursively();
}
} // namespace

BENCHMARK (createInstanceCold)->Unit (benchmark::kMillisecond);
BENCHMARK (createInstanceWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (loadMinuteOfStereoWav)->Unit (benchmark::kMillisecond)->UseRealTime();
