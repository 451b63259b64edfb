#pragma once
#include "vantor/DeferredCalls.h"
#include "vantor/FactoryPreset.h"
#include "vantor/ParameterCells.h"
#include "vantor/ParameterFactory.h"
#include "vantor/ProductDescription.h"
#include "vantor/ProgramState.h"
#include "vantor/RandomiserSettings.h"
#include "vantor/UndoHistory.h"
#include "vantor/UserFolders.h"
#include "vantor/UserPresets.h"
#include "vantor/VaryClock.h"
#include "vantor/VaryState.h"
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vantor
{
// The framework's audio processor. An effect derives from it, hands over its description,
// its parameter layout and presets, and fills in processEffect(). It composes the parts that
// do the work and forwards to them: the parameter cells the sound reads with the vary step
// (ParameterCells), the start of every block (callbackframe), the state chunk
// (statechunk), snapshots and their history (snapshots, UndoHistory), the programs
// (ProgramState), the user's folders and presets (userfolders, userpresets), the randomiser
// (RandomiserSettings) and the calls deferred to the message thread (DeferredCalls).
// Threads: processBlock() on the host's audio thread, allocation-free and free of our own
// locks (the first block after a restore notifies the parameters' listeners, as JUCE's
// client does on that thread for host automation);
// parameterValueChanged() on whichever thread moves a parameter; state save and restore
// and program changes on any host thread; snapshots, undo, presets and the randomiser on
// the message thread.
class BaseProcessor : public juce::AudioProcessor,
                      public juce::ChangeBroadcaster,
                      public juce::AudioProcessorParameter::Listener
{
public:
    // Keeps a copy of the product's description; the randomiser leaves the product's
    // exclusions alone besides the framework's own.
    BaseProcessor (const ProductDescription& product, ParameterLayout layout, std::vector<FactoryPreset> presets,
                   double tailSeconds);
    ~BaseProcessor() override;

    // Who the plug-in is: what the framework shows or uses of the product. Any thread.
    const ProductDescription& product() const noexcept { return description; }

    static BusesProperties defaultBuses();

    // What the sound reads for a parameter: the effective cell of a parameter that can vary,
    // the tree's raw value otherwise, null for an unknown ID. Valid for the processor's life.
    std::atomic<float>* valuePointer (const char* id);

    // Restarts the vary generator from a known state (0 is replaced, like any seed).
    void seedVary (juce::uint32 entropy) noexcept { cells.seed (entropy); }

    // The per-knob vary ranges, rate and published offsets; the parameter tree ("PARAMS"),
    // which the editor attaches its controls to; the factory programs, "Init" first.
    VaryState& vary() noexcept { return varyState; }
    const VaryState& vary() const noexcept { return varyState; }
    juce::AudioProcessorValueTreeState& parameters() noexcept { return parameterTree; }
    const std::vector<FactoryPreset>& presets() const noexcept { return programs; }

    //==============================================================================
    // Where the user's files live (see userfolders), named by the product.
    juce::File brandFolder() const { return userfolders::brand (description); }
    juce::File libraryFolder() const { return userfolders::library (description); }
    juce::File userPresetFolder() const { return userfolders::presets (description); }

    //==============================================================================
    // Snapshots: the settings tree without "randomAmount" and "presetName", with fresh
    // "EXTRA" and "VARY" children. Also the content of a user preset file.
    juce::ValueTree captureSnapshot();
    void applySnapshot (const juce::ValueTree& snapshot);
    static bool snapshotsEqual (const juce::ValueTree& stored, const juce::ValueTree& other);

    // The undo history (message thread; elsewhere these do nothing). An edit is wrapped
    // as: snapshot, change, snapshot, change message.
    void pushUndoSnapshot();
    void performEdit (const std::function<void()>& change);
    void undo();
    void redo();
    bool canUndo();
    bool canRedo() const { return history.canRedo(); }
    int getUndoIndex() const noexcept { return history.getIndex(); }
    int getUndoHistorySize() const noexcept { return history.getSize(); }

    static constexpr int maxUndoEntries = UndoHistory::maxEntries;

    //==============================================================================
    // The current program and preset name, shared with host-thread state saves.
    juce::String getCurrentPresetName() const { return programState.getName(); }
    void setCurrentPresetName (const juce::String& name) { programState.setName (name); }

    std::vector<UserPreset> userPresets() const;
    // Where the save dialog stores a preset of this category and name; invalid when the
    // name is unusable or no preset folder exists.
    juce::File userPresetFile (const juce::String& category, const juce::String& name) const;
    bool loadUserPreset (const juce::File& file);

    //==============================================================================
    float getRandomAmount() const noexcept { return randomiser.getAmount(); }
    void setRandomAmount (float amount) { randomiser.setAmount (amount); }
    void excludeFromRandom (const juce::String& id) { randomiser.exclude (id); }
    void excludeFromRandom (const juce::StringArray& ids) { randomiser.exclude (ids); }
    bool isRandomizable (const juce::String& id) const { return randomiser.isRandomizable (id); }
    void randomize();
    void randomizeSection (const juce::StringArray& ids);

    // Restarts the randomiser's generator from a known seed.
    void seedRandom (juce::int64 seed) { randomiser.seed (seed); }

    //==============================================================================
    const juce::String getName() const override;
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    // Bypassed by the host: the dry input as the effect takes it, a mono input on both sides.
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override { return tailSeconds; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return (int) programs.size(); }
    // Always a valid index, so that a host's program parameter never reloads a program
    // over restored settings; the chunk keeps the stored value.
    int getCurrentProgram() override { return programState.currentIndex ((int) programs.size()); }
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

    // Gives the undo history its first entry, the settings as they are when the message thread
    // gets to it, so that the first edit of a fresh instance can be undone. The effect calls it
    // last in its constructor: the entry reaches the effect's own state, which must be whole by
    // then, and a host may construct on a thread of its own while the message thread runs.
    void startUndoHistory();

    // The processor's calls deferred to the message thread (the framework's history reset
    // after a restore, and whatever the effect defers). They end when the processor goes;
    // a part of the effect that the calls reach holds a DeferredCalls::Scope of them,
    // declared last, so they end before any of the effect's members go.
    const DeferredCalls& deferredCalls() const noexcept { return deferred; }

    // Ends the deferred calls now: one running on the message thread is waited for, later
    // ones do nothing.
    void endDeferredCalls() { deferred.end(); }

    // The vary motion's clock and a slot's current offset, for effects and tests that look at
    // them (the clock only where no block can run at the same time).
    const VaryClock& varyClock() const noexcept { return cells.varyClock(); }
    float currentOffset (int slot) const noexcept { return cells.currentOffset (slot); }

private:
    void applyProgram (int index);
    void randomizeWhere (const std::function<bool (const juce::String&)>& wanted);
    void resetHistoryToCurrent();

    const ProductDescription description;
    VaryState varyState;
    ParameterCells cells;
    juce::AudioProcessorValueTreeState parameterTree;
    std::vector<FactoryPreset> programs;
    double tailSeconds;
    UndoHistory history;
    RandomiserSettings randomiser;
    ProgramState programState;

    // Set by a restore, taken by the next audio block.
    std::atomic<bool> reportAllParameters { false };

    // Declared last: its calls end first when the processor goes.
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseProcessor)
};
} // namespace vantor
