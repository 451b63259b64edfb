// A file rewritten while it loads, between the loader's checks and JUCE's readers: the readers
// are shown the bytes the checks judged, so that a change after the checks can change only the
// audio. The file here is a stream that gives one content on the first read of each byte and
// another on every later read (and, for a file that grows, a second length after the first),
// which is what a file changed on disk at the worst moment looks like, with no timing.
#include "vantor/SoundFileDecoder.h"

#include "DamagedStreams.h"
#include "HostileFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace
{
using namespace drevane::test;

class ChangingStream final : public juce::InputStream
{
public:
    ChangingStream (juce::MemoryBlock firstContent, juce::MemoryBlock laterContent)
        : first (std::move (firstContent)), later (std::move (laterContent)), readBefore (later.getSize(), false)
    {
        jassert (first.getSize() <= later.getSize());
    }

    juce::int64 getTotalLength() override
    {
        // A file that grows: its first length, then its later one.
        const auto size = lengthAsked ? later.getSize() : first.getSize();
        lengthAsked = true;
        return (juce::int64) size;
    }

    bool isExhausted() override { return position >= (juce::int64) later.getSize(); }
    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jlimit ((juce::int64) 0, (juce::int64) later.getSize(), newPosition);
        return true;
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto count = (int) juce::jmin ((juce::int64) maxBytesToRead, (juce::int64) later.getSize() - position);
        auto* bytes = static_cast<char*> (destBuffer);
        for (int i = 0; i < count; ++i, ++position)
        {
            const auto at = (size_t) position;
            const bool firstTime = ! readBefore[at];
            readBefore[at] = true;
            bytes[i] = firstTime && at < first.getSize() ? first[at] : later[at];
        }
        return juce::jmax (0, count);
    }

private:
    juce::MemoryBlock first, later;
    std::vector<bool> readBefore;
    juce::int64 position = 0;
    bool lengthAsked = false;
};

juce::MemoryBlock toneOgg()
{
    juce::MemoryBlock data;
    juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures/tone-stereo.ogg").loadFileAsData (data);
    return data;
}

juce::MemoryBlock wavHoldingVorbis (const juce::MemoryBlock& ogg)
{
    auto format = waveFormat (1, 2, 44100, 16);
    static_cast<juce::uint8*> (format.content.getData())[0] = 0x4f; // WAVE_FORMAT_OGG_VORBIS_MODE_1
    static_cast<juce::uint8*> (format.content.getData())[1] = 0x67;
    return riffFile ({ format, { "data", ogg } });
}

juce::MemoryBlock wavWithChunkBeforeTheAudio (const char* id, const juce::MemoryBlock& content)
{
    return riffFile ({ waveFormat (1, 2, 44100, 16), { id, content }, { "data", patternBytes (400) } });
}

// A recording still being written: the container's size left open, the file ending where the
// audio does; later a chunk follows it.
juce::MemoryBlock openEndedWav (std::vector<WaveChunk> after = {})
{
    std::vector<WaveChunk> chunks { waveFormat (1, 2, 44100, 16), { "data", patternBytes (400) } };
    chunks.insert (chunks.end(), after.begin(), after.end());
    return riffFile (chunks, 0xffffffff);
}

struct ChangeCase
{
    const char* label;
    const char* fileName;
    std::function<juce::MemoryBlock()> first, later;
    int frames; // what the file as the checks read it plays
};

void PrintTo (const ChangeCase& c, std::ostream* os)
{
    *os << c.label;
}

class ChangedUnderTheChecks : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P (ChangedUnderTheChecks, TheReadersAreShownWhatTheChecksJudged)
{
    const auto& c = GetParam();
    const auto first = c.first(), later = c.later();
    ASSERT_GT (first.getSize(), 0u);
    ASSERT_GT (later.getSize(), 0u);

    TempFolder temp;
    // On disk, the file as it first was: the loader's own look at the path finds a sound file.
    const auto file = temp.get().getChildFile (c.fileName);
    ASSERT_TRUE (file.replaceWithData (first.getData(), first.getSize()));

    int opened = 0;
    const auto sound = vantor::decodeSoundFile (file, [&] (const juce::File&)
    {
        ++opened;
        return std::make_unique<ChangingStream> (first, later);
    });
    ASSERT_GT (opened, 0);
    ASSERT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.audio.getNumSamples(), c.frames);

    // The same as the file that never changed.
    const auto steady = vantor::decodeSoundFile (file);
    ASSERT_TRUE (steady.succeeded()) << steady.error;
    ASSERT_EQ (steady.audio.getNumSamples(), sound.audio.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < steady.audio.getNumSamples(); ++i)
            ASSERT_EQ (steady.audio.getSample (ch, i), sound.audio.getSample (ch, i)) << "channel " << ch << " frame " << i;
}

INSTANTIATE_TEST_SUITE_P (
    Files, ChangedUnderTheChecks,
    ::testing::Values (
        // A chunk the walk found unknown becomes one JUCE's reader parses with an XML parser
        // that recurses once per level: to the end of the stack.
        ChangeCase { "JunkBecomesDeepIXml", "junk.wav", [] { return wavWithChunkBeforeTheAudio ("JUNK", nestedXml (100000, true)); },
                     [] { return wavWithChunkBeforeTheAudio ("iXML", nestedXml (100000, true)); }, 100 },
        // A recording that grows after the walk: the chunk that follows the audio is not the file's
        // as it was judged.
        ChangeCase { "OpenEndedWavGrowsADeepIXml", "growing.wav", [] { return openEndedWav(); },
                     [] { return openEndedWav ({ { "iXML", nestedXml (100000, true) } }); }, 100 },
        // A Vorbis setup header that the check read whole becomes one whose codebook libvorbis
        // cannot build (on which it goes on to divide by zero).
        ChangeCase { "VorbisSetupBecomesUnbuildable", "tone.ogg", toneOgg,
                     [] { return vorbisWithOverfullCodebook (toneOgg()); }, 44100 },
        ChangeCase { "VorbisInWavSetupBecomesUnbuildable", "vorbis.wav", [] { return wavHoldingVorbis (toneOgg()); },
                     [] { return wavHoldingVorbis (vorbisWithOverfullCodebook (toneOgg())); }, 44100 }),
    [] (const auto& row) { return std::string (row.param.label); });
} // namespace
