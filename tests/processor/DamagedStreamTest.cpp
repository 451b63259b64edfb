// Ogg Vorbis, Opus and FLAC streams damaged behind checksums that still match, so that the
// damage reaches the codec: each is refused with the loader's text or plays what decodes, and
// none crashes, hangs or sends a sample out of range.
#include "vantor/SoundFileDecoder.h"

#include "DamagedStreams.h"
#include "HostileFiles.h"
#include "TestSupport.h"
#include "WavWriter.h"

#include <gtest/gtest.h>
#include <functional>

namespace
{
using namespace drevane::test;

juce::MemoryBlock fixtureBytes (const char* name)
{
    juce::MemoryBlock bytes;
    juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures").getChildFile (name).loadFileAsData (bytes);
    return bytes;
}

// A second of stereo sines as 16-bit FLAC, as JUCE's writer makes it.
juce::MemoryBlock flacBytes()
{
    TempFolder temp;
    const auto file = temp.get().getChildFile ("tone.flac");
    juce::FlacAudioFormat flac;
    juce::MemoryBlock bytes;
    if (writeSoundFile (flac, file, sines (2, 44100, 0.5f, 0.06), 44100.0, 16))
        file.loadFileAsData (bytes);
    return bytes;
}

// A WAV whose format says Ogg Vorbis and whose data chunk holds the stream: JUCE's WAV reader
// hands such a file to its Ogg Vorbis reader. The loader reads as many frames as the chunk's
// bytes could hold as 16-bit stereo, so room after the stream makes it read on past the first
// few thousand.
juce::MemoryBlock vorbisInWav (const juce::MemoryBlock& ogg)
{
    auto format = waveFormat (1, 2, 44100, 16);
    static_cast<juce::uint8*> (format.content.getData())[0] = 0x4f; // WAVE_FORMAT_OGG_VORBIS_MODE_1
    static_cast<juce::uint8*> (format.content.getData())[1] = 0x67;
    auto data = ogg;
    data.setSize (ogg.getSize() + 65536, true);
    return riffFile ({ format, { "data", data } });
}

struct DamagedStreamCase
{
    const char* label;
    const char* fileName;
    std::function<juce::MemoryBlock()> make;
    const char* error; // empty: the stream plays
    int frames;        // what it plays
};

void PrintTo (const DamagedStreamCase& c, std::ostream* os)
{
    *os << c.label;
}

class DamagedStream : public ::testing::TestWithParam<DamagedStreamCase>
{
};

TEST_P (DamagedStream, IsRefusedOrPlaysWhatDecodes)
{
    const auto& c = GetParam();
    const auto bytes = c.make();
    ASSERT_GT (bytes.getSize(), 0u) << "the fixture is no longer laid out as the damage expects";

    TempFolder temp;
    const auto file = temp.get().getChildFile (c.fileName);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto sound = vantor::decodeSoundFile (file);
    EXPECT_EQ (sound.error, juce::String (c.error));
    EXPECT_EQ (sound.audio.getNumSamples(), c.frames);
    for (int ch = 0; ch < sound.audio.getNumChannels(); ++ch)
        for (int i = 0; i < sound.audio.getNumSamples(); ++i)
        {
            const float v = sound.audio.getSample (ch, i);
            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 16.0f) << "channel " << ch << " frame " << i << ": " << v;
        }
}

const char* const unreadableText = "Unsupported or unreadable file";

INSTANTIATE_TEST_SUITE_P (
    Streams, DamagedStream,
    ::testing::Values (
        // The streams undamaged.
        DamagedStreamCase { "Vorbis", "tone.ogg", [] { return fixtureBytes ("tone-stereo.ogg"); }, "", 44100 },
        DamagedStreamCase { "Opus", "tone.opus", [] { return fixtureBytes ("tone-stereo.opus"); }, "", 48000 },
        // A codebook libvorbis cannot build: its second attempt at the stream divided by zero,
        // also when the stream comes inside a WAV.
        DamagedStreamCase { "VorbisCodebookThatCannotBeBuilt", "codebook.ogg",
                            [] { return vorbisWithOverfullCodebook (fixtureBytes ("tone-stereo.ogg")); }, unreadableText, 0 },
        DamagedStreamCase { "VorbisInWavWithACodebookThatCannotBeBuilt", "codebook.wav",
                            [] { return vorbisInWav (vorbisWithOverfullCodebook (fixtureBytes ("tone-stereo.ogg"))); },
                            unreadableText, 0 },
        // Setup headers damaged throughout: refused by the codecs themselves; audio pages
        // damaged: what decodes plays (an Opus packet that no longer parses is left out).
        DamagedStreamCase { "VorbisSetupPageDamaged", "setup.ogg",
                            [] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.ogg"), 1, 1, 61); }, unreadableText, 0 },
        DamagedStreamCase { "VorbisAudioPagesDamaged", "audio.ogg",
                            [] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.ogg"), 2, 1000, 37); }, "", 44100 },
        DamagedStreamCase { "OpusHeadDamaged", "head.opus",
                            [] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.opus"), 0, 0, 5); }, unreadableText, 0 },
        DamagedStreamCase { "OpusAudioPagesDamaged", "audio.opus",
                            [] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.opus"), 2, 1000, 37); }, "", 44160 },
        DamagedStreamCase { "Flac", "tone.flac", flacBytes, "", 44100 },
        DamagedStreamCase { "FlacFramesDamaged", "frames.flac", [] { return flacWithFramesDamaged (flacBytes(), 101); }, "", 44100 }),
    [] (const auto& row) { return std::string (row.param.label); });
} // namespace
