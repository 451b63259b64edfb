#include "vantor/ChunkWalk.h"
#include "vantor/XmlTree.h"

namespace vantor
{
namespace
{
constexpr juce::uint32 chunkTag (const char (&s)[5])
{
    return ((juce::uint32) (unsigned char) s[0] << 24) | ((juce::uint32) (unsigned char) s[1] << 16)
         | ((juce::uint32) (unsigned char) s[2] << 8) | (juce::uint32) (unsigned char) s[3];
}

juce::uint32 readChunkTag (juce::InputStream& in)
{
    return (juce::uint32) in.readIntBigEndian();
}

// JUCE's readers turn metadata text into strings as UTF-8 without checking it first, and a
// damaged sequence at the end of a text makes them read past its end.
bool textIsUtf8 (juce::InputStream& in, juce::int64 bytes)
{
    if (bytes <= 0)
        return true;
    juce::MemoryBlock text;
    in.readIntoMemoryBlock (text, (ssize_t) bytes);
    return juce::CharPointer_UTF8::isValidString (static_cast<const char*> (text.getData()), (int) text.getSize());
}

// JUCE's AIFF reader loops over a marker or comment count as stated, adding entries for each
// even past the chunk's end: a 50-byte file could ask for 65535 of them. Every entry takes at
// least 8 bytes, so the count must fit the chunk; and every entry's text must be UTF-8.
bool aiffEntriesFit (juce::InputStream& in, juce::int64 size, bool markers)
{
    const auto count = size >= 2 ? (juce::int64) (juce::uint16) in.readShortBigEndian() : 0;
    if (count * 8 > size - 2)
        return false;

    for (juce::int64 i = 0; i < count; ++i)
    {
        juce::int64 length = 0;
        if (markers)
        {
            in.skipNextBytes (6); // identifier and position
            length = (juce::uint8) in.readByte();
            if (! textIsUtf8 (in, length))
                return false;
            if ((length & 1) == 0)
                in.skipNextBytes (1);
        }
        else
        {
            in.skipNextBytes (6); // time stamp and marker
            length = (juce::uint16) in.readShortBigEndian();
            if (! textIsUtf8 (in, length))
                return false;
            in.skipNextBytes (length & 1);
        }
    }
    return true;
}

// JUCE's WAV reader reads a label or note's text as its length minus 4 (a region's as minus
// 20); a shorter one reads the whole rest of the file, once per label: a list of tiny labels
// makes it read the file over and over. It reads entries for as long as it stands before the
// list's end, its pad byte included, and at the end of the file it reads nothing and stays
// where it is: a list whose pad byte lies past the end of the file holds it there for ever.
bool labelListFits (juce::InputStream& in, juce::int64 listEnd, juce::int64 fileEnd, int& chunks)
{
    if (readChunkTag (in) != chunkTag ("adtl"))
        return true;

    while (in.getPosition() < listEnd)
    {
        if (++chunks > maxChunks || in.getPosition() >= fileEnd)
            return false;

        const auto id = readChunkTag (in);
        const auto size = (juce::int64) (juce::uint32) in.readInt();
        const auto next = in.getPosition() + size + (size & 1);
        const bool text = id == chunkTag ("labl") || id == chunkTag ("note");
        const bool region = id == chunkTag ("ltxt");
        if ((text && size < 4) || (region && size < 20))
            return false;

        if (text || region)
        {
            const auto header = text ? 4 : 20;
            in.skipNextBytes (header);
            if (! textIsUtf8 (in, size - header))
                return false;
        }
        in.setPosition (next);
    }
    return true;
}

bool xmlChunkIsShallow (juce::InputStream& in, juce::int64 size)
{
    juce::MemoryBlock text;
    in.readIntoMemoryBlock (text, (ssize_t) size);
    const auto* utf8 = static_cast<const char*> (text.getData());
    return juce::CharPointer_UTF8::isValidString (utf8, (int) text.getSize()) && isShallowXml (utf8, text.getSize());
}
} // namespace

ChunkLayout walkChunks (juce::InputStream& file)
{
    ChunkLayout layout;
    const auto total = file.getTotalLength();
    if (total < 12 || ! file.setPosition (0))
        return layout; // too short for either container: the readers reject it on their own

    juce::BufferedInputStream in (file, 8192);
    const auto container = readChunkTag (in);
    const bool rf64 = container == chunkTag ("RF64");
    const bool riff = rf64 || container == chunkTag ("RIFF");
    const bool form = container == chunkTag ("FORM");
    if (! riff && ! form)
        return layout;

    auto readSize = [&] { return (juce::int64) (juce::uint32) (riff ? in.readInt() : in.readIntBigEndian()); };

    // The readers walk no further than the container says it reaches.
    auto end = readSize() + 8;
    in.skipNextBytes (4); // form type

    juce::int64 rf64DataSize = -1;
    if (rf64)
    {
        // RF64 keeps its true sizes in a ds64 chunk that comes first; JUCE's reader refuses
        // the file without one.
        if (readChunkTag (in) != chunkTag ("ds64"))
            return layout;
        const auto size = readSize();
        if (size < 28)
            return layout;
        const auto next = in.getPosition() + size + (size & 1);
        end = in.readInt64() + 8;
        rf64DataSize = in.readInt64();
        in.setPosition (next);
    }

    // The readers take a chunk wherever its header starts before the container's end, even
    // when the header or the chunk reaches past it.
    const auto limit = juce::jmin (total, end);
    int chunks = 0;
    while (in.getPosition() < limit)
    {
        if (++chunks > maxChunks)
            return { false, layout.audioStart };

        const auto id = readChunkTag (in);
        auto size = readSize();
        const auto start = in.getPosition();
        const bool audioChunk = riff ? id == chunkTag ("data") : id == chunkTag ("SSND");

        if (audioChunk)
        {
            if (rf64 && rf64DataSize > 0)
                size = rf64DataSize;
            // An AIFF's sound data starts after its offset and block size, plus the offset.
            layout.audioStart = riff ? start : start + 8 + (juce::int64) (juce::uint32) in.readIntBigEndian();
        }

        if (size > total - start)
        {
            if (audioChunk)
                return layout;
            return { false, layout.audioStart };
        }

        bool fits = true;
        if (form && (id == chunkTag ("MARK") || id == chunkTag ("COMT")))
            fits = aiffEntriesFit (in, size, id == chunkTag ("MARK"));
        else if (riff && id == chunkTag ("LIST"))
            fits = labelListFits (in, start + size + (size & 1), total, chunks);
        else if (riff && (id == chunkTag ("iXML") || id == chunkTag ("axml")))
            fits = xmlChunkIsShallow (in, size);
        else if (riff && id == chunkTag ("Trkn"))
            fits = textIsUtf8 (in, size);

        if (! fits)
            return { false, layout.audioStart };

        in.setPosition (start + size + (size & 1));
    }
    return layout;
}
} // namespace vantor
