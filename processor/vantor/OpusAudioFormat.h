#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

namespace vantor
{
// Reads Ogg Opus files (".opus") through libopusfile, which JUCE does not do on its own.
// Decoding only: the plug-in never writes Opus. Readers always deliver 48 kHz float audio,
// at most two channels (a multichannel stream is folded down to stereo by libopusfile).
// Used on the loader thread; a reader belongs to the thread that reads from it.
class OpusAudioFormat final : public juce::AudioFormat
{
public:
    OpusAudioFormat();
    ~OpusAudioFormat() override;

    juce::Array<int> getPossibleSampleRates() override;
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override;
    bool canDoMono() override;
    bool isCompressed() override;

    juce::AudioFormatReader* createReaderFor (juce::InputStream* sourceStream,
                                              bool deleteStreamIfOpeningFails) override;

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream* streamToWriteTo,
                                              double sampleRateToUse,
                                              unsigned int numberOfChannels,
                                              int bitsPerSample,
                                              const juce::StringPairArray& metadataValues,
                                              int qualityOptionIndex) override;
    using juce::AudioFormat::createWriterFor;
};
} // namespace vantor
