/*
 * Decoding for the formats read through a decoder library. The format only stores its sample rates
 * and bit depths. Its Reader pulls interleaved stereo float frames from a subclass's decodeChunk
 * into the caller's float channels, and calls seekDecoder only when a read does not continue from
 * where the last one ended. Anything it cannot fill is cleared to silence. seekInputStream maps a
 * C-style whence seek onto a JUCE stream for a decoder library's callback.
 */
#include "vantor/DecodeOnlyAudioFormat.h"
#include <cstdio>

namespace vantor
{
DecodeOnlyAudioFormat::DecodeOnlyAudioFormat (const juce::String& name, const juce::String& fileExtension,
                                              juce::Array<int> rates, juce::Array<int> depths)
    : juce::AudioFormat (name, fileExtension), sampleRates (std::move (rates)), bitDepths (std::move (depths))
{
}

DecodeOnlyAudioFormat::Reader::Reader (juce::InputStream* sourceStream, const juce::String& name, double rate,
                                      int channels, juce::int64 frames, int framesPerChunk)
    : juce::AudioFormatReader (sourceStream, name),
      chunkFrames (framesPerChunk),
      interleaved ((size_t) (2 * framesPerChunk))
{
    sampleRate = rate;
    // The channels are declared as int* but hold 32-bit floats, which readSamples writes through a
    // reinterpret_cast.
    bitsPerSample = 32;
    usesFloatingPointData = true;
    numChannels = (unsigned int) channels;
    lengthInSamples = frames;
}

bool DecodeOnlyAudioFormat::Reader::readSamples (int* const* destChannels, int numDestChannels,
                                                 int startOffsetInDestBuffer, juce::int64 startSampleInFile,
                                                 int numSamples)
{
    auto clearFrom = [&] (int offset, int count)
    {
        for (int ch = 0; ch < numDestChannels; ++ch)
            if (destChannels[ch] != nullptr)
                juce::FloatVectorOperations::clear (reinterpret_cast<float*> (destChannels[ch]) + offset, count);
    };

    // position is the frame the decoder will give next, so a read that carries on from the last
    // one needs no seek.
    if (startSampleInFile != position)
    {
        if (! seekDecoder (startSampleInFile))
        {
            // A failed seek leaves silence in the destination and reports failure.
            clearFrom (startOffsetInDestBuffer, numSamples);
            return false;
        }
        position = startSampleInFile;
    }

    int done = 0;
    for (int idle = 0; done < numSamples;)
    {
        bool finished = false;
        const int got = decodeChunk (interleaved.data(), juce::jmin (numSamples - done, chunkFrames), finished);

        // A decoder that keeps giving nothing (a stream of format changes, say) has nothing to give.
        idle = got > 0 ? 0 : idle + 1;
        // After 64 calls in a row that give no frames, the loop stops and the rest is cleared
        // below.
        if (idle >= maxIdleChunks)
            break;

        for (int ch = 0; ch < numDestChannels; ++ch)
            if (auto* dest = reinterpret_cast<float*> (destChannels[ch]))
                for (int i = 0; i < got; ++i)
                    dest[startOffsetInDestBuffer + done + i] = interleaved[(size_t) (2 * i + ch)];

        done += got;
        position += got;

        if (finished)
            break;
    }

    // A shortfall from the end of the stream, a failure or idling becomes silence, and the read
    // still counts as successful.
    if (done < numSamples)
        clearFrom (startOffsetInDestBuffer + done, numSamples - done);

    return true;
}

juce::int64 seekInputStream (juce::InputStream& in, juce::int64 offset, int whence)
{
    juce::int64 target = offset;

    if (whence == SEEK_CUR)
        target += in.getPosition();
    else if (whence == SEEK_END)
    {
        const auto total = in.getTotalLength();
        if (total < 0)
            return -1;
        target += total;
    }

    // For example, SEEK_CUR with offset -20 at position 100 asks for 80. A negative target, or a
    // position the stream refuses, gives -1.
    if (target < 0 || ! in.setPosition (target))
        return -1;

    return in.getPosition();
}
} // namespace vantor
