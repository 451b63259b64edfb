// Decoding of texture sound files: every format in the loader's list, the length cap, empty
// and damaged files, and paths that are not regular files.
#include "vantor/SoundFileDecoder.h"

#include "AllocationCounter.h"
#include "HostileFiles.h"
#include "TestSupport.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <psapi.h>
#else
 #include <sys/resource.h>
 #include <sys/stat.h>
#endif

#include <cmath>
#include <memory>

namespace
{
using drevane::test::TempFolder;

// The test tone: left 440 Hz at half scale, right (when there is one) 880 Hz at half scale.
float toneSample (int channel, juce::int64 frame, double rate)
{
    const double hz = channel == 0 ? 440.0 : 880.0;
    return (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * hz * (double) frame / rate));
}

juce::AudioBuffer<float> makeTone (int channels, int frames, double rate)
{
    juce::AudioBuffer<float> audio (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, toneSample (ch, i, rate));
    return audio;
}

// Zero crossings over a window give the frequency; RMS gives the level.
double frequencyOf (const float* data, int from, int to, double rate)
{
    int crossings = 0;
    for (int i = from + 1; i < to; ++i)
        if ((data[i - 1] < 0.0f) != (data[i] < 0.0f))
            ++crossings;
    return crossings * 0.5 * rate / (to - from);
}

double rmsOf (const float* data, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) data[i] * data[i];
    return std::sqrt (sum / (to - from));
}

juce::File fixture (const char* name)
{
    return juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures").getChildFile (name);
}

struct FormatCase
{
    const char* label;
    const char* fileName;
    double rate;
    int channels;        // in the file; the decoded sound always has two
    int bits;            // 0 for a committed fixture
    int frames;          // frames written (or encoded into the fixture)
    int lengthTolerance; // codec padding and priming allowed around the length
    float sampleTolerance; // exact comparison with the tone; negative: lossy, judged by pitch and level
};

class DecodeFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (DecodeFormat, GivesRateLengthAndContent)
{
    const auto& c = GetParam();
    TempFolder temp;
    auto file = temp.get().getChildFile (c.fileName);

    if (c.bits == 0)
    {
        file = fixture (c.fileName);
        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
    }
    else
    {
        const auto tone = makeTone (c.channels, c.frames, c.rate);
        auto* format = vantor::soundFileFormats().findFormatForFileExtension (file.getFileExtension());
        ASSERT_NE (format, nullptr);
        ASSERT_TRUE (drevane::test::writeSoundFile (*format, file, tone, c.rate, c.bits, c.sampleTolerance < 0 ? 5 : 0));
    }

    const auto sound = vantor::decodeSoundFile (file);
    ASSERT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.sampleRate, c.rate);
    EXPECT_EQ (sound.name, file.getFileNameWithoutExtension());
    EXPECT_EQ (sound.path, file.getFullPathName());
    ASSERT_EQ (sound.audio.getNumChannels(), 2);
    EXPECT_NEAR (sound.audio.getNumSamples(), c.frames, c.lengthTolerance);

    const auto* left = sound.audio.getReadPointer (0);
    const auto* right = sound.audio.getReadPointer (1);
    const int rightChannel = c.channels == 1 ? 0 : 1;

    if (c.sampleTolerance >= 0)
    {
        for (int i = 0; i < c.frames; ++i)
        {
            ASSERT_NEAR (left[i], toneSample (0, i, c.rate), c.sampleTolerance) << "frame " << i;
            ASSERT_NEAR (right[i], toneSample (rightChannel, i, c.rate), c.sampleTolerance) << "frame " << i;
        }
    }
    else
    {
        // Lossy: judge the middle of the sound, away from the codec's priming and tail.
        const int from = sound.audio.getNumSamples() / 5, to = sound.audio.getNumSamples() * 4 / 5;
        EXPECT_NEAR (frequencyOf (left, from, to, c.rate), 440.0, 5.0);
        EXPECT_NEAR (frequencyOf (right, from, to, c.rate), rightChannel == 0 ? 440.0 : 880.0, 5.0);
        EXPECT_NEAR (rmsOf (left, from, to), 0.5 / std::sqrt (2.0), 0.05);
        EXPECT_NEAR (rmsOf (right, from, to), 0.5 / std::sqrt (2.0), 0.05);
    }

    if (c.channels == 1)
    {
        for (int i = 0; i < sound.audio.getNumSamples(); ++i)
            ASSERT_EQ (left[i], right[i]) << "a mono file plays the same on both sides, frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Formats, DecodeFormat,
    ::testing::Values (
        FormatCase { "Wav24Stereo", "tone.wav", 44100.0, 2, 24, 22050, 0, 1.0e-6f },
        FormatCase { "Wav16Mono", "mono.WAV", 22050.0, 1, 16, 5000, 0, 1.0e-4f },
        FormatCase { "AiffMono", "tone.aiff", 48000.0, 1, 16, 12000, 0, 1.0e-4f },
        FormatCase { "AifStereo", "tone.aif", 32000.0, 2, 24, 8000, 0, 1.0e-6f },
        FormatCase { "FlacStereo", "tone.flac", 96000.0, 2, 24, 48000, 0, 1.0e-6f },
        FormatCase { "OggStereo", "tone.ogg", 44100.0, 2, 16, 44100, 2048, -1.0f },
        FormatCase { "OpusStereo", "tone-stereo.opus", 48000.0, 2, 0, 48000, 0, -1.0f },
        FormatCase { "Mp3Mono", "tone-mono.mp3", 44100.0, 1, 0, 44100, 0, -1.0f }),
    [] (const auto& row) { return std::string (row.param.label); });

