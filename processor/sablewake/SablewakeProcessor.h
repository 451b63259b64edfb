#pragma once
#include "sablewake/FollowEngine.h"
#include "vantor/BaseProcessor.h"
#include "vantor/SampleSlot.h"
#include <array>

namespace sablewake
{
// The eight factory programs that follow "Init", as plain parameter values.
std::vector<vantor::FactoryPreset> factoryPresets();

// The effect's processor: the framework processor with this effect's parameters, programs
// and identity. The audio thread runs processEffect(); the rest runs on the message thread
// or a host thread.
class SablewakeProcessor : public vantor::BaseProcessor
{
public:
    SablewakeProcessor();
    ~SablewakeProcessor() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;

    static constexpr int numParameters = 14;

    // The sound, and the playing sample handed to it; the editor's displays read the
    // engine's published values and the slot's current sample on the message thread.
    FollowEngine& getEngine() noexcept { return engine; }
    vantor::SampleSlot& getSampleSlot() noexcept { return sampleSlot; }

protected:
    void processEffect (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

private:
    FollowEngine engine;
    vantor::SampleSlot sampleSlot;

    // What the sound reads, in layout order: effective cells for the continuous
    // parameters (so the vary motion is heard), raw values for switches and choices.
    std::array<std::atomic<float>*, numParameters> valuePointers {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SablewakeProcessor)
};
} // namespace sablewake
