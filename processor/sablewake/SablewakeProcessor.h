#pragma once
#include "sablewake/FactoryPresets.h"
#include "sablewake/FollowEngine.h"
#include "sablewake/SoundRef.h"
#include "vantor/BaseProcessor.h"
#include "vantor/SampleSlot.h"
#include <array>
#include <memory>

namespace sablewake
{
// The effect's processor: the framework processor with this effect's parameters, programs,
// identity and the reference to the texture sound it plays. The audio thread runs
// processEffect(); sound selection runs on the message thread, or on a host thread for a
// program change or a state restore.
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

    static SoundRef defaultSound() { return { "Generated", "gen:crackle" }; }

    // Makes `ref` the sound the effect plays, without undo. For now it records the
    // reference (saved in "EXTRA") and tells listeners; installing the sample itself
    // comes with the sound engine.
    void selectSound (const SoundRef& ref);
    SoundRef currentSound() const;

protected:
    void processEffect (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void writeExtraState (juce::ValueTree& extra) override;
    void readExtraState (const juce::ValueTree& extra) override;
    void loadProgramExtras (int programIndex) override;

private:
    FollowEngine engine;
    vantor::SampleSlot sampleSlot;

    // What the sound reads, in layout order: effective cells for the continuous
    // parameters (so the vary motion is heard), raw values for switches and choices.
    std::array<std::atomic<float>*, numParameters> valuePointers {};

    mutable juce::CriticalSection soundLock;
    SoundRef soundRef;

    // Cleared first in the destructor; deferred work holds it weakly and checks it.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SablewakeProcessor)
};
} // namespace sablewake