// The first ten minutes are read and the rest ignored; the cut keeps the file's own samples.
TEST (SoundFileDecoder, ReadsAtMostTenMinutes)
{
    TempFolder temp;
    const auto file = temp.get().getChildFile ("long.wav");
    constexpr double rate = 8000.0;
    constexpr int frames = 700 * 8000;

    juce::AudioBuffer<float> ramp (1, frames);
    for (int i = 0; i < frames; ++i)
        ramp.setSample (0, i, (float) ((i / 8000) % 16 * 8 - 64) / 128.0f); // a step each second
    juce::WavAudioFormat wav;
    ASSERT_TRUE (drevane::test::writeSoundFile (wav, file, ramp, rate, 8));

    const auto sound = vantor::decodeSoundFile (file);
    ASSERT_TRUE (sound.succeeded()) << sound.error;
    ASSERT_EQ (sound.audio.getNumSamples(), 600 * 8000);
    const int last = 600 * 8000 - 1;
    EXPECT_NEAR (sound.audio.getSample (0, last), ramp.getSample (0, last), 0.02f);
    EXPECT_NEAR (sound.audio.getSample (1, last), ramp.getSample (0, last), 0.02f);
}

TEST (SoundFileDecoder, FewerThanFourFramesIsEmpty)
{
    TempFolder temp;
    juce::WavAudioFormat wav;
    for (const int frames : { 0, 1, 3, 4 })
    {
        const auto file = temp.get().getChildFile ("short" + juce::String (frames) + ".wav");
        ASSERT_TRUE (drevane::test::writeSoundFile (wav, file, makeTone (2, frames, 44100.0), 44100.0, 16));

        const auto sound = vantor::decodeSoundFile (file);
        if (frames < 4)
        {
            EXPECT_EQ (sound.error, "File is empty") << frames << " frames";
            EXPECT_EQ (sound.audio.getNumSamples(), 0);
        }
        else
        {
            EXPECT_TRUE (sound.succeeded()) << sound.error;
            EXPECT_EQ (sound.audio.getNumSamples(), 4);
        }
    }
}

// A canonical 44-byte PCM header followed by `payload` bytes of audio.
juce::MemoryBlock wavHeader (juce::uint32 rate, juce::uint32 dataBytes, int payload,
                             const juce::MemoryBlock& extraChunk = {})
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt ((int) (36 + extraChunk.getSize() + (size_t) payload));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    out.writeShort (1);        // PCM
    out.writeShort (2);        // channels
    out.writeInt ((int) rate);
    out.writeInt ((int) (rate * 4));
    out.writeShort (4);        // bytes per frame
    out.writeShort (16);       // bits
    out << extraChunk;
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);
    for (int i = 0; i < payload; ++i)
        out.writeByte ((char) (i * 37));
    return out.getMemoryBlock();
}

