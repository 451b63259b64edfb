// How long destroying the last processor takes while its loader decodes a ten-minute file
// (48 kHz stereo WAV), against the time the whole decode takes. Destroying it stops the
// loader, which gives up at its next read; the target is under 0.5 s.
#include "sablewake/SablewakeProcessor.h"
#include "vantor/SoundFileDecoder.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <memory>

namespace
{
// Ten minutes written as one minute ten times over, to keep the benchmark's memory small.
struct LongFile
{
    LongFile() { drevane::test::writeWav (file, drevane::test::sines (2, 60 * 48000, 0.5f, 0.01), 48000.0, 16, 10); }

    drevane::test::TempFolder folder;
    juce::File file = folder.get().getChildFile ("ten minutes.wav");
};

// Starts a load of the file and returns once the loader thread is inside its job.
std::unique_ptr<sablewake::SablewakeProcessor> startLoading (const juce::File& file, int decodeMs)
{
    auto p = std::make_unique<sablewake::SablewakeProcessor>();
    auto started = std::make_shared<juce::WaitableEvent> (true);
    {
        juce::SharedResourcePointer<sablewake::SoundLoader> loader;
        loader->setJobStartHook ([started] { started->signal(); });
        p->selectSound ({ vantor::SampleLibrary::userCategory, file.getFullPathName() });
    }
    started->wait (10000);
    juce::Thread::sleep (decodeMs); // well into the decode
    return p;
}

void destroyLastProcessorWhileDecoding (benchmark::State& state)
{
    LongFile longFile;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto p = startLoading (longFile.file, 20);
        state.ResumeTiming();

        p.reset();

        state.PauseTiming();
        if (sablewake::SoundLoader::runningThreads() != 0)
            state.SkipWithError ("the loader still runs");
        state.ResumeTiming();
    }
}

// For comparison: the same decode run to its end (what a host waited before).
void decodeTenMinutesOfStereo (benchmark::State& state)
{
    LongFile longFile;
    for (auto _ : state)
    {
        auto decoded = vantor::decodeSoundFile (longFile.file);
        benchmark::DoNotOptimize (decoded.audio.getReadPointer (0));
        if (! decoded.succeeded())
            state.SkipWithError ("the file did not decode");
    }
}
} // namespace

BENCHMARK (destroyLastProcessorWhileDecoding)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (decodeTenMinutesOfStereo)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
