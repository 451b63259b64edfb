#pragma once
#include "vantor/FactoryPreset.h"
#include "vantor/ParameterFactory.h"
#include "vantor/VaryClock.h"
#include "vantor/VaryState.h"
#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace vantor
{
// The framework's audio processor. An effect derives from it, hands over its parameter
// layout and presets, and fills in processEffect(); the base keeps the buses, the parameter
// tree, the per-parameter effective values the sound reads (the parameter's value moved by
// its vary offset) and runs the common part of every audio block.
// Threads: processBlock() on the host's audio thread, lock- and allocation-free;
// parameterValueChanged() on whichever thread moves a parameter; everything else on the
// message thread or, for host calls, a host thread.
class BaseProcessor : public juce::AudioProcessor,
                      public juce::ChangeBroadcaster,
                      public juce::AudioProcessorParameter::Listener
{
public:
    BaseProcessor (ParameterLayout layout, juce::String tagline, juce::uint32 accentColour,
                   std::vector<FactoryPreset> presets, double tailSeconds);
    ~BaseProcessor() override;

    static BusesProperties defaultBuses();

    // What the sound reads for a parameter: the effective cell of a parameter that can vary,
    // the tree's raw value otherwise, null for an unknown ID. Valid for the processor's life.
    std::atomic<float>* valuePointer (const char* id);

    void excludeFromRandom (const juce::String& id) { excludedFromRandom.insert (id); }

    // Restarts the vary generator from a known state (0 is replaced, like any seed).
    void seedVary (juce::uint32 entropy) noexcept { rngState = varySeed (entropy); }

    //==============================================================================
    const juce::String getName() const override;
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override { return tailSeconds; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return (int) presets.size(); }
    int getCurrentProgram() override { return currentProgram; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

protected:
    //==============================================================================
    // The effect's sound, called last in every block that has at least two channels.
    virtual void processEffect (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;

    // The effect's own state besides its parameters, in the "EXTRA" child.
    virtual void writeExtraState (juce::ValueTree& extra) { juce::ignoreUnused (extra); }
    virtual void readExtraState (const juce::ValueTree& extra) { juce::ignoreUnused (extra); }

    // Called after a factory program's values were applied.
    virtual void loadProgramExtras (int programIndex) { juce::ignoreUnused (programIndex); }

public:
    //==============================================================================
    VaryState vary;

protected:
    std::atomic<float> currentOffset[VaryState::maxSlots];
    juce::uint32 rngState;
    std::vector<std::atomic<float>*> rawValues;
    std::vector<std::unique_ptr<std::atomic<float>>> effectiveValues;
    VaryClock varyClock;
    double lastHostRate = 0.0;

public:
    juce::AudioProcessorValueTreeState parameters;
    const juce::String tagline;
    const juce::uint32 accentColour;
    std::vector<FactoryPreset> presets;
    int currentProgram = 0;
    juce::String currentPresetName { "Init" };

protected:
    double tailSeconds;
    std::set<juce::String> excludedFromRandom;
    std::vector<juce::ValueTree> undoHistory;
    int undoIndex = -1;
    juce::Random random;

private:
    juce::WeakReference<BaseProcessor>::Master masterReference;
    friend class juce::WeakReference<BaseProcessor>;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseProcessor)
};
} // namespace vantor
