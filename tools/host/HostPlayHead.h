#pragma once
// The host's transport: playing (or, when asked, stopped) at a fixed tempo in 4/4 from the
// start of the song, moved on by the renderer after every block. Read and advanced on the
// rendering thread only.
#include <juce_audio_basics/juce_audio_basics.h>

namespace drevane::host
{
class HostPlayHead final : public juce::AudioPlayHead
{
public:
    explicit HostPlayHead (double bpm = 120.0) : tempo (bpm) {}

    void setSampleRate (double newRate) noexcept { sampleRate = newRate; }
    void rewind() noexcept { samplePosition = 0; }
    void advance (int numSamples) noexcept { samplePosition += numSamples; }
    juce::int64 getSamplePosition() const noexcept { return samplePosition; }
    // A stopped transport, as a DAW's engine runs while nothing plays.
    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    double tempo;
    double sampleRate = 44100.0;
    juce::int64 samplePosition = 0;
    bool playing = true;
};
} // namespace drevane::host
