// How long destroying the last processor takes while its loader decodes a ten-minute file
// (48 kHz stereo WAV), against the time the whole decode takes. Destroying it stops the
// loader, which gives up at its next read; the target is under 0.5 s.
#include "sablewake/SablewakeProcessor.h"
#include "vantor/SoundFileDecoder.h"
#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>
#include <cmath>
#include <memory>

namespace
{
juce::File writeTenMinutesOfStereo (const juce::File& file)
{
    constexpr int rate = 48000, minute = 60 * rate;
    juce::AudioBuffer<float> audio (2, minute);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < minute; ++i)
            audio.setSample (ch, i, 0.5f * (float) std::sin (0.01 * (ch + 1) * i));

    juce::WavAudioFormat wav;
    auto stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 16, {}, 0));
    stream.release();
    for (int m = 0; m < 10; ++m)
        writer->writeFromAudioSampleBuffer (audio, 0, minute);
    return file;
}

struct LongFile
{
    LongFile()
    {
        folder.createDirectory();
        file = writeTenMinutesOfStereo (folder.getChildFile ("ten minutes.wav"));
    }
    ~LongFile() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("drevane-bench-loader", {}, false);
    juce::File file;
};

// Starts a load of the file and returns once the loader thread is inside its job.
std::unique_ptr<sablewake::SablewakeProcessor> startLoading (const juce::File& file, int decodeMs)
{
    auto p = std::make_unique<sablewake::SablewakeProcessor>();
    auto started = std::make_shared<juce::WaitableEvent> (true);
    {
        juce::SharedResourcePointer<sablewake::SoundLoader> loader;
        loader->setJobStartHook ([started] { started->signal(); });
        p->selectSound ({ "User", file.getFullPathName() });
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
