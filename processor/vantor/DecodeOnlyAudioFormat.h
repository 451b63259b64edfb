#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

namespace vantor
{
// The shape shared by the formats we read through a system decoder library: compressed,
// mono or stereo, decoding only (the plug-in never writes these). Subclasses supply the
// reader. Used on the loader thread.
class DecodeOnlyAudioFormat : public juce::AudioFormat
{
public:
    DecodeOnlyAudioFormat (const juce::String& formatName, const juce::String& fileExtension,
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

private:
    juce::Array<int> sampleRates, bitDepths;
};

// A decoder library's seek callback over a JUCE stream: whence is SEEK_SET, SEEK_CUR or
// SEEK_END. Returns the new position, or -1 when the stream cannot go there.
juce::int64 seekInputStream (juce::InputStream& stream, juce::int64 offset, int whence);
} // namespace vantor
