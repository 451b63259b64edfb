#include "vantor/ChunkWalk.h"

#include <algorithm>
#include <iterator>

// The walk repeats JUCE 7.0.5's WAV and AIFF readers (their constructors in
// juce_WavAudioFormat.cpp and juce_AiffAudioFormat.cpp): which chunks they turn into metadata,
// how they step from chunk to chunk (RIFF's pad byte, AIFF's even alignment, RF64's sizes from
// ds64, the container's size taken unsigned or signed) and where they stop; and neither may
// know DecoderInputStream's stand-in identifier. When JUCE changes, check all of it against
// the new readers, re-run the ChunkWalk tests (JUCE's own readers shown the hidden file), the
// HostileSoundFile tests (HostileSoundFileRf64 among them) and the sound-file fuzz target,
// then move this check to the new version.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "ChunkWalk walks chunks as JUCE 7.0.5's WAV and AIFF readers do: check which chunks they take and how they "
               "walk them against the new readers and re-run the ChunkWalk and HostileSoundFile tests");

namespace vantor
{
namespace
{
constexpr juce::uint32 chunkTag (const char (&s)[5])
{
    return ((juce::uint32) (unsigned char) s[0] << 24) | ((juce::uint32) (unsigned char) s[1] << 16)
         | ((juce::uint32) (unsigned char) s[2] << 8) | (juce::uint32) (unsigned char) s[3];
}

// The chunks JUCE 7.0.5's readers turn into metadata (see the version check above).
constexpr juce::uint32 wavMetadata[] = { chunkTag ("bext"), chunkTag ("smpl"), chunkTag ("inst"), chunkTag ("INST"),
                                         chunkTag ("cue "), chunkTag ("axml"), chunkTag ("iXML"), chunkTag ("LIST"),
                                         chunkTag ("acid"), chunkTag ("Trkn") };
constexpr juce::uint32 aiffMetadata[] = { chunkTag ("MARK"), chunkTag ("COMT"), chunkTag ("INST"), chunkTag ("basc"),
                                          chunkTag ("cate") };

// The fields of a format chunk the readers read whatever its size: a WAV's format up to its
// extensible sub-format, an AIFF's COMM up to its compression type.
constexpr int wavFormatBytes = 40;
constexpr int aiffFormatBytes = 22;
constexpr int walkBufferBytes = 512;

// The version JUCE's AIFF reader takes from an FVER chunk; it ends its walk at any other.
bool isAiffVersionTheReaderTakes (juce::int32 version)
{
    return version == 0 || version == (juce::int32) 0xa2805140;
}

template <std::size_t n>
bool isOneOf (juce::uint32 id, const juce::uint32 (&tags)[n])
{
    return std::find (std::begin (tags), std::end (tags), id) != std::end (tags);
}

juce::uint32 readChunkTag (juce::InputStream& in)
{
    return (juce::uint32) in.readIntBigEndian();
}
} // namespace

ChunkLayout walkChunks (juce::InputStream& file)
{
    ChunkLayout layout;
    const auto total = file.getTotalLength();
    if (total < 12 || ! file.setPosition (0))
        return layout; // too short for either container: the readers reject it on their own

    // A small buffer: what the walk reads is what the loader's stream keeps of the file.
    juce::BufferedInputStream in (file, walkBufferBytes);
    const auto container = readChunkTag (in);
    const bool rf64 = container == chunkTag ("RF64");
    const bool riff = rf64 || container == chunkTag ("RIFF");
    const bool form = container == chunkTag ("FORM");
    if (! riff && ! form)
        return layout;

    // The readers walk no further than the container says it reaches: the WAV reader takes
    // RIFF's size unsigned, the AIFF reader takes FORM's signed (a negative one ends its walk
    // before the first chunk).
    auto limit = 8 + (form ? (juce::int64) in.readIntBigEndian() : (juce::int64) (juce::uint32) in.readInt());
    in.skipNextBytes (4); // form type

    juce::int64 rf64DataSize = -1;
    if (rf64)
    {
        // RF64 keeps its true sizes in a ds64 chunk that comes first; JUCE's reader refuses
        // the file without one.
        if (readChunkTag (in) != chunkTag ("ds64"))
            return layout;
        const auto size = (juce::int64) (juce::uint32) in.readInt();
        if (size < 28)
            return layout;
        const auto next = in.getPosition() + size + (size & 1);
        // In unsigned 64 bits, wrapping as the reader's sum does.
        const auto end = (juce::uint64) in.readInt64() + 8;
        limit = end < (juce::uint64) total ? (juce::int64) end : total;
        rf64DataSize = in.readInt64();
        in.setPosition (next);
    }
    limit = juce::jmin (limit, total);

    // The AIFF reader ends its walk at an unknown chunk once it has seen these three.
    bool aiffVersion = false, aiffFormat = false, aiffAudio = false;

    // The readers take a chunk wherever its header starts before the container's end, even
    // when the header or the chunk reaches past it. A header cut short at the end of the file
    // reads as an empty chunk, as it does for the readers.
    int chunks = 0;
    while (in.getPosition() < limit)
    {
        if (++chunks > maxChunks)
        {
            layout.acceptable = false;
            return layout;
        }

        const auto at = in.getPosition();
        const auto id = readChunkTag (in);
        auto size = (juce::int64) (juce::uint32) (riff ? in.readInt() : in.readIntBigEndian());
        const auto start = in.getPosition();
        const bool audioChunk = riff ? id == chunkTag ("data") : id == chunkTag ("SSND");

        // The bytes the readers take the file's format from are read here, so that the loader's
        // stream keeps them as the walk saw them.
        if (id == chunkTag (riff ? "fmt " : "COMM"))
        {
            char format[wavFormatBytes];
            in.read (format, riff ? wavFormatBytes : aiffFormatBytes);
            in.setPosition (start);
        }
        else if (form && id == chunkTag ("FVER") && ! isAiffVersionTheReaderTakes (in.readIntBigEndian()))
        {
            break;
        }

        if (audioChunk)
        {
            if (rf64 && rf64DataSize > 0)
                size = rf64DataSize;
            // An AIFF's sound data starts after its offset and block size, plus the offset.
            layout.audioStart = riff ? start : start + 8 + (juce::int64) (juce::uint32) in.readIntBigEndian();
        }

        const bool metadata = riff ? isOneOf (id, wavMetadata) : isOneOf (id, aiffMetadata);
        const bool known = audioChunk || metadata
                        || (riff ? id == chunkTag ("fmt ")
                                 : (id == chunkTag ("FVER") || id == chunkTag ("COMM")));
        aiffVersion = aiffVersion || (form && id == chunkTag ("FVER"));
        aiffFormat = aiffFormat || (form && id == chunkTag ("COMM"));
        aiffAudio = aiffAudio || (form && audioChunk);

        // JUCE's WAV reader ends its walk at an empty chunk it does not know, so an empty
        // metadata chunk shown under another name would hide whatever follows it. Those stay
        // as they are: from an empty one the reader takes nothing harmful (zeroed fixed fields
        // and no loop entries from bext, smpl, inst, cue and acid, empty texts from axml, iXML
        // and Trkn, and a LIST whose list type, read from the next header, lies past its end).
        // The AIFF reader walks on past an empty unknown chunk, and an empty MARK or COMT
        // still has its count read from the bytes after it: every one is hidden.
        const bool hide = metadata && (form || size > 0);
        if (hide)
            layout.hiddenIds.push_back (at);

        if (riff && ! known && size == 0)
            break;
        if (form && (hide || ! known) && aiffVersion && aiffFormat && aiffAudio)
            break;

        // A chunk that runs past the end of the file sends the readers past it, where they
        // stop; the audio chunk of a cut file among them.
        if (size > total - start)
            break;

        // AIFF aligns the next chunk to an even position in the file, RIFF pads each chunk.
        const auto end = start + size;
        in.setPosition (form ? end + (end & 1) : end + (size & 1));
    }
    return layout;
}
} // namespace vantor
