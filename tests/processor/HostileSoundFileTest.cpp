// Sound files made to break the readers, valid files whose metadata JUCE's readers would
// mishandle, and Ogg and FLAC streams damaged behind checksums that still match (so that the
// damage reaches the codec): each is refused at once with the loader's text only when its
// audio cannot be read, or plays what it really holds (a file whose metadata the readers are
// not shown plays the same samples as its twin without that metadata), and none crashes,
// costs more memory than the audio it gives or sends a sample out of range.
#include "vantor/SoundFileDecoder.h"

#include "AllocationCounter.h"
#include "DamagedStreams.h"
#include "HostileFiles.h"
#include "TestSupport.h"
#include "WavWriter.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace
{
using namespace drevane::test;

const char* const unreadable = "Unsupported or unreadable file";

WaveChunk dataChunk (juce::MemoryBlock bytes, juce::int64 statedSize = -1)
{
    return { "data", std::move (bytes), statedSize };
}

WaveChunk xmlChunk (const char* id, int depth, bool closed = true)
{
    return { id, nestedXml (depth, closed) };
}

// A LIST of labels, each holding `labelBytes` bytes.
WaveChunk labelList (int labels, int labelBytes)
{
    juce::MemoryOutputStream out;
    out.write ("adtl", 4);
    for (int i = 0; i < labels; ++i)
    {
        out.write ("labl", 4);
        out.writeInt (labelBytes);
        for (int b = 0; b < labelBytes; ++b)
            out.writeByte ('x');
    }
    return { "LIST", out.getMemoryBlock() };
}

juce::MemoryBlock wav (std::vector<WaveChunk> chunks, juce::int64 statedRiffSize = -1)
{
    return riffFile (chunks, statedRiffSize);
}

// Made when called, not at start-up: a debug JUCE counts every stream in a list of its own that
// may not exist yet while the program's statics are made.
WaveChunk stereo16Format()
{
    return waveFormat (1, 2, 44100, 16);
}

// The steady audio of every WAV and AIFF row with metadata: 100 stereo 16-bit frames.
juce::MemoryBlock rowAudio()
{
    return patternBytes (400);
}

// A stereo WAV of the rows' audio with these chunks before and after it.
juce::MemoryBlock stereoWav (std::vector<WaveChunk> before, std::vector<WaveChunk> after = {})
{
    std::vector<WaveChunk> chunks { stereo16Format() };
    chunks.insert (chunks.end(), before.begin(), before.end());
    chunks.push_back (dataChunk (rowAudio()));
    chunks.insert (chunks.end(), after.begin(), after.end());
    return wav (chunks);
}

// A stereo AIFF of the rows' audio with these chunks after it.
juce::MemoryBlock stereoAiff (std::vector<WaveChunk> after = {})
{
    return aiffFile (2, 16, 48000.0, rowAudio(), nullptr, -1, after);
}

WaveChunk textChunk (const char* id, const std::string& text)
{
    return { id, juce::MemoryBlock (text.data(), text.size()) };
}

// A chunk whose header claims far more than the file holds after it.
WaveChunk cutShort (const char* id, const std::string& text)
{
    auto chunk = textChunk (id, text);
    chunk.statedSize = 100000;
    return chunk;
}

std::function<juce::MemoryBlock()> plainWav()
{
    return [] { return stereoWav ({}); };
}

juce::MemoryBlock fixtureBytes (const char* name)
{
    juce::MemoryBlock data;
    juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures").getChildFile (name).loadFileAsData (data);
    return data;
}

// A second of stereo sines as 16-bit FLAC, as JUCE's writer makes it.
juce::MemoryBlock flacBytes()
{
    TempFolder temp;
    const auto file = temp.get().getChildFile ("tone.flac");
    juce::FlacAudioFormat flac;
    juce::MemoryBlock data;
    if (writeSoundFile (flac, file, sines (2, 44100, 0.5f, 0.06), 44100.0, 16))
        file.loadFileAsData (data);
    return data;
}

// A WAV whose format says Ogg Vorbis and whose data chunk holds the stream: JUCE's WAV reader
// hands such a file to its Ogg Vorbis reader.
juce::MemoryBlock vorbisInWav (const juce::MemoryBlock& ogg)
{
    auto format = waveFormat (1, 2, 44100, 16);
    static_cast<juce::uint8*> (format.content.getData())[0] = 0x4f; // WAVE_FORMAT_OGG_VORBIS_MODE_1
    static_cast<juce::uint8*> (format.content.getData())[1] = 0x67;
    return wav ({ format, dataChunk (ogg) });
}

// Seven seconds of stereo sines at 44.1 kHz as libvorbis encodes them: far more audio than
// the stream's bytes would hold as 16-bit PCM.
juce::MemoryBlock sevenSecondsOfVorbis()
{
    TempFolder temp;
    const auto file = temp.get().getChildFile ("seven.ogg");
    juce::OggVorbisAudioFormat vorbis;
    juce::MemoryBlock data;
    if (writeSoundFile (vorbis, file, sines (2, 7 * 44100, 0.5f, 0.06), 44100.0, 16))
        file.loadFileAsData (data);
    return data;
}

// 0.2 s of tone, 4 s of digital silence and 0.2 s of tone, in mono at 44.1 kHz: as FLAC a file
// of 7 KB, less than libFLAC's reader takes in at once, so that it holds the whole file.
juce::AudioBuffer<float> toneSilenceTone()
{
    auto audio = sines (1, 194040, 0.1f, 0.06);
    audio.clear (8820, 176400);
    return audio;
}

// The COMM chunk of the rows' audio, as AIFF or AIFC.
WaveChunk rowAudioCommon (const char* compression = nullptr)
{
    return aiffCommon (2, 16, 48000.0, 100, compression);
}

struct HostileCase
{
    const char* label;
    const char* fileName;
    std::function<bool (const juce::File&)> write;
    const char* error;           // empty: the file plays
    int frames;                  // what it plays
    std::size_t maxAllocation;   // the largest allocation decoding may make, in bytes
    // The same audio with honest metadata or none, which must decode to the same samples.
    std::function<juce::MemoryBlock()> twin = {};
    const char* twinFileName = nullptr; // when the twin is of another format
};

void PrintTo (const HostileCase& c, std::ostream* os)
{
    *os << c.label;
}

std::function<bool (const juce::File&)> bytes (std::function<juce::MemoryBlock()> make)
{
    return [make] (const juce::File& f)
    {
        // Nothing made is a maker that failed (a fixture no longer laid out as its damage
        // expects), never a case.
        const auto data = make();
        return data.getSize() > 0 && f.replaceWithData (data.getData(), data.getSize());
    };
}

constexpr std::size_t oneMegabyte = 1 << 20;

class HostileSoundFile : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P (HostileSoundFile, IsRefusedOrPlaysWhatItHolds)
{
    const auto& c = GetParam();
    TempFolder temp;
    const auto file = temp.get().getChildFile (c.fileName);
    ASSERT_TRUE (c.write (file));

    vantor::DecodedSound sound;
    std::size_t largest = 0;
    {
        AllocationScope allocations;
        sound = vantor::decodeSoundFile (file);
        largest = allocations.largest();
    }

    EXPECT_EQ (sound.error, juce::String (c.error));
    EXPECT_EQ (sound.audio.getNumSamples(), c.frames);
    if (countsMalloc()) // the sanitizers keep malloc to themselves
    {
        EXPECT_LE (largest, c.maxAllocation);
    }

    for (int ch = 0; ch < sound.audio.getNumChannels(); ++ch)
        for (int i = 0; i < sound.audio.getNumSamples(); ++i)
        {
            const float v = sound.audio.getSample (ch, i);
            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 16.0f) << "channel " << ch << " frame " << i << ": " << v;
        }

    if (c.twin)
    {
        const auto twinFile = temp.get().getChildFile (juce::String ("twin-") + (c.twinFileName != nullptr ? c.twinFileName : c.fileName));
        const auto twinBytes = c.twin();
        ASSERT_TRUE (twinFile.replaceWithData (twinBytes.getData(), twinBytes.getSize()));
        const auto twin = vantor::decodeSoundFile (twinFile);
        ASSERT_TRUE (twin.succeeded()) << twin.error;
        ASSERT_EQ (twin.audio.getNumSamples(), sound.audio.getNumSamples());
        ASSERT_EQ (twin.audio.getNumChannels(), sound.audio.getNumChannels());
        EXPECT_EQ (twin.sampleRate, sound.sampleRate);
        for (int ch = 0; ch < twin.audio.getNumChannels(); ++ch)
            for (int i = 0; i < twin.audio.getNumSamples(); ++i)
                ASSERT_EQ (twin.audio.getSample (ch, i), sound.audio.getSample (ch, i)) << "channel " << ch << " frame " << i;
    }
}

