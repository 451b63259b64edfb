/*
 * Holds, for each parameter in the processor's order, a pointer to its raw tree value and an owned
 * effective value with the vary offset applied. build() fixes both vectors once, so the later
 * stores by parameterChanged() and step() never allocate. step() lets the clock write the shared
 * offsets and generator state, then refreshes every effective cell from its raw value.
 */
#include "vantor/ParameterCells.h"

namespace vantor
{
ParameterCells::ParameterCells() : rngState (varySeed ((juce::uint32) juce::Time::getHighResolutionTicks()))
{
    for (auto& offset : offsets)
        offset.store (0.0f, std::memory_order_relaxed);
}

void ParameterCells::build (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& tree)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // A parameter that is not ranged gets a null raw pointer: step() skips that index, and its
        // effective cell keeps 0.
        auto* raw = ranged != nullptr ? tree.getRawParameterValue (ranged->getParameterID()) : nullptr;

        rawValues.push_back (raw);
        effectiveValues.push_back (std::make_unique<std::atomic<float>> (raw != nullptr ? raw->load() : 0.0f));
    }
}

void ParameterCells::parameterChanged (const VaryState& vary, int index, float plain) noexcept
{
    effectiveValues[(size_t) index]->store (vary.modulate (index, plain, offsets), std::memory_order_relaxed);
}

void ParameterCells::step (VaryState& vary, double sampleRate, juce::AudioPlayHead* playHead, int numSamples) noexcept
{
    // lastHostRate starts at 0, so the first block always resets the clock.
    if (sampleRate != lastHostRate)
    {
        lastHostRate = sampleRate;
        clock.reset (sampleRate);
    }

    clock.advance (vary, offsets, rngState, playHead, numSamples);

    for (size_t i = 0; i < rawValues.size(); ++i)
        if (auto* raw = rawValues[i])
            effectiveValues[i]->store (vary.modulate ((int) i, raw->load (std::memory_order_relaxed), offsets),
                                       std::memory_order_relaxed);
}
} // namespace vantor
