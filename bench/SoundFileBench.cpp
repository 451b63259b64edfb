// Loading figures: decoding a minute of studio audio, damaged and hostile files of each
// kind, and rescanning a library: a full one, a large one and one that links to "/".
#include "vantor/DecoderInputStream.h"
#include "vantor/SampleLibrary.h"
#include "vantor/SoundFileDecoder.h"
#include "HostileFiles.h"
#include "LibraryFolders.h"
#include "TestSupport.h"
#include "WavWriter.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <functional>
#include <string>

namespace
{
using drevane::test::TempFolder;

// Decodes the file once an iteration.
void decodeEveryIteration (benchmark::State& state, const juce::File& file)
{
    for (auto _ : state)
    {
        auto sound = vantor::decodeSoundFile (file);
        if (! sound.succeeded())
            state.SkipWithError (sound.error.toRawUTF8());
        benchmark::DoNotOptimize (sound.audio.getReadPointer (0));
    }
}

void decodeMinuteOfStereoWav (benchmark::State& state)
{
    TempFolder scratch;
    const auto file = scratch.get().getChildFile ("minute.wav");
    drevane::test::writeWav (file, drevane::test::sines (2, 60 * 48000, 0.5f, 0.01), 48000.0, 24);

    decodeEveryIteration (state, file);
}
BENCHMARK (decodeMinuteOfStereoWav)->Unit (benchmark::kMillisecond);

// The same minute as a broadcast recorder writes it, with a bext chunk, cue points and their
// labels, whose identifiers the readers are shown another name in place of on every read.
void decodeMinuteOfBroadcastWav (benchmark::State& state)
{
    TempFolder scratch;
    const auto file = scratch.get().getChildFile ("broadcast.wav");
    auto metadata = juce::WavAudioFormat::createBWAVMetadata ("Scene 4 take 2", "Recorder", "ref", juce::Time(), 0, "A=PCM");
    metadata.set ("NumCuePoints", "8");
    metadata.set ("NumCueLabels", "8");
    for (int i = 0; i < 8; ++i)
    {
        metadata.set ("Cue" + juce::String (i) + "Identifier", juce::String (i + 1));
        metadata.set ("Cue" + juce::String (i) + "Offset", juce::String (i * 48000));
        metadata.set ("CueLabel" + juce::String (i) + "Identifier", juce::String (i + 1));
        metadata.set ("CueLabel" + juce::String (i) + "Text", "Marker " + juce::String (i));
    }
    juce::WavAudioFormat wav;
    if (! drevane::test::writeSoundFile (wav, file, drevane::test::sines (2, 60 * 48000, 0.5f, 0.01), 48000.0, 24, 0, 1,
                                         metadata))
    {
        state.SkipWithError ("the file could not be written");
        return;
    }

    decodeEveryIteration (state, file);
}
BENCHMARK (decodeMinuteOfBroadcastWav)->Unit (benchmark::kMillisecond);

// The process's resident and peak resident memory in kB, from /proc; the peak can be reset.
long procStatusKb (const char* field)
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind (field, 0) == 0)
            return std::stol (line.substr (std::string (field).size()));
    return -1;
}

void resetPeakMemory()
{
    std::ofstream ("/proc/self/clear_refs") << "5";
}

struct HostileKind
{
    const char* name;
    const char* fileName;
    std::function<bool (const juce::File&)> write;
};

bool writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