juce::MemoryBlock chunk (const char* id, juce::uint32 claimedSize, int actualBytes)
{
    juce::MemoryOutputStream out;
    out.write (id, 4);
    out.writeInt ((int) claimedSize);
    for (int i = 0; i < actualBytes; ++i)
        out.writeByte (0);
    return out.getMemoryBlock();
}

long peakResidentKb()
{
#if JUCE_WINDOWS
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof (counters);
    K32GetProcessMemoryInfo (GetCurrentProcess(), &counters, sizeof (counters));
    return (long) (counters.PeakWorkingSetSize / 1024);
#else
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// Headers come from outside: a small file must never make the loader reserve what it asks for.
TEST (SoundFileDecoder, RejectsHeadersTheFileCannotBackWithBoundedMemory)
{
    struct Case
    {
        const char* label;
        juce::MemoryBlock bytes;
        const char* error = "Unsupported or unreadable file";
    };
    // A metadata chunk claiming gigabytes is never read, and the audio that lies inside what
    // it claims is never reached: the reader has no frames.
    const Case cases[] = {
        { "rate of 0", wavHeader (0, 400, 400) },
        { "rate of 4e9", wavHeader (4000000000u, 400, 400) },
        { "rate of 1 MHz", wavHeader (1000000, 400, 400) },
        { "giant metadata chunk", wavHeader (44100, 400, 400, chunk ("bext", 0xfffffff0u, 16)), "File is empty" },
        { "giant sampler chunk", wavHeader (44100, 400, 400, chunk ("smpl", 0x7ffffff0u, 16)), "File is empty" },
        { "text, not audio", juce::MemoryBlock ("just some text\n", 15) },
    };

    TempFolder temp;
    const auto peakBefore = peakResidentKb();
    for (const auto& c : cases)
    {
        const auto file = temp.get().getChildFile ("crafted.wav");
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));

        const auto sound = vantor::decodeSoundFile (file);
        EXPECT_EQ (sound.error, c.error) << c.label;
        EXPECT_EQ (sound.audio.getNumSamples(), 0) << c.label;
    }
    EXPECT_LT (peakResidentKb() - peakBefore, 64 * 1024) << "decoding crafted headers grew the process by MBs";

    // The same header, honest about its size, still decodes.
    const auto honest = temp.get().getChildFile ("honest.wav");
    const auto bytes = wavHeader (44100, 400, 400);
    ASSERT_TRUE (honest.replaceWithData (bytes.getData(), bytes.getSize()));
    const auto sound = vantor::decodeSoundFile (honest);
    EXPECT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.audio.getNumSamples(), 100);
}

TEST (SoundFileDecoder, FloatFileCannotCarryNaNOrInfinity)
{
    TempFolder temp;
    const auto file = temp.get().getChildFile ("float.wav");
    auto audio = makeTone (2, 64, 48000.0);
    audio.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    audio.setSample (1, 20, std::numeric_limits<float>::infinity());
    juce::WavAudioFormat wav;
    ASSERT_TRUE (drevane::test::writeSoundFile (wav, file, audio, 48000.0, 32));

    const auto sound = vantor::decodeSoundFile (file);
    ASSERT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.audio.getSample (0, 10), 0.0f);
    EXPECT_EQ (sound.audio.getSample (1, 20), 0.0f);
    EXPECT_FLOAT_EQ (sound.audio.getSample (0, 11), audio.getSample (0, 11));
}

