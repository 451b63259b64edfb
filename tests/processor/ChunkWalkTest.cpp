// The walk before JUCE's readers and the loader's stream together: JUCE's own WAV and AIFF
// readers, given a file that carries every kind of metadata they know, find its audio and
// none of its metadata, where the file as it is gives them all of it.
#include "vantor/ChunkWalk.h"
#include "vantor/DecoderInputStream.h"

#include "HostileFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace drevane::test;

WaveChunk zeroedChunk (const char* id, int bytes, std::initializer_list<std::pair<int, int>> setBytes = {})
{
    juce::MemoryBlock content ((size_t) bytes, true);
    for (const auto& [at, value] : setBytes)
        content[(size_t) at] = (char) value;
    return { id, content };
}

WaveChunk metadataText (const char* id, const juce::String& text)
{
    return { id, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()) };
}

juce::MemoryBlock wavOfEveryMetadataKind()
{
    juce::MemoryOutputStream info;
    info.write ("INFOINAM", 8);
    info.writeInt (6);
    info.write ("Title", 6);

    return riffFile ({ waveFormat (1, 2, 44100, 16),
                       zeroedChunk ("bext", 602, { { 0, 'T' } }),
                       zeroedChunk ("smpl", 36 + 24, { { 0, 7 }, { 28, 1 } }), // a maker, one loop
                       zeroedChunk ("inst", 7, { { 0, 60 } }),
                       zeroedChunk ("cue ", 4 + 24, { { 0, 1 } }), // one cue point
                       metadataText ("axml", "<ebucore:ebuCoreMain><ebucore:coreMetadata><ebucore:identifier><dc:identifier>"
                                       "ISRC:GBAYE0000001</dc:identifier></ebucore:identifier></ebucore:coreMetadata>"
                                       "</ebucore:ebuCoreMain>"),
                       metadataText ("iXML", "<BWFXML><IXML_VERSION>2.1</IXML_VERSION></BWFXML>"),
                       { "LIST", info.getMemoryBlock() },
                       cueTextList ({ { "labl", "Start" } }),
                       zeroedChunk ("acid", 24, { { 0, 1 }, { 12, 4 } }), // one shot, four beats
                       metadataText ("Trkn", "<LOOPINFO/>"),
                       { "data", patternBytes (400) } });
}

juce::MemoryBlock aiffOfEveryMetadataKind()
{
    juce::MemoryBlock cate (4 + 50, true);
    cate.copyFrom ("Drums", 4, 5);
    return aiffFile (2, 16, 48000.0, patternBytes (400), nullptr, -1,
                     { aiffMarkers ({ "Start" }), aiffComments ({ "Take 1" }), zeroedChunk ("INST", 20, { { 0, 60 } }),
                       zeroedChunk ("basc", 84, { { 7, 4 } }), { "cate", cate } });
}

struct OpenedByJuce
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> audio;
};

// JUCE's reader of the format over the file as it is, or as the loader's stream shows it.
OpenedByJuce openThroughTheLoadersStream (juce::AudioFormat& format, const juce::MemoryBlock& file, bool hidden)
{
    auto source = std::make_unique<juce::MemoryInputStream> (file, true);
    std::vector<juce::int64> ids;
    if (hidden)
    {
        const auto layout = vantor::walkChunks (*source);
        EXPECT_TRUE (layout.acceptable);
        ids = layout.hiddenIds;
        source->setPosition (0);
    }
    OpenedByJuce opened;
    opened.reader.reset (format.createReaderFor (new vantor::DecoderInputStream (std::move (source), ids), true));
    if (opened.reader != nullptr)
    {
        opened.audio.setSize ((int) opened.reader->numChannels, (int) opened.reader->lengthInSamples);
        opened.reader->read (&opened.audio, 0, opened.audio.getNumSamples(), 0, true, true);
    }
    return opened;
}

