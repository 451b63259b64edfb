#pragma once
#include "vantor/VaryClock.h"
#include "vantor/VaryState.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <memory>
#include <vector>

namespace vantor
{
// The values the sound reads: for each parameter its raw cell in the parameter tree and an
// effective cell holding the value moved by its vary offset, with the vary motion's clock,
// offsets and generator. The effective cells are written by parameterChanged() on whichever
// thread moves a parameter and by step() on the audio thread (allocation-free, lock-free);
// the sound reads them with relaxed loads.
class ParameterCells
{
public:
    ParameterCells();

    // One raw and one effective cell for each of the processor's parameters, in its order.
    // Construction only.
    void build (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    std::atomic<float>* effective (int index) const noexcept { return effectiveValues[(size_t) index].get(); }
    int size() const noexcept { return (int) effectiveValues.size(); }

    // A parameter moved to `plain`: its effective cell follows, with its current offset.
    void parameterChanged (const VaryState& vary, int index, float plain) noexcept;

    // The block's vary step: the clock restarts on a new host rate, advances by the block
    // and every effective cell takes its raw value with its offset.
    void step (VaryState& vary, double sampleRate, juce::AudioPlayHead* playHead, int numSamples) noexcept;

    // Restarts the vary generator from a known state (0 is replaced, like any seed).
    void seed (juce::uint32 entropy) noexcept { rngState = varySeed (entropy); }

    // The vary motion as the audio thread left it: a slot's current offset (-1..1, any thread,
    // relaxed) and the clock (only where step cannot run at the same time).
    float currentOffset (int slot) const noexcept { return offsets[(size_t) slot].load (std::memory_order_relaxed); }
    const VaryClock& varyClock() const noexcept { return clock; }

private:
    std::atomic<float> offsets[VaryState::maxSlots];
    VaryClock clock;
    juce::uint32 rngState;
    std::vector<std::atomic<float>*> rawValues;
    std::vector<std::unique_ptr<std::atomic<float>>> effectiveValues;
    double lastHostRate = 0.0;
};
} // namespace vantor
