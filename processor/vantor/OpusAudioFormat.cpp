#include "vantor/OpusAudioFormat.h"

#include <opus/opusfile.h>

#include <cstdio>

namespace vantor
{
namespace
{
const char* const opusFormatName = "Opus file";

// libopusfile's stream callbacks over a JUCE input stream.
int readOpusStream (void* stream, unsigned char* ptr, int nbytes)
{
    return static_cast<juce::InputStream*> (stream)->read (ptr, nbytes);
}

int seekOpusStream (void* stream, opus_int64 offset, int whence)
{
    return seekInputStream (*static_cast<juce::InputStream*> (stream), offset, whence) < 0 ? -1 : 0;
}

opus_int64 tellOpusStream (void* stream)
{
    return static_cast<juce::InputStream*> (stream)->getPosition();
}

class OpusReader final : public DecodeOnlyAudioFormat::Reader
{
public:
    OpusReader (juce::InputStream* in, OggOpusFile* openedFile)
        : Reader (in, opusFormatName, 48000.0, juce::jlimit (1, 2, op_channel_count (openedFile, -1)),
                  juce::jmax ((ogg_int64_t) 0, op_pcm_total (openedFile, -1)), maxChunkFrames),
          file (openedFile)
    {
    }

    ~OpusReader() override
    {
        op_free (file);
    }

private:
    static constexpr int maxChunkFrames = 5760; // 120 ms at 48 kHz, the longest Opus packet
    static constexpr int maxHolesInARow = 64;

    bool seekDecoder (juce::int64 frame) override
    {
        return op_pcm_seek (file, frame) == 0;
    }

    int decodeChunk (float* out, int maxFrames, bool& finished) override
    {
        for (int holes = 0;;)
        {
            const int got = op_read_float_stereo (file, out, 2 * maxFrames);

            // A gap in the page sequence: libopusfile skips it and goes on, but a stream made
            // of nothing else must not keep the loader busy.
            if (got == OP_HOLE && ++holes < maxHolesInARow)
                continue;

            finished = got <= 0;
            return juce::jmax (got, 0);
        }
    }

    OggOpusFile* file;
};
} // namespace

OpusAudioFormat::OpusAudioFormat() : DecodeOnlyAudioFormat (opusFormatName, ".opus", { 48000 }, { 32 }) {}
OpusAudioFormat::~OpusAudioFormat() = default;

juce::AudioFormatReader* OpusAudioFormat::createReaderFor (juce::InputStream* sourceStream,
                                                          bool deleteStreamIfOpeningFails)
{
    if (sourceStream == nullptr)
        return nullptr;

    const OpusFileCallbacks callbacks { readOpusStream, seekOpusStream, tellOpusStream, nullptr };
    int error = 0;
    auto* file = op_open_callbacks (sourceStream, &callbacks, nullptr, 0, &error);

    // Only a seekable stream with a known length is useful: the sound is read whole.
    if (file != nullptr && (! op_seekable (file) || op_pcm_total (file, -1) < 0))
    {
        op_free (file);
        file = nullptr;
    }

    if (file == nullptr)
    {
        if (deleteStreamIfOpeningFails)
            delete sourceStream;
        return nullptr;
    }

    return new OpusReader (sourceStream, file);
}
} // namespace vantor
