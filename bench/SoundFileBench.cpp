// Loading figures: decoding a minute of studio audio, and rescanning a full library.
#include "vantor/SampleLibrary.h"
#include "vantor/SoundFileDecoder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// A folder under the temporary folder for the benchmark's files, removed at the end.
struct ScratchFolder
{
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("drevane-bench-sound", {}, false))
    {
        folder.createDirectory();
    }
    ~ScratchFolder() { folder.deleteRecursively(); }
    juce::File folder;
};

juce::File minuteOfStereo (const juce::File& folder)
{
    const auto file = folder.getChildFile ("minute.wav");
    constexpr double rate = 48000.0;
    constexpr int frames = 60 * 48000;
    juce::AudioBuffer<float> audio (2, frames);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, 0.5f * (float) std::sin (0.01 * (ch + 1) * i));

    juce::WavAudioFormat wav;
    auto stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 24, {}, 0));
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}

void decodeMinuteOfStereoWav (benchmark::State& state)
{
    ScratchFolder scratch;
    const auto file = minuteOfStereo (scratch.folder);

    for (auto _ : state)
    {
        auto sound = vantor::decodeSoundFile (file);
        if (! sound.succeeded())
            state.SkipWithError (sound.error.toRawUTF8());
        benchmark::DoNotOptimize (sound.audio.getReadPointer (0));
    }
}
BENCHMARK (decodeMinuteOfStereoWav)->Unit (benchmark::kMillisecond);

void rescanThousandFiles (benchmark::State& state)
{
    ScratchFolder scratch;
    const auto root = scratch.folder.getChildFile ("Library");
    for (int i = 0; i < 1000; ++i)
    {
        const auto folder = root.getChildFile ("Category " + juce::String (i % 20))
                                .getChildFile (i % 3 == 0 ? "Nested" : "");
        folder.createDirectory();
        folder.getChildFile ("sound " + juce::String (i) + (i % 2 ? ".wav" : ".flac")).replaceWithText ("x");
    }

    vantor::SampleLibrary library (root);
    for (auto _ : state)
    {
        library.rescan();
        if (library.files().size() != 1000)
            state.SkipWithError ("the scan missed files");
    }
}
BENCHMARK (rescanThousandFiles)->Unit (benchmark::kMillisecond);
} // namespace
