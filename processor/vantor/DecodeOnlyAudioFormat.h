#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <vector>

namespace vantor
{
// The shape shared by the formats we read through a system decoder library: compressed,
// mono or stereo, decoding only (the plug-in never writes these). Subclasses supply the
// reader. Used on the loader thread.
class DecodeOnlyAudioFormat : public juce::AudioFormat
{
public:
    DecodeOnlyAudioFormat (const juce::String& name, const juce::String& fileExtension,
                           juce::Array<int> sampleRates, juce::Array<int> bitDepths);

    juce::Array<int> getPossibleSampleRates() override { return sampleRates; }
    juce::Array<int> getPossibleBitDepths() override { return bitDepths; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return true; }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }
    using juce::AudioFormat::createWriterFor;

    // The reading shared by these formats' readers: a decoder hands out interleaved stereo
    // float frames one chunk at a time, and the reader seeks only where a read does not go
    // on from the last one. A mono stream arrives doubled. Used on the thread that reads.
    class Reader : public juce::AudioFormatReader
    {
    public:
        Reader (juce::InputStream* sourceStream, const juce::String& name, double rate,
                int channels, juce::int64 frames, int chunkFrames);

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64 startSampleInFile, int numSamples) override;

    protected:
        // Moves the decoder to a frame; false when it cannot go there.
        virtual bool seekDecoder (juce::int64 frame) = 0;

        // Decodes at most maxFrames frames of interleaved stereo into `out` and returns how many it wrote;
        // sets `finished` when no more will come (the end of the stream, or a failure).
        virtual int decodeChunk (float* out, int maxFrames, bool& finished) = 0;

    private:
        static constexpr int maxIdleChunks = 64;

        const int chunkFrames;
        juce::int64 position = 0;
        std::vector<float> interleaved;
    };

private:
    juce::Array<int> sampleRates, bitDepths;
};

// A decoder library's seek callback over a JUCE stream: whence is SEEK_SET, SEEK_CUR or
// SEEK_END. Returns the new position, or -1 when the stream cannot go there.
juce::int64 seekInputStream (juce::InputStream& stream, juce::int64 offset, int whence);
} // namespace vantor
