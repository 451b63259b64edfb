/*
 * Builds sound files and related byte images in memory for tests that feed readers bad input. WAV,
 * RF64 and AIFF images are assembled from WaveChunk records, each written by writeChunk as an id,
 * a size that may lie, the real content and a pad byte. The FLAC helpers run JUCE's own writer and
 * then overwrite bit fields of STREAMINFO in place, or build a metadata-only stream by hand. Two
 * helpers write straight to disk and report failure as false. The file keeps no shared state, so
 * calls may come in any order.
 */
#include "HostileFiles.h"
#include "WavWriter.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <memory>

namespace drevane::test
{
namespace
{
// The header size is statedSize when it is not negative, otherwise the real content size, cut to
// 32 bits. Padding follows the real size, so a lying size never moves where the next chunk
// actually starts. For example, 5 content bytes stated as 100 write 100, then 5 bytes, then one
// zero.
void writeChunk (juce::OutputStream& out, const WaveChunk& chunk, bool bigEndian)
{
    out.write (chunk.id, 4);
    const auto size = (juce::uint32) (chunk.statedSize >= 0 ? chunk.statedSize : (juce::int64) chunk.content.getSize());
    if (bigEndian)
        out.writeIntBigEndian ((int) size);
    else
        out.writeInt ((int) size);
    out << chunk.content;
    if ((chunk.content.getSize() & 1) != 0)
        out.writeByte (0);
}

// An 80-bit IEEE extended number, as AIFF stores its rate.
void writeExtended (juce::OutputStream& out, double value)
{
    // frexp gives value = m * 2^e with 0.5 <= m < 1, which is (2m) * 2^(e-1): the biased exponent
    // is e - 1 + 16383, and m * 2^64 puts the explicit integer bit at bit 63. For 44100, e is 16,
    // so 0x400E is written, then 44100 << 48.
    int exponent = 0;
    const double mantissa = std::frexp (value, &exponent); // value = mantissa * 2^exponent, 0.5 <= mantissa < 1
    out.writeShortBigEndian ((short) (exponent - 1 + 16383));
    const auto bits = (juce::uint64) std::ldexp (mantissa, 64);
    out.writeInt64BigEndian ((juce::int64) bits);
}
// STREAMINFO follows "fLaC" and its 4-byte block header; the 64 bits that start 10 bytes in
// hold the rate (the top 20 bits), the channels, the bits per sample and the total samples
// (the low 36). The bits of `mask` take those of `value`.
void rewriteStreamInfo (juce::MemoryBlock& flac, juce::uint64 mask, juce::uint64 value)
{
    // The offset is 4 bytes of "fLaC", 4 of the block header and 10 into STREAMINFO, so the block
    // must be fully present. flacOf checks for at least 42 bytes before calling. The word is
    // written back big-endian, one byte at a time.
    auto* field = static_cast<juce::uint8*> (flac.getData()) + 18;
    auto word = juce::ByteOrder::bigEndianInt64 (field);
    word = (word & ~mask) | (value & mask);
    for (int i = 7; i >= 0; --i, word >>= 8)
        field[i] = (juce::uint8) (word & 0xff);
}
} // namespace

WaveChunk waveFormat (int format, int channels, int rate, int bits)
{
    juce::MemoryOutputStream out;
    // Integer division, so 2 channels of 24 bits give 6 bytes and 1 channel of 12 bits gives 1.
    // The byte rate below is rate times this value.
    const int frameBytes = channels * bits / 8;
    out.writeShort ((short) format);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * frameBytes);
    out.writeShort ((short) frameBytes);
    out.writeShort ((short) bits);
    return { "fmt ", out.getMemoryBlock() };
}

juce::MemoryBlock riffFile (const std::vector<WaveChunk>& chunks, juce::int64 statedRiffSize)
{
    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);
    for (const auto& chunk : chunks)
        writeChunk (body, chunk, false);

    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The default counts "WAVE" and every padded chunk. A stated size is cut to 32 bits, so values
    // past 4 GiB wrap.
    out.writeInt ((int) (juce::uint32) (statedRiffSize >= 0 ? statedRiffSize : (juce::int64) body.getDataSize()));
    out << body.getMemoryBlock();
    return out.getMemoryBlock();
}

