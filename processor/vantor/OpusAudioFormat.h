#pragma once
#include "vantor/DecodeOnlyAudioFormat.h"

namespace vantor
{
// Reads Ogg Opus files (".opus") through libopusfile, which JUCE does not do on its own.
// Decoding only: the plug-in never writes Opus. Readers always deliver 48 kHz float audio,
// at most two channels (a multichannel stream is folded down to stereo by libopusfile).
// Used on the loader thread; a reader belongs to the thread that reads from it.
class OpusAudioFormat final : public DecodeOnlyAudioFormat
{
public:
    OpusAudioFormat();
    ~OpusAudioFormat() override;

    juce::AudioFormatReader* createReaderFor (juce::InputStream* sourceStream,
                                              bool deleteStreamIfOpeningFails) override;
};
} // namespace vantor
