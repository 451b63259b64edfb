#pragma once
// Level and sanity figures of a rendered buffer: RMS and peak per channel and how many
// samples were NaN, infinite or subnormal. Any thread.
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace drevane::host
{
struct ChannelStats
{
    double rms = 0.0;
    float peak = 0.0f;
    juce::int64 nans = 0, infs = 0, subnormals = 0;
};

struct SignalStats
{
    std::vector<ChannelStats> channels;
    bool allFinite() const noexcept;  // no NaN and no infinity anywhere
    bool allNormal() const noexcept;  // finite and no subnormal
    juce::String format() const;      // "key: value" lines
};

SignalStats analyse (const juce::AudioBuffer<float>& buffer);
} // namespace drevane::host
