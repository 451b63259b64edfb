// The Windows bundle's sound against the Linux bundle's, through each platform's host
// program: the demo with the default settings, Follow and Duck, the dry pass-through, states
// carried from one platform to the other, and a sound file of every format.
//
// How close the two can be: the same C++ built by two compilers, with IEEE single precision
// on SSE2 on both and no fast-math, so every + - * / and sqrt rounds alike. What differs is
// the maths library: glibc's and mingw-w64's expf, powf, sinf, cosf, tanf, logf, log10f and
// tanhf each return a result one unit in the last place apart (two for tanhf and log10f) for
// 0.1 to 25 % of arguments; sqrtf, an instruction of the processor, agrees everywhere. Those
// functions give the generated crackle its clicks and tone, the filters their coefficients,
// the cut-off smoothing its per-sample steps, the gains and the crossfades, so after a few
// hundred samples about half the samples differ in their last bits (and Vorbis decoding adds
// its own). Measured: the demo at most 1.1e-7 apart (-140 dB below full scale; 5.2e-8 with
// the default settings), 2e-9 RMS; a sound file's texture at full level up to 3.0e-7 and
// 3.3e-8 RMS. The tolerance is 1e-6 per sample (-120 dB) and 1e-7 RMS (-140 dB). Where no
// such function is on the path (the dry input with the texture off and the output at 0 dB)
// the two must be bit for bit the same.
#include "WineSupport.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

using namespace drevane::wine;
using drevane::test::TempFolder;

namespace
{
constexpr float maxSampleDifference = 1.0e-6f;
constexpr double maxRmsDifference = 1.0e-7;
// Seconds the Windows host gives the plug-in to load a restored sound that goes to the Windows
// Media reader: under Wine its first open in a process starts GStreamer, some 0.2 s here and
// over 0.6 s on a busy machine, beyond the host's default half second.
const char* const windowsMediaSettle = "3";

struct WindowsRender : ::testing::Test
{
    TempFolder temp;
    juce::File demo = temp.get().getChildFile ("demo.wav");

    void SetUp() override
    {
        juce::String missing;
        ASSERT_TRUE (haveWindowsBuild (missing)) << missing;
        // One input file for both: the host's demo signal is itself made with the maths library.
        const auto made = runLinuxHost ({ "signal", "--out", demo, "--seconds", "6", "--rate", "48000" });
        ASSERT_EQ (made.exitCode, 0) << made.output;
    }

    juce::File file (const juce::String& name) const { return temp.get().getChildFile (name); }

    // Renders the demo through both bundles with the same options; the outputs in `linuxOut`
    // and `windowsOut`.
    void renderBoth (const std::vector<Argument>& options, juce::AudioBuffer<float>& linuxOut,
                     juce::AudioBuffer<float>& windowsOut, const juce::String& name)
    {
        for (const bool windows : { false, true })
        {
            const auto out = file (name + (windows ? "-windows.wav" : "-linux.wav"));
            std::vector<Argument> arguments { "render", "BUNDLE", "--in", demo, "--out", out };
            arguments.insert (arguments.end(), options.begin(), options.end());
            const auto r = windows ? runWindowsHost (arguments) : runLinuxHost (arguments);
            ASSERT_EQ (r.exitCode, 0) << r.output;
            (windows ? windowsOut : linuxOut) = readWavFile (out);
        }
    }
};

void expectWithinTolerance (const Difference& d)
{
    EXPECT_EQ (d.lengthA, d.lengthB);
    EXPECT_LE (d.maxAbsolute, maxSampleDifference) << d.describe();
    EXPECT_LE (d.rms, maxRmsDifference) << d.describe();
}
} // namespace

TEST_F (WindowsRender, TheDemoMatchesLinuxAndTheDryInputIsExact)
{
    struct Case
    {
        const char* name;
        std::vector<Argument> options;
        bool exact;
    };
    const Case cases[] = {
        { "default", {}, false },
        { "follow", { "--set", "mode=Follow", "--set", "texture=-6" }, false },
        { "duck", { "--set", "mode=Duck", "--set", "texture=-6" }, false },
        { "dry", { "--set", "envelope=off", "--set", "texture=-60" }, true },
        { "dry-odd-blocks", { "--set", "envelope=off", "--set", "texture=-60", "--block", "7", "--zero-blocks" }, true },
    };
    const auto input = readWavFile (demo);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioBuffer<float> onLinux, onWindows;
        renderBoth (c.options, onLinux, onWindows, c.name);
        ASSERT_GT (onLinux.getNumSamples(), 0);
        const auto d = compare (onLinux, onWindows);
        if (c.exact)
        {
            EXPECT_EQ (d.differing, 0) << d.describe();
            EXPECT_EQ (compare (onLinux, input).differing, 0) << "the dry path is the input itself";
        }
        else
        {
            expectWithinTolerance (d);
            EXPECT_GT (compare (onLinux, input).maxAbsolute, 1.0e-3f) << "the texture is heard";
        }
    }
}

