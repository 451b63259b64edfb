#pragma once
#include "vantor/DecodeOnlyAudioFormat.h"

namespace vantor
{
// Reads MP3 files through Debian's libmpg123. JUCE 7.0.5's own MP3 decoder indexes past its
// arrays on damaged frames, and sound files come from anywhere, so the loader uses this one.
// Decoding only; readers deliver float audio, one or two channels. Used on the loader thread.
class Mp3AudioFormat final : public DecodeOnlyAudioFormat
{
public:
    Mp3AudioFormat();
    ~Mp3AudioFormat() override;

    juce::AudioFormatReader* createReaderFor (juce::InputStream* sourceStream,
                                              bool deleteStreamIfOpeningFails) override;
};
} // namespace vantor