TEST (SoundFileDecoder, PathsThatAreNoSoundFile)
{
    TempFolder temp;
    const auto missing = vantor::decodeSoundFile (temp.get().getChildFile ("gone.wav"));
    EXPECT_EQ (missing.error, "File not found: gone.wav");

    const auto folder = temp.get().getChildFile ("folder.wav");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_EQ (vantor::decodeSoundFile (folder).error, "Unsupported or unreadable file");

#if ! JUCE_WINDOWS
    // A sound under a name no reader claims. (On Windows the Windows Media reader claims it, and
    // Windows' decoder decides: under Wine, GStreamer reads a WAV file whatever its name.)
    const auto wma = temp.get().getChildFile ("tone.wma");
    juce::WavAudioFormat wav;
    ASSERT_TRUE (drevane::test::writeSoundFile (wav, wma, makeTone (2, 100, 44100.0), 44100.0, 16));
    EXPECT_EQ (vantor::decodeSoundFile (wma).error, "Unsupported or unreadable file");
#endif

#if JUCE_WINDOWS
    // A device name names a device in every folder (nul.wav is the NUL device): never opened.
    for (const char* device : { "nul.wav", "CON.mp3", "COM1.flac" })
        EXPECT_EQ (vantor::decodeSoundFile (temp.get().getChildFile (device)).error, "Unsupported or unreadable file")
            << device;
    // Windows has no FIFOs, and JUCE 7.0.5 makes symbolic links there only with MSVC.
#else
    // Opening a FIFO blocks until a writer comes: the loader must not even try.
    const auto fifo = temp.get().getChildFile ("pipe.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (vantor::decodeSoundFile (fifo).error, "Unsupported or unreadable file");

    // A link to a real sound file is a sound file.
    const auto real = temp.get().getChildFile ("real.wav");
    ASSERT_TRUE (drevane::test::writeSoundFile (wav, real, makeTone (2, 100, 44100.0), 44100.0, 16));
    const auto link = temp.get().getChildFile ("link.wav");
    ASSERT_TRUE (real.createSymbolicLink (link, true));
    EXPECT_TRUE (vantor::decodeSoundFile (link).succeeded());
#endif
}

TEST (SoundFileDecoder, FormatOrder)
{
    auto& formats = vantor::soundFileFormats();
#if JUCE_WINDOWS
    // Windows Media last, through Windows' own decoder.
    const juce::StringArray expected { ".wav", ".aiff", ".flac", ".ogg", ".opus", ".mp3", ".wma" };
#else
    const juce::StringArray expected { ".wav", ".aiff", ".flac", ".ogg", ".opus", ".mp3" };
#endif
    ASSERT_EQ (formats.getNumKnownFormats(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE (formats.getKnownFormat (i)->getFileExtensions().contains (expected[i])) << i;
    EXPECT_EQ (formats.getDefaultFormat(), formats.getKnownFormat (0));
}
} // namespace

// JUCE's AIFF reader trusts a marker or comment count: 54 bytes could make it build some
// 160,000 metadata entries, seconds of work for the loader. It is shown no marker or comment
// chunk, so such files play and cost no more than their audio; files with honest markers and
// comments load too.
TEST (SoundFileDecoder, AiffMarkerAndCommentCountsAreNeverReadAndTheFilesPlay)
{
    TempFolder temp;
    auto aiff = [] (const char* id, juce::uint16 count, int entryBytes)
    {
        juce::MemoryOutputStream crafted;
        crafted.writeShortBigEndian ((short) count);
        for (int i = 0; i < entryBytes; ++i)
            crafted.writeByte (0);
        return drevane::test::aiffFile (2, 16, 44100.0, drevane::test::patternBytes (400), nullptr, -1,
                                        { { id, crafted.getMemoryBlock() } });
    };

    const auto file = temp.get().getChildFile ("crafted.aiff");
    for (const char* id : { "COMT", "MARK" })
    {
        const auto bytes = aiff (id, 0xd500, 24);
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        drevane::test::AllocationScope allocations; // the work would show as allocations, one or more per entry
        const auto sound = vantor::decodeSoundFile (file);
        EXPECT_TRUE (sound.succeeded()) << id << ": " << sound.error;
        EXPECT_EQ (sound.audio.getNumSamples(), 100) << id;
        EXPECT_LT (allocations.count(), 2000) << id;
    }

    // A real file with two markers.
    juce::StringPairArray metadata;
    metadata.set ("NumCuePoints", "2");
    for (int i = 0; i < 2; ++i)
    {
        metadata.set ("Cue" + juce::String (i) + "Identifier", juce::String (i + 1));
        metadata.set ("Cue" + juce::String (i) + "Offset", juce::String (100 * i));
    }
    juce::AudioBuffer<float> audio (2, 400);
    audio.clear();
    const auto marked = temp.get().getChildFile ("marked.aiff");
    {
        juce::AiffAudioFormat format;
        auto stream = marked.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 44100.0, 2, 16, metadata, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, 400);
    }
    const auto sound = vantor::decodeSoundFile (marked);
    EXPECT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.audio.getNumSamples(), 400);
}