TEST_F (WindowsRender, StatesCarryOverBothWaysByteForByte)
{
    struct Way
    {
        const char* name;
        bool savedOnWindows;
        std::vector<Argument> settings;
    };
    // A program's generated sound travels by its "gen:" reference.
    const Way ways[] = {
        { "Linux to Windows", false, { "--set", "rise=345", "--set", "mode=Duck", "--set", "width=150", "--set", "texture=-3" } },
        { "Windows to Linux", true, { "--program", "4", "--set", "hp=300", "--set", "routing=Parallel", "--set", "sens=20" } },
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        const auto saved = file (juce::String (way.name).removeCharacters (" ") + ".state");
        const auto resaved = file (juce::String (way.name).removeCharacters (" ") + "-back.state");
        const auto first = file ("first.wav"), second = file ("second.wav");

        std::vector<Argument> save { "render", "BUNDLE", "--in", demo, "--out", first, "--state-out", saved };
        save.insert (save.end(), way.settings.begin(), way.settings.end());
        const auto a = way.savedOnWindows ? runWindowsHost (save) : runLinuxHost (save);
        ASSERT_EQ (a.exitCode, 0) << a.output;

        const std::vector<Argument> restore { "render", "BUNDLE", "--in", demo, "--out", second, "--state-in", saved,
                                              "--state-out", resaved };
        const auto b = way.savedOnWindows ? runLinuxHost (restore) : runWindowsHost (restore);
        ASSERT_EQ (b.exitCode, 0) << b.output;

        // The other platform saves back exactly the chunk it was given: same parameters, same
        // sound, same bytes.
        const auto chunk = pluginChunkOf (saved);
        ASSERT_GT (chunk.getSize(), 100u);
        EXPECT_TRUE (pluginChunkOf (resaved) == chunk) << chunk.toString() << "\n" << pluginChunkOf (resaved).toString();
        // And plays it as the first did.
        expectWithinTolerance (compare (readWavFile (first), readWavFile (second)));
    }

    // A file path is kept as it was stored, whatever system it names.
    const auto linuxSaved = file ("LinuxtoWindows.state");
    for (const char* path : { "/home/someone/Sounds/Rain/rain 2.wav", "C:\\Users\\someone\\Music\\rain.wav" })
    {
        SCOPED_TRACE (path);
        const auto withFile = file ("with-file.state"), back = file ("with-file-back.state");
        ASSERT_TRUE (writeStateWithSound (linuxSaved, "Rain", path, withFile));
        for (const bool windows : { true, false })
        {
            const std::vector<Argument> roundTrip { "render", "BUNDLE", "--in", demo, "--out", file ("x.wav"),
                                                    "--state-in", withFile, "--state-out", back };
            const auto r = windows ? runWindowsHost (roundTrip) : runLinuxHost (roundTrip);
            ASSERT_EQ (r.exitCode, 0) << r.output;
            EXPECT_TRUE (pluginChunkOf (back) == pluginChunkOf (withFile)) << (windows ? "Windows" : "Linux");
        }
    }
}

TEST_F (WindowsRender, ASoundFileOfEachFormatPlaysAsOnLinux)
{
    // The texture alone, at its level, from a file named in the state.
    const auto base = file ("texture-alone.state");
    const auto made = runLinuxHost ({ "render", "BUNDLE", "--in", demo, "--out", file ("base.wav"), "--state-out", base,
                                      "--set", "envelope=off", "--set", "mute=on", "--set", "texture=0" });
    ASSERT_EQ (made.exitCode, 0) << made.output;

    // JUCE writes the lossless formats and Vorbis; Opus and MP3 come from the fixtures.
    juce::AudioBuffer<float> tone (2, 48000);
    for (int i = 0; i < tone.getNumSamples(); ++i)
    {
        tone.setSample (0, i, 0.5f * (float) std::sin (0.0575958653 * i));
        tone.setSample (1, i, 0.25f * (float) std::sin (0.115191731 * i));
    }
    auto write = [&] (juce::AudioFormat&& format, const char* name, int bits)
    {
        const auto f = file (name);
        EXPECT_TRUE (drevane::test::writeSoundFile (format, f, tone, 48000.0, bits, bits == 0 ? 5 : 0)) << name;
        return f;
    };
    const auto fixtures = juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures");
    const juce::File sounds[] = {
        write (juce::WavAudioFormat(), "tone.wav", 24),
        write (juce::AiffAudioFormat(), "tone.aiff", 16),
        write (juce::FlacAudioFormat(), "tone.flac", 16),
        write (juce::OggVorbisAudioFormat(), "tone.ogg", 0),
        fixtures.getChildFile ("tone-stereo.opus"),
        fixtures.getChildFile ("tone-mono.mp3"),
    };

    for (const auto& sound : sounds)
    {
        SCOPED_TRACE (sound.getFileName());
        ASSERT_TRUE (sound.existsAsFile());
        juce::AudioBuffer<float> played[2];
        for (const bool windows : { false, true })
        {
            const auto state = file (windows ? "sound-windows.state" : "sound-linux.state");
            ASSERT_TRUE (writeStateWithSound (base, "User", windows ? windowsPath (sound) : sound.getFullPathName(), state));
            const auto out = file (windows ? "sound-windows.wav" : "sound-linux.wav");
            const std::vector<Argument> arguments { "render", "BUNDLE", "--in", demo, "--out", out, "--state-in", state };
            const auto r = windows ? runWindowsHost (arguments) : runLinuxHost (arguments);
            ASSERT_EQ (r.exitCode, 0) << r.output;
            played[windows ? 1 : 0] = readWavFile (out);
        }
        // The file's tone, not silence, and the same on both (the same Debian versions of the
        // decoders are built for both systems).
        const int last = played[0].getNumSamples() - 48000;
        EXPECT_GT (played[0].getRMSLevel (0, last, 48000), 0.1f);
        expectWithinTolerance (compare (played[0], played[1]));
    }

    // A file no reader can read plays nothing on either system. (On Windows the Windows Media
    // reader tries it.)
    const auto unreadable = file ("tone.wma");
    ASSERT_TRUE (unreadable.replaceWithText ("no sound in here"));
    for (const bool windows : { false, true })
    {
        const auto state = file ("unreadable.state"), out = file ("unreadable.wav");
        ASSERT_TRUE (writeStateWithSound (base, "User", windows ? windowsPath (unreadable) : unreadable.getFullPathName(), state));
        std::vector<Argument> arguments { "render", "BUNDLE", "--in", demo, "--out", out, "--state-in", state };
        if (windows)
            arguments.insert (arguments.end(), { "--settle", windowsMediaSettle });
        const auto r = windows ? runWindowsHost (arguments) : runLinuxHost (arguments);
        ASSERT_EQ (r.exitCode, 0) << r.output;
        const auto audio = readWavFile (out);
        ASSERT_GT (audio.getNumSamples(), 0);
        EXPECT_EQ (audio.getMagnitude (0, audio.getNumSamples()), 0.0f) << (windows ? "Windows" : "Linux");
    }
}

