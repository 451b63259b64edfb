/*
 * Rewrites the checksums of Ogg pages and FLAC frames in place. repairOggPages scans for page
 * headers, zeroes each page's CRC field, sums the whole page with the Ogg CRC and stores it
 * little-endian. repairFlacFrames skips the metadata blocks, finds each frame header and rewrites
 * its CRC-8, then rewrites each frame's trailing CRC-16, taking a frame to end where the next
 * header starts or at the end of the data.
 */
#include "ContainerChecksums.h"

#include <array>
#include <vector>

namespace drevane::test
{
namespace
{
std::uint32_t oggCrc (const std::uint8_t* data, std::size_t size)
{
    // CRC-32 with polynomial 0x04c11db7, no reflection, starting at 0: libogg's.
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            // Each entry is the CRC of one byte placed at the top, so the loop below consumes a
            // whole byte per lookup.
            auto r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();

    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

std::uint8_t flacCrc8 (const std::uint8_t* data, std::size_t size)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) != 0 ? (std::uint8_t) ((crc << 1) ^ 0x07) : (std::uint8_t) (crc << 1);
    }
    return crc;
}

std::uint16_t flacCrc16 (const std::uint8_t* data, std::size_t size)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        // CRC-16 with polynomial 0x8005, most significant bit first, starting at 0; each byte
        // enters at the top.
        crc ^= (std::uint16_t) (data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) != 0 ? (std::uint16_t) ((crc << 1) ^ 0x8005) : (std::uint16_t) (crc << 1);
    }
    return crc;
}

// The length of a FLAC frame header starting at `at`, its CRC-8 byte included, or 0 when what
// stands there is no header libFLAC would take.
std::size_t flacHeaderLength (const std::uint8_t* data, std::size_t size, std::size_t at)
{
    // Six bytes cover the sync code, two code bytes, a one-byte number and the CRC; the mask
    // accepts 0xf8 and 0xf9.
    if (size - at < 6 || data[at] != 0xff || (data[at + 1] & 0xfe) != 0xf8)
        return 0;

    const int blockSizeCode = data[at + 2] >> 4, rateCode = data[at + 2] & 0x0f;
    const int channels = data[at + 3] >> 4, bitsCode = (data[at + 3] >> 1) & 0x07;
    // Header codes FLAC reserves are refused: block size 0, rate 15, channel codes above 10,
    // sample-size code 3 and a set reserved bit.
    if (blockSizeCode == 0 || rateCode == 15 || channels > 10 || bitsCode == 3 || (data[at + 3] & 1) != 0)
        return 0;

    // The frame or sample number, coded as UTF-8 of up to seven bytes.
    std::size_t pos = at + 4;
    const auto lead = data[pos];
    int extra = 0;
    // For example a lead of 0xe5 means two bytes follow; a continuation byte (0x80 to 0xbf) or
    // 0xff as lead is refused.
    if (lead >= 0xfe)
        extra = lead == 0xfe ? 6 : -1;
    else if (lead >= 0xfc)
        extra = 5;
    else if (lead >= 0xf8)
        extra = 4;
    else if (lead >= 0xf0)
        extra = 3;
    else if (lead >= 0xe0)
        extra = 2;
    else if (lead >= 0xc0)
        extra = 1;
    else if (lead >= 0x80)
        extra = -1;
    if (extra < 0)
        return 0;
    pos += 1 + (std::size_t) extra;

    // Block-size codes 6 and 7 and rate codes 12 to 14 carry their value in one or two bytes after
    // the number.
    pos += blockSizeCode == 6 ? 1 : blockSizeCode == 7 ? 2 : 0;
    pos += rateCode == 12 ? 1 : (rateCode == 13 || rateCode == 14) ? 2 : 0;
    // pos is where the CRC-8 byte sits and must lie inside the data: at 0 with a one-byte number
    // and no extra bytes, pos is 5 and the length 6.
    return pos < size ? pos + 1 - at : 0;
}
} // namespace

void repairOggPages (std::uint8_t* data, std::size_t size)
{
    // The size check keeps the subtraction from wrapping; a page header is 27 bytes.
    for (std::size_t at = 0; size >= 27 && at <= size - 27; ++at)
    {
        if (data[at] != 'O' || data[at + 1] != 'g' || data[at + 2] != 'g' || data[at + 3] != 'S' || data[at + 4] != 0)
            continue;

        const std::size_t segments = data[at + 26];
        if (at + 27 + segments > size)
            continue;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += data[at + 27 + i];
        const auto length = 27 + segments + body;
        if (at + length > size)
            continue;

        // The CRC field, bytes 22 to 25 of the page, must be zero while the page is summed.
        for (int i = 0; i < 4; ++i)
            data[at + 22 + (std::size_t) i] = 0;
        const auto crc = oggCrc (data + at, length);
        for (int i = 0; i < 4; ++i)
            data[at + 22 + (std::size_t) i] = (std::uint8_t) (crc >> (8 * i));
        // Lands on the page's last byte, so the loop's increment starts at the next page and body
        // bytes are never read as a header.
        at += length - 1;
    }
}

void repairFlacFrames (std::uint8_t* data, std::size_t size)
{
    if (size < 8 || data[0] != 'f' || data[1] != 'L' || data[2] != 'a' || data[3] != 'C')
        return;

    // The metadata blocks, up to the one marked last.
    std::size_t at = 4;
    for (bool last = false; ! last;)
    {
        if (size - at < 4)
            return;
        last = (data[at] & 0x80) != 0;
        // Each block header is a last-block flag in the top bit and a 24-bit big-endian length; a
        // length past the data stops the repair.
        at += 4 + (((std::size_t) data[at + 1] << 16) | ((std::size_t) data[at + 2] << 8) | data[at + 3]);
        if (at > size)
            return;
    }

    std::vector<std::size_t> frames;
    for (; at + 1 < size; ++at)
        if (const auto header = flacHeaderLength (data, size, at); header != 0)
        {
            data[at + header - 1] = flacCrc8 (data + at, header - 1);
            frames.push_back (at);
            at += header - 1;
        }

    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const auto end = i + 1 < frames.size() ? frames[i + 1] : size;
        const auto header = flacHeaderLength (data, size, frames[i]);
        // A frame too short for its header and a two-byte CRC is left alone.
        if (end - frames[i] < header + 2)
            continue;
        const auto crc = flacCrc16 (data + frames[i], end - frames[i] - 2);
        // Stored big-endian over the whole frame, its header's CRC-8 included, which is why the
        // first pass rewrote every CRC-8 before any CRC-16 is computed.
        data[end - 2] = (std::uint8_t) (crc >> 8);
        data[end - 1] = (std::uint8_t) crc;
    }
}
} // namespace drevane::test