juce::MemoryBlock rf64File (const std::vector<WaveChunk>& chunks, juce::uint64 statedRiffSize)
{
    juce::MemoryOutputStream body;
    juce::int64 dataBytes = 0;
    bool sawData = false;
    for (const auto& chunk : chunks)
    {
        // Only the first "data" chunk sets the ds64 data size, and it uses the real content size,
        // not statedSize.
        if (! sawData && juce::String (chunk.id) == "data")
        {
            dataBytes = (juce::int64) chunk.content.getSize();
            sawData = true;
        }
        writeChunk (body, chunk, false);
    }

    juce::MemoryOutputStream out;
    out.write ("RF64", 4);
    // 0xFFFFFFFF in the RIFF size tells a reader to take the sizes from ds64. The 28-byte ds64
    // body holds the RIFF size, the data size, the frame count and the table count.
    out.writeInt (-1);
    out.write ("WAVE", 4);
    out.write ("ds64", 4);
    out.writeInt (28);
    // The default size is "WAVE" (4), plus the ds64 header and body (8 + 28), plus every chunk
    // after it.
    out.writeInt64 (statedRiffSize != 0 ? (juce::int64) statedRiffSize : 4 + (8 + 28) + (juce::int64) body.getDataSize());
    out.writeInt64 (dataBytes);
    out.writeInt64 (0); // frames: JUCE's reader takes them from the data size
    out.writeInt (0);   // no table
    out << body.getMemoryBlock();
    return out.getMemoryBlock();
}

juce::MemoryBlock aiffOfChunks (const std::vector<WaveChunk>& chunks, bool aifc)
{
    juce::MemoryOutputStream body;
    body.write (aifc ? "AIFC" : "AIFF", 4);
    for (const auto& chunk : chunks)
        writeChunk (body, chunk, true);

    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    out.writeIntBigEndian ((int) body.getDataSize());
    out << body.getMemoryBlock();
    return out.getMemoryBlock();
}

// A plain COMM chunk is 18 bytes. AIFC adds the 4-byte compression type and an empty name of a
// count byte plus a pad byte, making 24 bytes. The frame count is cut to 32 bits.
WaveChunk aiffCommon (int channels, int bits, double rate, juce::int64 frames, const char* compression)
{
    juce::MemoryOutputStream comm;
    comm.writeShortBigEndian ((short) channels);
    comm.writeIntBigEndian ((int) frames);
    comm.writeShortBigEndian ((short) bits);
    writeExtended (comm, rate);
    if (compression != nullptr)
    {
        comm.write (compression, 4);
        comm.writeByte (0); // an empty name
        comm.writeByte (0);
    }
    return { "COMM", comm.getMemoryBlock() };
}

WaveChunk aiffSoundData (const juce::MemoryBlock& samples)
{
    juce::MemoryOutputStream ssnd;
    // With offset and block size both 0, the samples begin right after these 8 bytes.
    ssnd.writeIntBigEndian (0); // offset
    ssnd.writeIntBigEndian (0); // block size
    ssnd << samples;
    return { "SSND", ssnd.getMemoryBlock() };
}

WaveChunk aiffVersion (juce::uint32 version)
{
    juce::MemoryOutputStream fver;
    fver.writeIntBigEndian ((int) version);
    return { "FVER", fver.getMemoryBlock() };
}

juce::MemoryBlock aiffFile (int channels, int bits, double rate, const juce::MemoryBlock& samples,
                            const char* compression, juce::int64 statedFrames, const std::vector<WaveChunk>& more)
{
    // Stated frames default to the sample bytes over the frame size, so 1000 bytes of stereo
    // 16-bit give 250. Passing a compression type makes the container AIFC.
    const auto frameBytes = (juce::int64) channels * bits / 8;
    std::vector<WaveChunk> chunks { aiffCommon (channels, bits, rate,
                                                statedFrames >= 0 ? statedFrames : (juce::int64) samples.getSize() / frameBytes,
                                                compression),
                                    aiffSoundData (samples) };
    chunks.insert (chunks.end(), more.begin(), more.end());
    return aiffOfChunks (chunks, compression != nullptr);
}