// Windows Media plays on Windows only. The Windows bundle plays each file at the level the same
// tone has from a WAV file, judged after the decoder's first 2048 frames (under Wine they are
// not the signal) and before the sound's first loop; the Linux bundle plays nothing.
TEST_F (WindowsRender, AWindowsMediaFilePlaysOnWindowsAtItsTonesLevel)
{
    const auto base = file ("texture-alone.state");
    const auto made = runLinuxHost ({ "render", "BUNDLE", "--in", demo, "--out", file ("base.wav"), "--state-out", base,
                                      "--set", "envelope=off", "--set", "mute=on", "--set", "texture=0" });
    ASSERT_EQ (made.exitCode, 0) << made.output;

    auto play = [&] (bool windows, const juce::File& sound)
    {
        const auto state = file ("wma.state"), out = file ("wma.wav");
        EXPECT_TRUE (writeStateWithSound (base, "User", windows ? windowsPath (sound) : sound.getFullPathName(), state));
        std::vector<Argument> arguments { "render", "BUNDLE", "--in", demo, "--out", out, "--state-in", state };
        if (windows && sound.hasFileExtension ("wma"))
            arguments.insert (arguments.end(), { "--settle", windowsMediaSettle });
        const auto r = windows ? runWindowsHost (arguments) : runLinuxHost (arguments);
        EXPECT_EQ (r.exitCode, 0) << r.output;
        return readWavFile (out);
    };

    // The fixtures' tones (tests/fixtures/make_fixtures.sh), 3 s long.
    struct Case
    {
        const char* fixture;
        double rate;
        int channels;
    };
    const Case cases[] = { { "tone-stereo.wma", 44100.0, 2 }, { "tone-mono.wma", 48000.0, 1 } };
    const auto fixtures = juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fixture);
        const auto wma = fixtures.getChildFile (c.fixture);
        ASSERT_TRUE (wma.existsAsFile());

        juce::AudioBuffer<float> tone (c.channels, (int) (3 * c.rate));
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < tone.getNumSamples(); ++i)
                tone.setSample (ch, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (ch == 0 ? 440.0 : 880.0) * i / c.rate));
        const auto wav = file ("tone-reference.wav");
        ASSERT_TRUE (drevane::test::writeWav (wav, tone, c.rate, 24));

        const auto reference = play (false, wav);
        const auto onWindows = play (true, wma);
        const auto onLinux = play (false, wma);
        ASSERT_GT (reference.getNumSamples(), 0);
        ASSERT_EQ (onWindows.getNumSamples(), reference.getNumSamples());
        ASSERT_EQ (onLinux.getNumSamples(), reference.getNumSamples());

        // The demo runs at 48 kHz: the 2048 frames and a margin, up to 2.5 s into the sound.
        const int from = 4096, count = 120000 - from;
        for (int ch = 0; ch < 2; ++ch)
        {
            const float level = reference.getRMSLevel (ch, from, count);
            EXPECT_GT (level, 0.1f) << "channel " << ch;
            EXPECT_NEAR (onWindows.getRMSLevel (ch, from, count) / level, 1.0f, 0.06f) << "channel " << ch;
        }
        EXPECT_EQ (onLinux.getMagnitude (0, onLinux.getNumSamples()), 0.0f) << "no Windows Media reader on Linux";
    }
}