// Text in the encodings older editors write: Latin-1 and Windows-1252 (Windows), Mac Roman.
const std::string latin1Debut = "D\xe9" "but";
const std::string windows1252Quote = "Don\x92t stop \x80" "5";
const std::string macRomanDebut = "D\x8e" "but";

std::string xmlDeclaring (const char* encoding, const std::string& note)
{
    return std::string ("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<BWFXML><NOTE>" + note
         + "</NOTE></BWFXML>";
}

std::string xmlWithDoctype (bool doctype)
{
    return std::string ("<?xml version=\"1.0\"?>\n") + (doctype ? "<!DOCTYPE BWFXML>\n" : "")
         + "<BWFXML><IXML_VERSION>2.1</IXML_VERSION></BWFXML>";
}

std::string nestedText (int depth)
{
    const auto xml = nestedXml (depth, true);
    return std::string (static_cast<const char*> (xml.getData()), xml.getSize());
}

std::vector<CueText> markerLabels (int count)
{
    std::vector<CueText> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back ({ "labl", "Marker " + std::to_string (i) });
    return texts;
}

const float huge = 3.0e38f;

INSTANTIATE_TEST_SUITE_P (
    Classes, HostileSoundFile,
    ::testing::Values (
        // Frames too wide for JUCE's readers to move through: refused at once.
        HostileCase { "Wav1441Channels", "wide.wav",
                      bytes ([] { return wav ({ waveFormat (1, 1441, 44100, 32), dataChunk (patternBytes (4 * 1441 * 8)) }); }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "Wav2000Channels24Bit", "wide24.wav",
                      bytes ([] { return wav ({ waveFormat (1, 2000, 44100, 24), dataChunk (patternBytes (3 * 2000 * 8)) }); }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "Aiff1441Channels", "wide.aiff",
                      bytes ([] { return aiffFile (1441, 32, 44100.0, patternBytes (4 * 1441 * 8)); }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "Wav1440ChannelsStillPlays", "wide-enough.wav",
                      bytes ([] { return wav ({ waveFormat (1, 1440, 44100, 32), dataChunk (patternBytes (4 * 1440 * 8)) }); }),
                      "", 8, oneMegabyte },
        // An extensible format of more channels than JUCE's channel names reach: it plays.
        HostileCase { "ExtensibleWavOf253Channels", "extensible.wav",
                      bytes ([]
                      {
                          auto format = waveFormat (0xfffe, 253, 44100, 16);
                          juce::MemoryOutputStream extension (format.content, true);
                          extension.writeShort (22);     // the extension's size
                          extension.writeShort (16);     // valid bits
                          extension.writeInt (0);        // no speaker positions
                          extension.writeInt (1);        // PCM
                          const juce::uint8 guid[] = { 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
                          extension.write (guid, sizeof (guid));
                          extension.flush();
                          return wav ({ format, dataChunk (patternBytes (2 * 253 * 8)) });
                      }),
                      "", 8, oneMegabyte },

        // Metadata JUCE's readers would mishandle (XML its parser recurses through to the end
        // of the stack or loops on, label lists it reads for ever or over and over, texts it
        // over-reads): the readers are not shown it, and the audio plays.
        HostileCase { "DeepIXmlPlaysWithItsMetadataHidden", "deep-ixml.wav",
                      bytes ([] { return stereoWav ({ xmlChunk ("iXML", 100000) }); }), "", 100, 4 * oneMegabyte, plainWav() },
        HostileCase { "DeepUnclosedAxmlPlaysWithItsMetadataHidden", "deep-axml.wav",
                      bytes ([] { return stereoWav ({ xmlChunk ("axml", 100000, false) }); }), "", 100, 4 * oneMegabyte,
                      plainWav() },
        HostileCase { "DeepIXmlAfterTheAudioPlaysWithItsMetadataHidden", "deep-ixml-last.wav",
                      bytes ([] { return stereoWav ({}, { xmlChunk ("iXML", 100000) }); }), "", 100, 4 * oneMegabyte, plainWav() },
        HostileCase { "ProcessingInstructionInsideAxmlPlaysWithItsMetadataHidden", "pi.wav",
                      bytes ([] { return stereoWav ({ textChunk ("axml", "<?xml version=\"1.0\"?><a><b><?pi x?>text</b></a>") }); }),
                      "", 100, oneMegabyte, plainWav() },
        HostileCase { "IXmlOfManyDistinctNamesPlaysWithItsMetadataHidden", "names.wav",
                      bytes ([]
                      {
                          juce::MemoryOutputStream xml;
                          xml << "<BWFXML>";
                          for (int i = 0; i < 50000; ++i)
                              xml << "<n" << i << "/>";
                          xml << "</BWFXML>";
                          return stereoWav ({ { "iXML", xml.getMemoryBlock() } });
                      }),
                      "", 100, 4 * oneMegabyte, plainWav() },
        HostileCase { "IXmlOfBrokenUtf8PlaysWithItsMetadataHidden", "utf8x.wav",
                      bytes ([] { return stereoWav ({ textChunk ("iXML", "<a>b\xf0") }); }), "", 100, oneMegabyte, plainWav() },
        // The RIFF's stated size ends inside the header of a chunk that follows: JUCE's reader
        // still reads that chunk whole.
        HostileCase { "DeepAxmlWhoseHeaderStartsBeforeTheRiffEndsPlaysWithItsMetadataHidden", "axml-past-end.wav",
                      bytes ([] { return wav ({ stereo16Format(), dataChunk (rowAudio()), xmlChunk ("axml", 100000) },
                                              4 + (8 + 16) + (8 + 400) + 4); }),
                      "", 100, 4 * oneMegabyte, plainWav() },
        // An RF64 size of 2^63 or more: JUCE's reader adds it up in unsigned 64 bits and walks
        // the whole file.
        HostileCase { "Rf64DeepIXmlBehindARiffSizeOfTwoToThe63PlaysWithItsMetadataHidden", "rf64-ixml.wav",
                      bytes ([] { return rf64File ({ stereo16Format(), dataChunk (rowAudio()), xmlChunk ("iXML", 100000) },
                                                   (juce::uint64) 1 << 63); }),
                      "", 100, 4 * oneMegabyte,
                      [] { return rf64File ({ stereo16Format(), dataChunk (rowAudio()) }); } },
        // Found by fuzzing the same hole: JUCE's parser over-reads the heap on broken UTF-8.
        HostileCase { "Rf64IXmlOfBrokenUtf8BehindARiffSizeOfTwoToThe63PlaysWithItsMetadataHidden", "rf64-utf8.wav",
                      bytes ([]
                      {
                          const auto text = "<?xml version=\"1.0\"?><a><a></a></a" + std::string (60, '\xff') + "></a>";
                          return rf64File ({ stereo16Format(), dataChunk (rowAudio()), textChunk ("iXML", text) },
                                           (juce::uint64) 1 << 63);
                      }),
                      "", 100, oneMegabyte,
                      [] { return rf64File ({ stereo16Format(), dataChunk (rowAudio()) }); } },
        HostileCase { "RecordersIXmlPlays", "field.wav",
                      bytes ([]
                      {
                          return stereoWav ({}, { textChunk ("iXML", "<?xml version=\"1.0\"?><BWFXML><IXML_VERSION>2.1</IXML_VERSION>"
                                                                     "<TRACK_LIST><TRACK_COUNT>2</TRACK_COUNT><TRACK><CHANNEL_INDEX>1"
                                                                     "</CHANNEL_INDEX><NAME>Boom</NAME></TRACK></TRACK_LIST></BWFXML>") });
                      }),
                      "", 100, oneMegabyte, plainWav() },
        HostileCase { "LabelsTooShortForTheirTextPlayWithTheirListHidden", "labels.wav",
                      bytes ([] { return stereoWav ({ labelList (3000, 0) }); }), "", 100, oneMegabyte, plainWav() },
        HostileCase { "LabelOfBrokenUtf8PlaysWithItsListHidden", "utf8.wav",
                      bytes ([]
                      {
                          juce::MemoryOutputStream list;
                          list.write ("adtl", 4);
                          list.write ("labl", 4);
                          list.writeInt (7);
                          list.writeInt (1);
                          list.write ("ab\xe2", 3);
                          return stereoWav ({ { "LIST", list.getMemoryBlock() } });
                      }),
                      "", 100, oneMegabyte, plainWav() },
        // A stray byte after the last label, and the list's pad byte missing at the end of the
        // file: JUCE's reader would stop at the end of the file short of the list's end, for ever.
        HostileCase { "LabelListEndingPastTheFilePlaysWithItsListHidden", "list-end.wav",
                      bytes ([]
                      {
                          auto list = labelList (1, 4);
                          list.content.append ("x", 1);
                          auto file = stereoWav ({}, { list });
                          file.setSize (file.getSize() - 1);
                          return file;
                      }),
                      "", 100, oneMegabyte, plainWav() },
        HostileCase { "HonestLabelsPlay", "honest-labels.wav",
                      bytes ([] { return stereoWav ({ labelList (3, 8) }); }), "", 100, oneMegabyte, plainWav() },
        // JUCE's WAV reader ends its walk at an empty chunk it does not know: empty metadata
        // chunks are shown as they are, so that the audio after them is still found.
        HostileCase { "EmptyMetadataChunksStayAsTheyAreAndTheAudioAfterThemPlays", "empty-chunks.wav",
                      bytes ([]
                      {
                          std::vector<WaveChunk> empty;
                          for (const char* id : { "bext", "smpl", "inst", "INST", "cue ", "axml", "iXML", "LIST", "acid", "Trkn" })
                              empty.push_back ({ id, {} });
                          return stereoWav (empty);
                      }),
                      "", 100, oneMegabyte, plainWav() },
        // Chunks by the thousand, each a few system calls for JUCE's reader: refused.
        HostileCase { "MoreChunksThanAnyFile", "chunks.wav",
                      bytes ([]
                      {
                          std::vector<WaveChunk> junk;
                          for (int i = 0; i < 5000; ++i)
                              junk.push_back (textChunk ("JUNK", "jj"));
                          return stereoWav (junk);
                      }),
                      unreadable, 0, oneMegabyte },

        // Valid files as editors, recorders and taggers write them, beside their ASCII twins.
        HostileCase { "CueTextsInLatin1", "latin1.wav",
                      bytes ([] { return stereoWav ({ cueTextList ({ { "labl", latin1Debut }, { "note", latin1Debut }, { "ltxt", latin1Debut } }) }); }),
                      "", 100, oneMegabyte,
                      [] { return stereoWav ({ cueTextList ({ { "labl", "Debut" }, { "note", "Debut" }, { "ltxt", "Debut" } }) }); } },
        HostileCase { "CueLabelInWindows1252", "cp1252.wav",
                      bytes ([] { return stereoWav ({}, { cueTextList ({ { "labl", windows1252Quote } }) }); }), "", 100, oneMegabyte,
                      [] { return stereoWav ({}, { cueTextList ({ { "labl", "Don't stop E5" } }) }); } },
        HostileCase { "AiffMarkerAndCommentInMacRoman", "macroman.aiff",
                      bytes ([] { return stereoAiff ({ aiffMarkers ({ macRomanDebut, "Fin" }), aiffComments ({ "Caf\x8e" }) }); }),
                      "", 100, oneMegabyte,
                      [] { return stereoAiff ({ aiffMarkers ({ "Debut", "Fin" }), aiffComments ({ "Cafe" }) }); } },
        HostileCase { "IXmlDeclaredLatin1", "ixml-latin1.wav",
                      bytes ([] { return stereoWav ({ textChunk ("iXML", xmlDeclaring ("ISO-8859-1", latin1Debut)) }); }),
                      "", 100, oneMegabyte,
                      [] { return stereoWav ({ textChunk ("iXML", xmlDeclaring ("UTF-8", "Debut")) }); } },
        HostileCase { "AxmlDeclaredLatin1", "axml-latin1.wav",
                      bytes ([] { return stereoWav ({ textChunk ("axml", xmlDeclaring ("ISO-8859-1", latin1Debut)) }); }),
                      "", 100, oneMegabyte,
                      [] { return stereoWav ({ textChunk ("axml", xmlDeclaring ("UTF-8", "Debut")) }); } },
        HostileCase { "IXmlWithADoctype", "doctype.wav",
                      bytes ([] { return stereoWav ({ textChunk ("iXML", xmlWithDoctype (true)) }); }), "", 100, oneMegabyte,
                      [] { return stereoWav ({ textChunk ("iXML", xmlWithDoctype (false)) }); } },
        HostileCase { "IXmlNested100Deep", "nested.wav",
                      bytes ([] { return stereoWav ({ textChunk ("iXML", nestedText (100)) }); }), "", 100, oneMegabyte,
                      [] { return stereoWav ({ textChunk ("iXML", nestedText (3)) }); } },
        HostileCase { "FiveThousandCueLabels", "many-labels.wav",
                      bytes ([] { return stereoWav ({ cueTextList (markerLabels (5000)) }); }), "", 100, oneMegabyte,
                      [] { return stereoWav ({ cueTextList (markerLabels (3)) }); } },
        // A partial download: the audio whole, a tagger's chunk at the end cut short.
        HostileCase { "Id3ChunkCutShortAfterTheAudio", "id3-cut.wav",
                      bytes ([] { return stereoWav ({}, { cutShort ("id3 ", "ID3\x04") }); }), "", 100, oneMegabyte,
                      [] { return stereoWav ({}, { textChunk ("id3 ", "ID3\x04") }); } },
        HostileCase { "InfoListCutShortAfterTheAudio", "info-cut.wav",
                      bytes ([] { return stereoWav ({}, { cutShort ("LIST", "INFOINAM") }); }), "", 100, oneMegabyte,
                      [] { return stereoWav ({}, { textChunk ("LIST", std::string ("INFOINAM\x02\0\0\0x\0", 14)) }); } },
        HostileCase { "JunkCutShortAfterTheAudio", "junk-cut.wav",
                      bytes ([] { return stereoWav ({}, { cutShort ("JUNK", "jjjj") }); }), "", 100, oneMegabyte, plainWav() },
        HostileCase { "AiffCommentCutShortAfterTheAudio", "comt-cut.aiff",
                      bytes ([] { return stereoAiff ({ cutShort ("COMT", "\x01") }); }), "", 100, oneMegabyte,
                      [] { return stereoAiff ({ aiffComments ({ "Cafe" }) }); } },
        // The last header itself cut short: the readers take it as an empty chunk.
        HostileCase { "MetadataHeaderCutShortAtTheEnd", "header-cut.wav",
                      bytes ([]
                      {
                          auto file = stereoWav ({}, { textChunk ("iXML", "") });
                          file.setSize (file.getSize() - 2);
                          return file;
                      }),
                      "", 100, oneMegabyte, plainWav() },
        // Cut files play the frames they hold.
        HostileCase { "WavCutShort", "cut.wav",
                      bytes ([] { return wav ({ stereo16Format(), dataChunk (patternBytes (4000), 400000) }); }),
                      "", 1000, oneMegabyte },
        HostileCase { "WavStreamingSizes", "streaming.wav",
                      bytes ([] { return wav ({ stereo16Format(), dataChunk (patternBytes (4002), 0xffffffff) }, 0xffffffff); }),
                      "", 1000, oneMegabyte },
        HostileCase { "WavCutBelowFourFrames", "cut-empty.wav",
                      bytes ([] { return wav ({ stereo16Format(), dataChunk (patternBytes (12), 400000) }); }),
                      "File is empty", 0, oneMegabyte },
        HostileCase { "AiffCutShort", "cut.aiff",
                      bytes ([] { return aiffFile (2, 16, 48000.0, patternBytes (4000), nullptr, 100000); }),
                      "", 1000, oneMegabyte },

        // An AIFF whose reader never reaches its sound data has no audio to give: beside each,
        // its twin that holds its sound data where the reader finds it.
        HostileCase { "AiffOfNoSoundData", "no-ssnd.aiff",
                      bytes ([] { return aiffOfChunks ({ rowAudioCommon(), { "APPL", patternBytes (400) } }); }),
                      "File is empty", 0, oneMegabyte },
        HostileCase { "AiffOfSoundData", "ssnd.aiff",
                      bytes ([] { return aiffOfChunks ({ rowAudioCommon(), { "APPL", patternBytes (400) }, aiffSoundData (rowAudio()) }); }),
                      "", 100, oneMegabyte, [] { return stereoAiff(); } },
        // JUCE's reader ends its walk at a version it does not know.
        HostileCase { "AifcOfAnUnknownVersionBeforeItsSoundData", "fver.aiff",
                      bytes ([] { return aiffOfChunks ({ rowAudioCommon ("NONE"), aiffVersion (1), aiffSoundData (rowAudio()) }, true); }),
                      "File is empty", 0, oneMegabyte },
        HostileCase { "AifcOfItsVersionBeforeItsSoundData", "fver-known.aiff",
                      bytes ([] { return aiffOfChunks ({ rowAudioCommon ("NONE"), aiffVersion (0xa2805140), aiffSoundData (rowAudio()) }, true); }),
                      "", 100, oneMegabyte, [] { return stereoAiff(); } },

        // Ogg Vorbis inside a WAV is as long as its stream, not as its bytes would be as PCM.
        HostileCase { "VorbisInWavPlaysWhole", "vorbis.wav", bytes ([] { return vorbisInWav (sevenSecondsOfVorbis()); }),
                      "", 7 * 44100, 4 * oneMegabyte, sevenSecondsOfVorbis, "vorbis.ogg" },

        // A small FLAC that states no length, as streaming encoders write it, plays to its end
        // through the silence in its middle, as its twin that states its length does.
        HostileCase { "SmallFlacOfNoLength", "no-length.flac", bytes ([] { return flacOf (toneSilenceTone(), 44100.0, 0); }),
                      "", 194040, 4 * oneMegabyte, [] { return flacOf (toneSilenceTone(), 44100.0); } },

        // A FLAC whose header claims ten minutes and holds half a second: the half second.
        HostileCase { "FlacClaimingTenMinutes", "claims.flac",
                      [] (const juce::File& f) { return writeFlacClaiming (f, 24000, 48000.0, 600 * 48000); },
                      "", 24000, 8 * oneMegabyte },
        // One whose reader meets the end of the file while it opens: nothing of the ten minutes
        // claimed is in the file.
        HostileCase { "FlacWhoseMetadataRunsPastTheEnd", "metadata.flac",
                      bytes ([] { return flacOfMetadataRunningPastTheEnd (600 * 48000, 48000, 8000); }),
                      "File is empty", 0, oneMegabyte },

        // Samples no real file holds are bounded where they enter the sound.
        HostileCase { "FloatWavOfHugeValues", "huge.wav",
                      bytes ([]
                      {
                          return wav ({ waveFormat (3, 2, 48000, 32),
                                        dataChunk (floatBytes ({ 1.0e10f, -huge, huge, 0.5f, std::numeric_limits<float>::quiet_NaN(),
                                                                 -std::numeric_limits<float>::infinity(), 1.0e-3f, -20.0f })) });
                      }),
                      "", 4, oneMegabyte },
        HostileCase { "AifcFloatOfHugeValues", "huge.aiff",
                      bytes ([] { return aiffFile (1, 32, 48000.0, floatBytes ({ huge, -huge, 1.0e10f, 0.25f }, true), "fl32"); }),
                      "", 4, oneMegabyte },
        HostileCase { "PcmLabelledAsFloat", "labelled.wav",
                      bytes ([] { return wav ({ waveFormat (3, 2, 48000, 32), dataChunk (patternBytes (4000)) }); }),
                      "", 500, oneMegabyte },

        // Streams damaged behind checksums that still match, beside the streams undamaged. A
        // Vorbis codebook libvorbis cannot build: its second attempt at the stream divided by
        // zero, also when the stream comes inside a WAV.
        HostileCase { "Vorbis", "tone.ogg", bytes ([] { return fixtureBytes ("tone-stereo.ogg"); }), "", 44100, oneMegabyte },
        HostileCase { "VorbisCodebookThatCannotBeBuilt", "codebook.ogg",
                      bytes ([] { return vorbisWithOverfullCodebook (fixtureBytes ("tone-stereo.ogg")); }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "VorbisInWavWithACodebookThatCannotBeBuilt", "codebook.wav",
                      bytes ([] { return vorbisInWav (vorbisWithOverfullCodebook (fixtureBytes ("tone-stereo.ogg"))); }),
                      unreadable, 0, oneMegabyte },
        // Setup headers damaged throughout are refused by the codecs themselves; from damaged
        // audio pages what decodes plays (an Opus packet that no longer parses is left out).
        HostileCase { "VorbisSetupPageDamaged", "setup.ogg",
                      bytes ([] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.ogg"), 1, 1, 61); }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "VorbisAudioPagesDamaged", "audio.ogg",
                      bytes ([] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.ogg"), 2, 1000, 37); }),
                      "", 44100, oneMegabyte },
        HostileCase { "Opus", "tone.opus", bytes ([] { return fixtureBytes ("tone-stereo.opus"); }), "", 48000, oneMegabyte },
        HostileCase { "OpusHeadDamaged", "head.opus",
                      bytes ([] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.opus"), 0, 0, 5); }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "OpusAudioPagesDamaged", "audio.opus",
                      bytes ([] { return oggWithPagesDamaged (fixtureBytes ("tone-stereo.opus"), 2, 1000, 37); }),
                      "", 44160, oneMegabyte },
        HostileCase { "Flac", "tone.flac", bytes (flacBytes), "", 44100, oneMegabyte },
        HostileCase { "FlacFramesDamaged", "frames.flac", bytes ([] { return flacWithFramesDamaged (flacBytes(), 101); }),
                      "", 44100, oneMegabyte }),
    [] (const auto& row) { return std::string (row.param.label); });

// A real 10 GB RF64 recording (sparse on disk): its true sizes come from ds64, the walk skips
// the audio instead of reading it as chunk headers, and a chunk after the audio is still seen.
TEST (HostileSoundFileRf64, TenGigabytesLoadTheirFirstTenMinutesAndTheChunkAfterTheAudioIsHidden)
{
    TempFolder temp;
    constexpr juce::int64 tenGigabytes = 10'000'000'000;

    const auto plain = temp.get().getChildFile ("long.wav");
    ASSERT_TRUE (writeSparseRf64 (plain, tenGigabytes));
    const auto sound = vantor::decodeSoundFile (plain);
    ASSERT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.audio.getNumSamples(), 600 * 8000);
    EXPECT_EQ (sound.sampleRate, 8000.0);

    // Were the chunk after the audio not found and hidden, JUCE's reader would parse it.
    const auto deep = xmlChunk ("iXML", 100000);
    const auto tagged = temp.get().getChildFile ("tagged.wav");
    ASSERT_TRUE (writeSparseRf64 (tagged, tenGigabytes, &deep));
    const auto taggedSound = vantor::decodeSoundFile (tagged);
    ASSERT_TRUE (taggedSound.succeeded()) << taggedSound.error;
    EXPECT_EQ (taggedSound.audio.getNumSamples(), 600 * 8000);
}
} // namespace
