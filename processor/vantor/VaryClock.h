#pragma once
#include "vantor/VaryState.h"
#include "vantor/Xorshift.h"

namespace vantor
{
// The tempo clock of the vary motion and its per-block step: on each new step of the
// chosen note length every slot with a range draws a new offset, and the offsets glide
// there in 30 ms. Audio thread only (the processor's audio callback runs it).
class VaryClock
{
public:
    static constexpr double glideSeconds = 0.03;

    VaryClock() noexcept;

    // After a sample-rate change: the count and the step start again, the offsets stay.
    void reset (double sampleRate) noexcept;

    // One block of numSamples. Reads the play head only while some range is active;
    // writes currentOffset, the published offsets and rngState.
    void advance (VaryState& vary, std::atomic<float>* currentOffset, juce::uint32& rngState,
                  juce::AudioPlayHead* playHead, int numSamples) noexcept;

    double rate = 48000.0;
    double samples = 0.0;
    juce::int64 lastStep = -1;
    float glide = 1.0f;
    float previous[VaryState::maxSlots];
    float target[VaryState::maxSlots];
};

// One draw, uniform in -1..1. The state must not be 0.
inline float drawVaryOffset (juce::uint32& state) noexcept
{
    return xorshiftBipolar (state);
}

// The generator's seed: never 0, where xorshift would stay for good.
inline juce::uint32 varySeed (juce::uint32 entropy) noexcept
{
    const auto seed = entropy ^ 0x5bd1e995u;
    return seed != 0 ? seed : 0x9e3779b9u;
}
} // namespace vantor