// Identifiers run from 1 in entry order. Each sub-chunk's size counts the identifier, the text and
// its zero, plus 16 more bytes for "ltxt". For example, "labl" with "abc" gives 3 + 1 + 4 = 8 with
// no pad, while "ltxt" with "ab" gives 23 and takes a pad byte.
WaveChunk cueTextList (const std::vector<CueText>& texts)
{
    juce::MemoryOutputStream out;
    out.write ("adtl", 4);
    int identifier = 1;
    for (const auto& entry : texts)
    {
        const bool region = juce::String (entry.kind) == "ltxt";
        const auto bytes = (int) entry.text.size() + 1 + (region ? 20 : 4);
        out.write (entry.kind, 4);
        out.writeInt (bytes);
        out.writeInt (identifier++);
        if (region)
        {
            out.writeInt (1000); // the region's length in frames
            out.write ("rgn ", 4);
            for (int i = 0; i < 4; ++i)
                out.writeShort (0); // country, language, dialect, code page
        }
        out.write (entry.text.data(), entry.text.size());
        out.writeByte (0);
        if ((bytes & 1) != 0)
            out.writeByte (0);
    }
    return { "LIST", out.getMemoryBlock() };
}

// Marker ids run from 1, and positions go 0, 10, 20 frames. Each name is stored as a count byte
// followed by its text.
WaveChunk aiffMarkers (const std::vector<std::string>& names)
{
    juce::MemoryOutputStream out;
    out.writeShortBigEndian ((short) names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        out.writeShortBigEndian ((short) (i + 1));
        out.writeIntBigEndian ((int) i * 10); // position in frames
        out.writeByte ((char) names[i].size());
        out.write (names[i].data(), names[i].size());
        if ((names[i].size() & 1) == 0)
            out.writeByte (0); // the length byte and the text together take an even count
    }
    return { "MARK", out.getMemoryBlock() };
}

// Each comment is a fixed time stamp, a marker id of 0, a 16-bit length and the text. A pad byte
// follows when the text's length is odd.
WaveChunk aiffComments (const std::vector<std::string>& texts)
{
    juce::MemoryOutputStream out;
    out.writeShortBigEndian ((short) texts.size());
    for (const auto& text : texts)
    {
        out.writeIntBigEndian (0x7b000000); // time stamp
        out.writeShortBigEndian (0);        // no marker
        out.writeShortBigEndian ((short) text.size());
        out.write (text.data(), text.size());
        if ((text.size() & 1) != 0)
            out.writeByte (0);
    }
    return { "COMT", out.getMemoryBlock() };
}

juce::MemoryBlock floatBytes (const std::vector<float>& values, bool bigEndian)
{
    juce::MemoryOutputStream out;
    for (const float v : values)
    {
        if (bigEndian)
            out.writeFloatBigEndian (v);
        else
            out.writeFloat (v);
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock patternBytes (int count)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < count; ++i)
        out.writeByte ((char) (0x41 + (i * 37) % 50)); // 0x41..0x72: never 0 or 0x80
    return out.getMemoryBlock();
}

