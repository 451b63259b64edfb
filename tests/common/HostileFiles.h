#pragma once
// Sound files made to break readers, for the decoder tests, the host tests and the fuzz seeds:
// RIFF, RF64 and AIFF files assembled chunk by chunk (with sizes that may lie), metadata as
// editors write it (cue texts, AIFF markers and comments, in any encoding), XML nested deeper
// than anything real, a FLAC whose header claims more than it holds, and state chunks framed
// around any text. Any one thread.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

namespace drevane::test
{
struct WaveChunk
{
    const char* id;
    juce::MemoryBlock content;
    juce::int64 statedSize = -1; // the size the header gives; -1: the content's own
};

// A "fmt " chunk: PCM (1) or IEEE float (3), channels, rate and bits per sample.
WaveChunk waveFormat (int format, int channels, int rate, int bits);

// A RIFF WAVE file of these chunks in order (each padded to an even size). `statedRiffSize`
// replaces the container's own size when not -1.
juce::MemoryBlock riffFile (const std::vector<WaveChunk>& chunks, juce::int64 statedRiffSize = -1);

// An RF64 file of these chunks after its ds64, whose sizes it takes from the first "data"
// chunk; `statedRiffSize` replaces the RIFF size there when not 0.
juce::MemoryBlock rf64File (const std::vector<WaveChunk>& chunks, juce::uint64 statedRiffSize = 0);

// An AIFF file (AIFC when `aifc`) of these chunks in order, each aligned to an even position,
// sizes big-endian.
juce::MemoryBlock aiffOfChunks (const std::vector<WaveChunk>& chunks, bool aifc = false);
// Its COMM chunk, for `frames` frames of `bits` bits (with a compression type for AIFC), its
// SSND chunk of these sample bytes, and an FVER chunk of this version.
WaveChunk aiffCommon (int channels, int bits, double rate, juce::int64 frames, const char* compression = nullptr);
WaveChunk aiffSoundData (const juce::MemoryBlock& samples);
WaveChunk aiffVersion (juce::uint32 version);

// An AIFF (or, with a compression type, AIFC) file: COMM for frames of `bits` bits, then SSND
// with the given sample bytes, claiming `statedFrames` frames (-1: what the bytes hold), then
// `more` chunks (each aligned to an even position, sizes big-endian).
juce::MemoryBlock aiffFile (int channels, int bits, double rate, const juce::MemoryBlock& samples,
                            const char* compression = nullptr, juce::int64 statedFrames = -1,
                            const std::vector<WaveChunk>& more = {});

// The cue texts of a WAV as editors write them: a LIST of type adtl holding, for each entry,
// a "labl", "note" or "ltxt" sub-chunk (the region's 16 bytes of fields before its text)
// whose text is these bytes (any encoding) and a terminating zero.
struct CueText
{
    const char* kind;
    std::string text;
};
WaveChunk cueTextList (const std::vector<CueText>& texts);

// An AIFF MARK chunk of markers with these names, and a COMT chunk of comments with these
// texts (any encoding).
WaveChunk aiffMarkers (const std::vector<std::string>& names);
WaveChunk aiffComments (const std::vector<std::string>& texts);

// Little-endian 32-bit floats (or, with bigEndian, as AIFC stores them).
juce::MemoryBlock floatBytes (const std::vector<float>& values, bool bigEndian = false);

// `count` bytes of a steady pattern that is never silent as 8-bit, 16-bit or 24-bit PCM.
juce::MemoryBlock patternBytes (int count);

// `frames` stereo 16-bit frames of level * sin (step * i) on both channels, little-endian as a
// WAV holds them or big-endian as an AIFF does.
juce::MemoryBlock sineBytes (int frames, float level, double step, bool bigEndian = false);

// An XML document whose elements nest `depth` deep, closed or left open.
juce::MemoryBlock nestedXml (int depth, bool closed);

// A sparse RF64 file of `dataBytes` bytes of 8-bit mono audio at 8 kHz (reading as silence),
// its true sizes in ds64 and 0xFFFFFFFF in the data chunk, optionally followed by one more
// chunk. False when the file cannot be written.
bool writeSparseRf64 (const juce::File& file, juce::int64 dataBytes, const WaveChunk* trailing = nullptr);

// A stereo 16-bit FLAC of `frames` frames of a steady tone (never exactly silent) at `rate`,
// whose header claims `claimedFrames` at `claimedRate` (0: the rate written). False when the
// file cannot be written.
bool writeFlacClaiming (const juce::File& file, int frames, double rate, juce::int64 claimedFrames,
                        int claimedRate = 0);

// The audio as a 16-bit FLAC at `rate`, as JUCE's writer makes it, whose STREAMINFO then
// claims `claimedFrames` (-1: what was written; 0: no length, as streaming encoders write it).
// Empty when the writer fails.
juce::MemoryBlock flacOf (const juce::AudioBuffer<float>& audio, double rate, juce::int64 claimedFrames = -1);

// A FLAC of metadata alone: STREAMINFO claiming `claimedFrames` of stereo 16-bit at `rate`,
// `paddingBytes` of padding, then a last block whose header claims more than the file holds
// after it. No frame of audio: a reader meets the end of the file while it reads the metadata.
juce::MemoryBlock flacOfMetadataRunningPastTheEnd (juce::int64 claimedFrames, int rate, int paddingBytes);

// The processor's chunk framing (its magic word and the text's length) around any bytes,
// parsable or not; `withNul` adds the zero the processor writes after its own text.
juce::MemoryBlock framedStateChunk (const void* text, size_t bytes, bool withNul);

inline juce::MemoryBlock framedStateChunk (const std::string& text)
{
    return framedStateChunk (text.data(), text.size(), true);
}
} // namespace drevane::test