void expectSameAudio (const OpenedByJuce& a, const OpenedByJuce& b)
{
    ASSERT_EQ (a.audio.getNumChannels(), b.audio.getNumChannels());
    ASSERT_EQ (a.audio.getNumSamples(), b.audio.getNumSamples());
    for (int ch = 0; ch < a.audio.getNumChannels(); ++ch)
        for (int i = 0; i < a.audio.getNumSamples(); ++i)
            ASSERT_EQ (a.audio.getSample (ch, i), b.audio.getSample (ch, i)) << "channel " << ch << " frame " << i;
}

// JUCE's reader of the format reports every metadata key named from the file as it is, and
// none through the loader's stream, where the audio is the same.
void expectShownTheAudioAndNoMetadata (juce::AudioFormat& format, const juce::MemoryBlock& file,
                                       std::initializer_list<const char*> keys)
{
    const auto plain = openThroughTheLoadersStream (format, file, false);
    ASSERT_NE (plain.reader, nullptr);
    for (const char* key : keys)
        EXPECT_TRUE (plain.reader->metadataValues.containsKey (key)) << key << " (the file carries it)";

    const auto shown = openThroughTheLoadersStream (format, file, true);
    ASSERT_NE (shown.reader, nullptr);
    EXPECT_EQ (shown.reader->metadataValues.size(), 0) << shown.reader->metadataValues.getDescription();
    EXPECT_EQ (shown.reader->lengthInSamples, 100);
    expectSameAudio (plain, shown);
}

TEST (ChunkWalk, JucesWavReaderIsShownTheAudioAndNoMetadata)
{
    juce::WavAudioFormat format;
    expectShownTheAudioAndNoMetadata (format, wavOfEveryMetadataKind(),
                                      { juce::WavAudioFormat::bwavDescription, "Manufacturer", "MidiUnityNote", "NumCuePoints",
                                        juce::WavAudioFormat::internationalStandardRecordingCode,
                                        juce::WavAudioFormat::aswgVersion, juce::WavAudioFormat::riffInfoTitle, "CueLabel0Text",
                                        juce::WavAudioFormat::acidBeats, juce::WavAudioFormat::tracktionLoopInfo });
}

TEST (ChunkWalk, JucesAiffReaderIsShownTheAudioAndNoMetadata)
{
    juce::AiffAudioFormat format;
    expectShownTheAudioAndNoMetadata (format, aiffOfEveryMetadataKind(),
                                      { "NumCuePoints", "NumCueNotes", "MidiUnityNote", juce::AiffAudioFormat::appleBeats,
                                        juce::AiffAudioFormat::appleTag });
}

// JUCE's AIFF reader reads an empty MARK's count from whatever follows it (here the sound
// data's header: 21,331 markers read out of the audio), and walks on past an unknown empty
// chunk: an empty one is hidden too.
TEST (ChunkWalk, AnEmptyAiffMarkerChunkIsHidden)
{
    juce::AiffAudioFormat format;
    auto file = aiffFile (2, 16, 48000.0, patternBytes (400));
    // Between COMM (12 + 8 + 18 bytes) and SSND.
    juce::MemoryBlock withMarker;
    withMarker.append (file.getData(), 38);
    withMarker.append ("MARK\0\0\0\0", 8);
    withMarker.append (static_cast<const char*> (file.getData()) + 38, file.getSize() - 38);
    const auto formSize = (juce::uint32) withMarker.getSize() - 8;
    for (int i = 0; i < 4; ++i)
        withMarker[(size_t) (4 + i)] = (char) (formSize >> (8 * (3 - i)));

    const auto plain = openThroughTheLoadersStream (format, withMarker, false);
    ASSERT_NE (plain.reader, nullptr);
    EXPECT_EQ (plain.reader->metadataValues["NumCuePoints"], "21331");

    const auto shown = openThroughTheLoadersStream (format, withMarker, true);
    ASSERT_NE (shown.reader, nullptr);
    EXPECT_EQ (shown.reader->metadataValues.size(), 0);
    expectSameAudio (plain, shown);
}
} // namespace