const HostileKind hostileKinds[] = {
    { "1441 channels", "wide.wav",
      [] (const juce::File& f)
      {
          using namespace drevane::test;
          return writeBytes (f, riffFile ({ waveFormat (1, 1441, 44100, 32), { "data", patternBytes (4 * 1441 * 64) } }));
      } },
    { "iXML 100,000 deep", "deep.wav",
      [] (const juce::File& f)
      {
          using namespace drevane::test;
          return writeBytes (f, riffFile ({ waveFormat (1, 2, 44100, 16), { "iXML", nestedXml (100000, true) },
                                            { "data", patternBytes (4000) } }));
      } },
    { "RF64 of 10 GB", "long.wav",
      [] (const juce::File& f) { return drevane::test::writeSparseRf64 (f, 10'000'000'000); } },
    { "FLAC claiming 600 s at 768 kHz", "claims.flac",
      [] (const juce::File& f) { return drevane::test::writeFlacClaiming (f, 200000, 48000.0, 600 * 768000, 768000); } },
    { "WAV cut short", "cut.wav",
      [] (const juce::File& f)
      {
          using namespace drevane::test;
          return writeBytes (f, riffFile ({ waveFormat (1, 2, 48000, 16), { "data", patternBytes (4 * 48000 * 10), 0xffffffff } },
                                          0xffffffff));
      } },
    { "float WAV of 3e38", "huge.wav",
      [] (const juce::File& f)
      {
          using namespace drevane::test;
          std::vector<float> values (2 * 48000 * 10, 3.0e38f);
          return writeBytes (f, riffFile ({ waveFormat (3, 2, 48000, 32), { "data", floatBytes (values) } }));
      } },
};

// One load of each kind: its time, the frames it gave and how far it took the process's
// resident memory above where it started.
void decodeHostileFile (benchmark::State& state)
{
    const auto& kind = hostileKinds[state.range (0)];
    state.SetLabel (kind.name);
    TempFolder scratch;
    const auto file = scratch.get().getChildFile (kind.fileName);
    if (! kind.write (file))
    {
        state.SkipWithError ("the file could not be written");
        return;
    }

    long frames = 0, peakKb = 0;
    for (auto _ : state)
    {
        const auto before = procStatusKb ("VmRSS:");
        resetPeakMemory();
        auto sound = vantor::decodeSoundFile (file);
        peakKb = std::max (peakKb, procStatusKb ("VmHWM:") - before);
        frames = sound.audio.getNumSamples();
        benchmark::DoNotOptimize (sound.audio.getReadPointer (0));
    }
    state.counters["frames"] = (double) frames;
    state.counters["peak_MB"] = (double) peakKb / 1024.0;
    state.counters["file_kB"] = (double) file.getSize() / 1024.0;
}
BENCHMARK (decodeHostileFile)->DenseRange (0, (int) std::size (hostileKinds) - 1)->Unit (benchmark::kMillisecond)->Iterations (3);

// JUCE's WAV reader opening a file of this many tiny chunks through the loader's stream over
// an unbuffered file, as the loader would hand it such a file: the walk it is spared by the
// bound on chunks (ChunkWalk.h).
void jucesWavReaderOverTinyChunks (benchmark::State& state)
{
    using namespace drevane::test;
    TempFolder scratch;
    const auto file = scratch.get().getChildFile ("chunks.wav");
    std::vector<WaveChunk> chunks { waveFormat (1, 2, 48000, 16), { "data", patternBytes (400) } };
    for (juce::int64 i = 0; i < state.range (0); ++i)
        chunks.push_back ({ "JUNK", juce::MemoryBlock ("jj", 2) });
    if (! writeBytes (file, riffFile (chunks)))
    {
        state.SkipWithError ("the file could not be written");
        return;
    }

    for (auto _ : state)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new vantor::DecoderInputStream (std::make_unique<juce::FileInputStream> (file)), true));
        if (reader == nullptr || reader->lengthInSamples != 100)
            state.SkipWithError ("the reader did not find the audio");
    }
    state.counters["file_MB"] = (double) file.getSize() / 1.0e6;
}
BENCHMARK (jucesWavReaderOverTinyChunks)->Arg (4096)->Arg (100000)->Arg (1000000)->Unit (benchmark::kMillisecond)->Iterations (1);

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

// The library's scan alone (the walk and the sort), over 50,000 sounds in 500 categories (0)
// and over a library whose category is a link to "/" (1).
void rescanLargeLibrary (benchmark::State& state)
{
    TempFolder scratch;
    const auto root = scratch.get().getChildFile ("Library");
    const bool linkToRoot = state.range (0) != 0;
    if (! (linkToRoot ? drevane::bench::writeLibraryLinkingTheRoot (root) : drevane::bench::writeLibrary (root, 50000, 500)))
    {
        state.SkipWithError ("cannot write the library");
        return;
    }

    vantor::SampleLibrary library (root);
    for (auto _ : state)
        library.rescan();
    state.counters["sounds"] = (double) library.files().size();
}
BENCHMARK (rescanLargeLibrary)->ArgName ("linkToRoot")->Arg (0)->Arg (1)->Iterations (5)->Unit (benchmark::kMillisecond);
} // namespace
