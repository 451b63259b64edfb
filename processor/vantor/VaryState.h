#pragma once
#include "vantor/TempoDivisions.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <vector>

namespace vantor
{
// Per-knob vary settings of a processor: which parameters can move, how far (range, in
// normalised units), how fast (rate index) and where each offset is now (for the knobs'
// display). Ranges and rate are edited on the message thread and read by the audio thread;
// the published offsets go the other way. Slots are fixed after rebuild().
class VaryState
{
public:
    static constexpr int maxSlots = 256;
    static constexpr float maxRange = 0.5f;

    VaryState() noexcept;

    // Fills the slots from the processor's parameters (continuous ranged ones only) and
    // clears every range and published offset; the rate is kept.
    void rebuild (juce::AudioProcessor& processor);

    int indexOf (const juce::String& id) const;
    int numSlots() const noexcept { return (int) slots.size(); }
    int numActiveSlots() const noexcept { return juce::jmin ((int) slots.size(), maxSlots); }
    juce::RangedAudioParameter* slot (int index) const noexcept;

    void updateActiveCount() noexcept;

    // Sets one slot's range (clamped to 0..0.5); slots without a parameter are left alone.
    void setRange (int index, float newRange) noexcept;
    float getRange (int index) const noexcept;
    float getPublishedOffset (int index) const noexcept;
    // The audio thread's offset of one slot, for the knobs' display.
    void publishOffset (int index, float offset) noexcept;

    // The value the sound uses: value moved by range x offset in the parameter's own
    // normalised scale, kept inside its range.
    float modulate (int index, float value, float offset) const noexcept;
    float modulate (int index, float value, const std::atomic<float>* offsets) const noexcept;

    // The "VARY" child of the state: ranges by parameter ID and the rate as "cv_rate".
    void writeTo (juce::ValueTree& parent) const;
    void readFrom (const juce::ValueTree& vary);

    static const juce::Identifier treeType;
    static const juce::Identifier rateProperty;

    std::atomic<int> rateIndex { defaultRateIndex };
    juce::BigInteger integerFlags;
    std::atomic<int> activeCount { 0 };

private:
    std::vector<juce::RangedAudioParameter*> slots;
    std::atomic<float> range[maxSlots];
    std::atomic<float> publishedOffset[maxSlots];

    JUCE_DECLARE_NON_COPYABLE (VaryState)
};
} // namespace vantor
