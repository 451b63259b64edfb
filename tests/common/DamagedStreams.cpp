#include "DamagedStreams.h"
#include "ContainerChecksums.h"

#include <vector>

namespace drevane::test
{
namespace
{
struct OggPage
{
    size_t start;
    size_t headerBytes; // capture pattern to the end of the segment table
    size_t bodyBytes;
    std::vector<juce::uint8> segments;
};

std::vector<OggPage> oggPages (const juce::MemoryBlock& ogg)
{
    std::vector<OggPage> pages;
    const auto* data = static_cast<const juce::uint8*> (ogg.getData());
    size_t at = 0;
    while (at + 27 <= ogg.getSize() && memcmp (data + at, "OggS", 4) == 0)
    {
        OggPage page { at, 27 + (size_t) data[at + 26], 0, {} };
        if (at + page.headerBytes > ogg.getSize())
            break;
        for (size_t i = 0; i < data[at + 26]; ++i)
        {
            page.segments.push_back (data[at + 27 + i]);
            page.bodyBytes += data[at + 27 + i];
        }
        if (at + page.headerBytes + page.bodyBytes > ogg.getSize())
            break;
        pages.push_back (page);
        at += page.headerBytes + page.bodyBytes;
    }
    return pages;
}

// libvorbis's bit order: least significant bit first.
int readBits (const juce::uint8* data, size_t bit, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i, ++bit)
        value |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    return value;
}

void writeBits (juce::uint8* data, size_t bit, int count, int value)
{
    for (int i = 0; i < count; ++i, ++bit)
        data[bit / 8] = (juce::uint8) ((data[bit / 8] & ~(1 << (bit % 8))) | (((value >> i) & 1) << (bit % 8)));
}
} // namespace

juce::MemoryBlock vorbisWithOverfullCodebook (const juce::MemoryBlock& ogg)
{
    const auto pages = oggPages (ogg);
    if (pages.size() < 2 || pages[1].segments.empty())
        return {};

    // The comment header comes first on the second page: the setup header starts after its
    // last lacing value (the first below 255).
    size_t comment = 0, i = 0;
    for (; i < pages[1].segments.size(); ++i)
    {
        comment += pages[1].segments[i];
        if (pages[1].segments[i] < 255)
            break;
    }
    if (i == pages[1].segments.size())
        return {};

    auto damaged = ogg;
    auto* data = static_cast<juce::uint8*> (damaged.getData());
    auto* setup = data + pages[1].start + pages[1].headerBytes + comment;
    const auto available = pages[1].bodyBytes - comment;

    // "\5vorbis", the codebook count, then the first codebook: its sync word, dimension,
    // entries, the ordered flag and the sparse flag, then five bits per entry's length.
    constexpr size_t firstCodebook = 64, firstLength = firstCodebook + 24 + 16 + 24 + 1 + 1;
    if (available < 24 || setup[0] != 5 || memcmp (setup + 1, "vorbis", 6) != 0
        || readBits (setup, firstCodebook, 24) != 0x564342 || readBits (setup, firstLength - 2, 2) != 0
        || readBits (setup, firstCodebook + 40, 24) < 3)
        return {};

    for (int entry = 0; entry < 3; ++entry)
        writeBits (setup, firstLength + 5 * (size_t) entry, 5, 0); // a length of one bit

    repairOggPages (data + pages[1].start, pages[1].headerBytes + pages[1].bodyBytes);
    return damaged;
}

juce::MemoryBlock oggWithPagesDamaged (const juce::MemoryBlock& ogg, int firstPage, int lastPage, int step)
{
    auto damaged = ogg;
    auto* data = static_cast<juce::uint8*> (damaged.getData());
    const auto pages = oggPages (ogg);
    for (int p = juce::jmax (0, firstPage); p <= lastPage && p < (int) pages.size(); ++p)
    {
        const auto& page = pages[(size_t) p];
        for (size_t i = 0; i < page.bodyBytes; i += (size_t) juce::jmax (1, step))
            data[page.start + page.headerBytes + i] ^= 0xff;
        repairOggPages (data + page.start, page.headerBytes + page.bodyBytes);
    }
    return damaged;
}

juce::MemoryBlock flacWithFramesDamaged (const juce::MemoryBlock& flac, int step)
{
    auto damaged = flac;
    auto* data = static_cast<juce::uint8*> (damaged.getData());
    const auto size = damaged.getSize();
    if (size < 8 || memcmp (data, "fLaC", 4) != 0)
        return {};

    size_t at = 4;
    for (bool last = false; ! last && at + 4 <= size;)
    {
        last = (data[at] & 0x80) != 0;
        at += 4 + (((size_t) data[at + 1] << 16) | ((size_t) data[at + 2] << 8) | data[at + 3]);
    }

    // From a little past the first frame's header on; a header the damage hits is no longer
    // found, and its frame's bytes count to the frame before.
    for (at += 16; at < size; at += (size_t) juce::jmax (1, step))
        data[at] ^= 0xff;

    repairFlacFrames (data, size);
    return damaged;
}
} // namespace drevane::test
