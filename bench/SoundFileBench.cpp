// Loading figures: decoding a minute of studio audio, and rescanning a full library.
#include "vantor/SampleLibrary.h"
#include "vantor/SoundFileDecoder.h"
#include "TestSupport.h"
#include "WavWriter.h"

#include <benchmark/benchmark.h>

namespace
{
using drevane::test::TempFolder;

void decodeMinuteOfStereoWav (benchmark::State& state)
{
    TempFolder scratch;
    const auto file = scratch.get().getChildFile ("minute.wav");
    drevane::test::writeWav (file, drevane::test::sines (2, 60 * 48000, 0.5f, 0.01), 48000.0, 24);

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
    TempFolder scratch;
    const auto root = scratch.get().getChildFile ("Library");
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