juce::MemoryBlock sineBytes (int frames, float level, double step, bool bigEndian)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < frames; ++i)
    {
        const auto v = (short) std::lround (32767.0 * level * std::sin (step * i));
        for (int ch = 0; ch < 2; ++ch)
        {
            if (bigEndian)
                out.writeShortBigEndian (v);
            else
                out.writeShort (v);
        }
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock nestedXml (int depth, bool closed)
{
    juce::MemoryOutputStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    for (int i = 0; i < depth; ++i)
        out << "<a>";
    if (closed)
        for (int i = 0; i < depth; ++i)
            out << "</a>";
    return out.getMemoryBlock();
}

bool writeSparseRf64 (const juce::File& file, juce::int64 dataBytes, const WaveChunk* trailing)
{
    // JUCE's FileOutputStream appends to an existing file, so the old one is removed first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    const auto fmt = waveFormat (1, 1, 8000, 8);
    juce::int64 trailingBytes = 0;
    if (trailing != nullptr)
        trailingBytes = 8 + (juce::int64) ((trailing->content.getSize() + 1) & ~(size_t) 1);
    // The total is "WAVE" (4), ds64 (36), fmt (24), the data header (8), the data plus its pad
    // byte, and any trailing chunk. For example, 3 data bytes and no trailing chunk give 76.
    const juce::int64 riffSize = 4 + (8 + 28) + (8 + 16) + 8 + dataBytes + (dataBytes & 1) + trailingBytes;

    out.write ("RF64", 4);
    out.writeInt (-1);
    out.write ("WAVE", 4);
    out.write ("ds64", 4);
    out.writeInt (28);
    out.writeInt64 (riffSize);
    out.writeInt64 (dataBytes);
    // 8-bit mono makes each frame one byte, so the frame count equals the byte count.
    out.writeInt64 (dataBytes); // frames: one byte each
    out.writeInt (0);           // no table
    writeChunk (out, fmt, false);
    out.write ("data", 4);
    out.writeInt (-1);

    // The audio itself is a hole in the file: nothing is written, and it reads as zeros.
    if (! out.setPosition (out.getPosition() + dataBytes + (dataBytes & 1)))
        return false;
    // The trailing chunk lands after the skipped data and its pad, where riffSize accounts for it.
    if (trailing != nullptr)
        writeChunk (out, *trailing, false);
    else
        out.writeByte (0); // so that the file ends where the data does
    out.flush();
    // Flushing first lets a failed write, such as one on a full disk, show in the status.
    return out.getStatus().wasOk();
}

juce::MemoryBlock flacOf (const juce::AudioBuffer<float>& audio, double rate, juce::int64 claimedFrames)
{
    juce::TemporaryFile written (".flac");
    juce::FlacAudioFormat flac;
    juce::MemoryBlock bytes;
    // 42 bytes is "fLaC" plus a 4-byte block header plus the 34-byte STREAMINFO, which
    // rewriteStreamInfo needs.
    if (! writeSoundFile (flac, written.getFile(), audio, rate, 16) || ! written.getFile().loadFileAsData (bytes)
        || bytes.getSize() < 42)
        return {};
    if (claimedFrames >= 0)
        rewriteStreamInfo (bytes, 0xfffffffff, (juce::uint64) claimedFrames);
    return bytes;
}

bool writeFlacClaiming (const juce::File& file, int frames, double rate, juce::int64 claimedFrames, int claimedRate)
{
    juce::AudioBuffer<float> tone (2, frames);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < frames; ++i)
            tone.setSample (ch, i, 0.25f + 0.5f * (float) std::sin (0.03 * (ch + 1) * i));

    auto bytes = flacOf (tone, rate, claimedFrames);
    if (bytes.isEmpty())
        return false;
    if (claimedRate > 0)
        rewriteStreamInfo (bytes, (juce::uint64) 0xfffff << 44, (juce::uint64) claimedRate << 44);
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock flacOfMetadataRunningPastTheEnd (juce::int64 claimedFrames, int rate, int paddingBytes)
{
    juce::MemoryOutputStream out;
    out.write ("fLaC", 4);

    // STREAMINFO, not the last block: block sizes 4096, frame sizes unknown, then the rate,
    // channels - 1, bits - 1 and the total samples packed into 64 bits, and no MD5.
    const juce::uint8 header[] = { 0x00, 0x00, 0x00, 34, 0x10, 0x00, 0x10, 0x00, 0, 0, 0, 0, 0, 0 };
    out.write (header, sizeof (header));
    // The rate sits from bit 44, channels - 1 (here 1, stereo) in the 3 bits from 41, bits - 1
    // (here 15, 16-bit) in the 5 bits from 36, and the total samples in the low 36 bits.
    const auto packed = ((juce::uint64) rate << 44) | ((juce::uint64) 1 << 41) | ((juce::uint64) 15 << 36)
                      | ((juce::uint64) claimedFrames & 0xfffffffff);
    for (int i = 7; i >= 0; --i)
        out.writeByte ((char) ((packed >> (8 * i)) & 0xff));
    for (int i = 0; i < 16; ++i)
        out.writeByte (0);

    // PADDING, then an APPLICATION block marked last that claims 100,000 bytes.
    const juce::uint8 padding[] = { 0x01, (juce::uint8) (paddingBytes >> 16), (juce::uint8) (paddingBytes >> 8),
                                    (juce::uint8) paddingBytes };
    out.write (padding, sizeof (padding));
    for (int i = 0; i < paddingBytes; ++i)
        out.writeByte (0);
    // 0x82 is the last-block flag plus type 2. The 24-bit size 0x0186a0 is 100000, yet nothing
    // follows it in the stream.
    const juce::uint8 application[] = { 0x82, 0x01, 0x86, 0xa0 };
    out.write (application, sizeof (application));
    return out.getMemoryBlock();
}

juce::MemoryBlock framedStateChunk (const void* text, size_t bytes, bool withNul)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.writeInt (0x21324356);
    // The length counts only the text, so a chunk written with withNul is 8 + bytes + 1 long.
    out.writeInt ((int) bytes);
    out.write (text, bytes);
    if (withNul)
        out.writeByte (0);
    return chunk;
}
} // namespace drevane::test
