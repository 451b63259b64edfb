// Sound files made to break the readers: each is refused at once with the loader's text or
// plays what it really holds, and none costs more memory than the audio it gives or sends a
// sample out of range.
#include "vantor/SoundFileDecoder.h"

#include "AllocationCounter.h"
#include "HostileFiles.h"
#include "TestSupport.h"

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

struct HostileCase
{
    const char* label;
    const char* fileName;
    std::function<bool (const juce::File&)> write;
    const char* error;           // empty: the file plays
    int frames;                  // what it plays
    std::size_t maxAllocation;   // the largest allocation decoding may make, in bytes
};

void PrintTo (const HostileCase& c, std::ostream* os)
{
    *os << c.label;
}

std::function<bool (const juce::File&)> bytes (std::function<juce::MemoryBlock()> make)
{
    return [make] (const juce::File& f)
    {
        const auto data = make();
        return f.replaceWithData (data.getData(), data.getSize());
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

        // XML inside a WAV that JUCE's parser would recurse through to the end of the stack.
        HostileCase { "DeepIXml", "deep-ixml.wav",
                      bytes ([] { return wav ({ stereo16Format(), xmlChunk ("iXML", 100000), dataChunk (patternBytes (400)) }); }),
                      unreadable, 0, 4 * oneMegabyte },
        HostileCase { "DeepUnclosedAxml", "deep-axml.wav",
                      bytes ([] { return wav ({ stereo16Format(), xmlChunk ("axml", 100000, false), dataChunk (patternBytes (400)) }); }),
                      unreadable, 0, 4 * oneMegabyte },
        HostileCase { "DeepIXmlAfterTheAudio", "deep-ixml-last.wav",
                      bytes ([] { return wav ({ stereo16Format(), dataChunk (patternBytes (400)), xmlChunk ("iXML", 100000) }); }),
                      unreadable, 0, 4 * oneMegabyte },
        HostileCase { "ProcessingInstructionInsideAxml", "pi.wav",
                      bytes ([]
                      {
                          const char* axml = "<?xml version=\"1.0\"?><a><b><?pi x?>text</b></a>";
                          return wav ({ stereo16Format(), { "axml", juce::MemoryBlock (axml, strlen (axml)) }, dataChunk (patternBytes (400)) });
                      }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "IXmlOfManyDistinctNames", "names.wav",
                      bytes ([]
                      {
                          juce::MemoryOutputStream xml;
                          xml << "<BWFXML>";
                          for (int i = 0; i < 50000; ++i)
                              xml << "<n" << i << "/>";
                          xml << "</BWFXML>";
                          return wav ({ stereo16Format(), { "iXML", xml.getMemoryBlock() }, dataChunk (patternBytes (400)) });
                      }),
                      unreadable, 0, 4 * oneMegabyte },
        HostileCase { "RecordersIXmlPlays", "field.wav",
                      bytes ([]
                      {
                          const char* ixml = "<?xml version=\"1.0\"?><BWFXML><IXML_VERSION>2.1</IXML_VERSION>"
                                             "<TRACK_LIST><TRACK_COUNT>2</TRACK_COUNT><TRACK><CHANNEL_INDEX>1</CHANNEL_INDEX>"
                                             "<NAME>Boom</NAME></TRACK></TRACK_LIST></BWFXML>";
                          return wav ({ stereo16Format(), dataChunk (patternBytes (400)),
                                        { "iXML", juce::MemoryBlock (ixml, strlen (ixml)) } });
                      }),
                      "", 100, oneMegabyte },

        // Chunk lists that would keep JUCE's reader walking or reading for ever.
        HostileCase { "LabelsTooShortForTheirText", "labels.wav",
                      bytes ([] { return wav ({ stereo16Format(), labelList (3000, 0), dataChunk (patternBytes (400)) }); }),
                      unreadable, 0, oneMegabyte },
        // Text JUCE's readers take as UTF-8 unchecked, where a broken sequence at its end makes
        // them read past it.
        HostileCase { "LabelOfBrokenUtf8", "utf8.wav",
                      bytes ([]
                      {
                          juce::MemoryOutputStream list;
                          list.write ("adtl", 4);
                          list.write ("labl", 4);
                          list.writeInt (7);
                          list.writeInt (1);
                          list.writeByte ('a'); list.writeByte ('b'); list.writeByte ((char) 0xE2);
                          return wav ({ stereo16Format(), { "LIST", list.getMemoryBlock() }, dataChunk (patternBytes (400)) });
                      }),
                      unreadable, 0, oneMegabyte },
        HostileCase { "IXmlOfBrokenUtf8", "utf8x.wav",
                      bytes ([]
                      {
                          const char text[] = { '<', 'a', '>', 'b', (char) 0xF0 };
                          return wav ({ stereo16Format(), { "iXML", juce::MemoryBlock (text, sizeof (text)) }, dataChunk (patternBytes (400)) });
                      }),
                      unreadable, 0, oneMegabyte },
        // A stray byte after the last label, and the list's pad byte missing at the end of the
        // file: JUCE's reader stops at the end of the file short of the list's end, for ever.
        HostileCase { "LabelListEndingPastTheFile", "list-end.wav",
                      bytes ([]
                      {
                          auto list = labelList (1, 4);
                          list.content.append ("x", 1);
                          auto file = wav ({ stereo16Format(), dataChunk (patternBytes (400)), list });
                          file.setSize (file.getSize() - 1);
                          return file;
                      }),
                      unreadable, 0, oneMegabyte },
        // The RIFF's stated size ends inside the header of a chunk that follows: JUCE's reader
        // still reads that chunk whole.
        HostileCase { "DeepAxmlWhoseHeaderStartsBeforeTheRiffEnds", "axml-past-end.wav",
                      bytes ([] { return wav ({ stereo16Format(), dataChunk (patternBytes (400)), xmlChunk ("axml", 100000) },
                                              4 + (8 + 16) + (8 + 400) + 4); }),
                      unreadable, 0, 4 * oneMegabyte },
        HostileCase { "HonestLabelsPlay", "honest-labels.wav",
                      bytes ([] { return wav ({ stereo16Format(), labelList (3, 8), dataChunk (patternBytes (400)) }); }),
                      "", 100, oneMegabyte },
        HostileCase { "MoreChunksThanAnyFile", "chunks.wav",
                      bytes ([]
                      {
                          std::vector<WaveChunk> chunks { stereo16Format() };
                          for (int i = 0; i < 5000; ++i)
                              chunks.push_back ({ "JUNK", {} });
                          chunks.push_back (dataChunk (patternBytes (400)));
                          return wav (chunks);
                      }),
                      unreadable, 0, oneMegabyte },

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

        // A FLAC whose header claims ten minutes and holds half a second: the half second.
        HostileCase { "FlacClaimingTenMinutes", "claims.flac",
                      [] (const juce::File& f) { return writeFlacClaiming (f, 24000, 48000.0, 600 * 48000); },
                      "", 24000, 8 * oneMegabyte },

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
                      "", 500, oneMegabyte }),
    [] (const auto& row) { return std::string (row.param.label); });

// A real 10 GB RF64 recording (sparse on disk): its true sizes come from ds64, the walk skips
// the audio instead of reading it as chunk headers, and a chunk after the audio is still seen.
TEST (HostileSoundFileRf64, TenGigabytesLoadTheirFirstTenMinutesAndTheChunkAfterTheAudioCounts)
{
    TempFolder temp;
    constexpr juce::int64 tenGigabytes = 10'000'000'000;

    const auto plain = temp.get().getChildFile ("long.wav");
    ASSERT_TRUE (writeSparseRf64 (plain, tenGigabytes));
    const auto sound = vantor::decodeSoundFile (plain);
    ASSERT_TRUE (sound.succeeded()) << sound.error;
    EXPECT_EQ (sound.audio.getNumSamples(), 600 * 8000);
    EXPECT_EQ (sound.sampleRate, 8000.0);

    const auto deep = xmlChunk ("iXML", 100000);
    const auto tagged = temp.get().getChildFile ("tagged.wav");
    ASSERT_TRUE (writeSparseRf64 (tagged, tenGigabytes, &deep));
    EXPECT_EQ (vantor::decodeSoundFile (tagged).error, unreadable);
}
} // namespace
