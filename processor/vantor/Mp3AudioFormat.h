#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

namespace vantor
{
// Reads MP3 files through Debian's libmpg123. JUCE 7.0.5's own MP3 decoder indexes past its
// arrays on damaged frames, and sound files come from anywhere, so the loader uses this one.
// Decoding only; readers deliver float audio, one or two channels. Used on the loader thread.
class Mp3AudioFormat final : public juce::AudioFormat
{
public:
    Mp3AudioFormat();
    ~Mp3AudioFormat() override;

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
