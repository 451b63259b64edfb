#include "vantor/OpusAudioFormat.h"

#include <opus/opusfile.h>

#include <cstdio>
#include <vector>

namespace vantor
{
namespace
{
const char* const opusFormatName = "Opus file";

// libopusfile's stream callbacks over a JUCE input stream.
int readStream (void* stream, unsigned char* ptr, int nbytes)
{
    return static_cast<juce::InputStream*> (stream)->read (ptr, nbytes);
}

int seekStream (void* stream, opus_int64 offset, int whence)
{
    return seekInputStream (*static_cast<juce::InputStream*> (stream), offset, whence) < 0 ? -1 : 0;
}

opus_int64 tellStream (void* stream)
{
    return static_cast<juce::InputStream*> (stream)->getPosition();
}

class OpusReader final : public juce::AudioFormatReader
{
public:
    OpusReader (juce::InputStream* in, OggOpusFile* openedFile)
        : juce::AudioFormatReader (in, opusFormatName), file (openedFile)
    {
        sampleRate = 48000.0;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        numChannels = (unsigned int) juce::jlimit (1, 2, op_channel_count (file, -1));
        lengthInSamples = juce::jmax ((ogg_int64_t) 0, op_pcm_total (file, -1));
    }

    ~OpusReader() override
    {
        op_free (file);
    }

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                      juce::int64 startSampleInFile, int numSamples) override
    {
        auto clearFrom = [&] (int offset, int count)
        {
            for (int ch = 0; ch < numDestChannels; ++ch)
                if (destChannels[ch] != nullptr)
                    juce::FloatVectorOperations::clear (reinterpret_cast<float*> (destChannels[ch]) + offset,
                                                        count);
        };

        if (startSampleInFile != position)
        {
            if (op_pcm_seek (file, startSampleInFile) != 0)
            {
                clearFrom (startOffsetInDestBuffer, numSamples);
                return false;
            }
            position = startSampleInFile;
        }

        int done = 0, holes = 0;
        while (done < numSamples)
        {
            const int wanted = juce::jmin (numSamples - done, maxChunkFrames);
            const int got = op_read_float_stereo (file, interleaved.data(), 2 * wanted);

            // A gap in the page sequence: libopusfile skips it and goes on, but a stream made
            // of nothing else must not keep the loader busy.
            if (got == OP_HOLE && ++holes < maxHolesInARow)
                continue;

            if (got <= 0)
                break;

            holes = 0;

            for (int ch = 0; ch < numDestChannels; ++ch)
                if (auto* dest = reinterpret_cast<float*> (destChannels[ch]))
                    for (int i = 0; i < got; ++i)
                        dest[startOffsetInDestBuffer + done + i] = interleaved[(size_t) (2 * i + ch)];

            done += got;
            position += got;
        }

        if (done < numSamples)
            clearFrom (startOffsetInDestBuffer + done, numSamples - done);

        return true;
    }

private:
    static constexpr int maxChunkFrames = 5760; // 120 ms at 48 kHz, the longest Opus packet
    static constexpr int maxHolesInARow = 64;

    OggOpusFile* file;
    juce::int64 position = 0;
    std::vector<float> interleaved = std::vector<float> (2 * maxChunkFrames);
};
} // namespace

OpusAudioFormat::OpusAudioFormat() : DecodeOnlyAudioFormat (opusFormatName, ".opus", { 48000 }, { 32 }) {}
OpusAudioFormat::~OpusAudioFormat() = default;


juce::AudioFormatReader* OpusAudioFormat::createReaderFor (juce::InputStream* sourceStream,
                                                          bool deleteStreamIfOpeningFails)
{
    if (sourceStream == nullptr)
        return nullptr;

    const OpusFileCallbacks callbacks { readStream, seekStream, tellStream, nullptr };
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
