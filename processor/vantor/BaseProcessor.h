#pragma once
#include "vantor/FactoryPreset.h"
#include "vantor/ParameterFactory.h"
#include "vantor/UserPresets.h"
#include "vantor/VaryClock.h"
#include "vantor/VaryState.h"
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace vantor
{
// The framework's audio processor. An effect derives from it, hands over its parameter
// layout and presets, and fills in processEffect(); the base keeps the buses, the parameter
// tree, the per-parameter effective values the sound reads (the parameter's value moved by
// its vary offset) and runs the common part of every audio block.
// It also keeps the state chunk, the undo history of settings, the factory programs, the
// user presets and the randomiser.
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
    BaseProcessor (ParameterLayout layout, juce::String tagline, juce::uint32 accentColour,
                   std::vector<FactoryPreset> presets, double tailSeconds);
    ~BaseProcessor() override;

    static BusesProperties defaultBuses();

    // What the sound reads for a parameter: the effective cell of a parameter that can vary,
    // the tree's raw value otherwise, null for an unknown ID. Valid for the processor's life.
    std::atomic<float>* valuePointer (const char* id);

    // Restarts the vary generator from a known state (0 is replaced, like any seed).
    void seedVary (juce::uint32 entropy) noexcept { rngState = varySeed (entropy); }

    //==============================================================================
    // Where the user's files live: Documents/"Corvane Sounds", its "Library"/"Sablewake"
    // and "Presets"/"Sablewake". All three are invalid Files when no Documents folder can
    // be determined; then there is no library and no user presets.
    static juce::File brandFolder();
    static juce::File libraryFolder();
    static juce::File userPresetFolder();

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
    bool canRedo() const;
    int getUndoIndex() const noexcept { return undoIndex; }
    int getUndoHistorySize() const noexcept { return (int) undoHistory.size(); }

    static constexpr int maxUndoEntries = 100;

    //==============================================================================
    // The current program and preset name, shared with host-thread state saves.
    juce::String getCurrentPresetName() const;
    void setCurrentPresetName (const juce::String& name);

    static std::vector<UserPreset> userPresets();
    // Where the save dialog stores a preset of this category and name; invalid when the
    // name is unusable or no preset folder exists.
    static juce::File userPresetFile (const juce::String& category, const juce::String& name);
    bool loadUserPreset (const juce::File& file);

    //==============================================================================
    float getRandomAmount() const noexcept { return (float) randomAmount.load(); }
    void setRandomAmount (float amount);
    void excludeFromRandom (const juce::String& id) { excludedFromRandom.insert (id); }
    void excludeFromRandom (const juce::StringArray& ids);
    bool isRandomizable (const juce::String& id) const { return excludedFromRandom.count (id) == 0; }
    void randomize();
    void randomizeSection (const juce::StringArray& ids);

    // Restarts the randomiser's generator from a known seed.
    void seedRandom (juce::int64 seed) { random.setSeed (seed); }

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
    // Always a valid index, so that a host's program parameter never reloads a program
    // over restored settings; the chunk keeps the stored value.
    int getCurrentProgram() override;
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

    // Ends the processor's deferred calls (the history reset after a restore): one running
    // on the message thread now is waited for, later ones do nothing. The most-derived
    // destructor calls it first, before any member it could reach is gone; the host may
    // destroy the processor on any thread.
    void endDeferredCalls();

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

protected:
    double tailSeconds;
    std::set<juce::String> excludedFromRandom;
    std::vector<juce::ValueTree> undoHistory;
    int undoIndex = -1;
    juce::Random random;

private:
    void applyProgram (int index);
    void randomizeWhere (const std::function<bool (const juce::String&)>& wanted);
    void resetHistoryToCurrent();
    void keepUnmentionedValues (juce::ValueTree& tree);
    void settleOnStoredValues (const juce::ValueTree& tree);
    // Runs `call` on the message thread later, unless the deferred calls have ended by then.
    void callOnMessageThread (std::function<void()> call);

    // Set by a restore, taken by the next audio block.
    std::atomic<bool> reportAllParameters { false };

    // Guards the two below: written on the message thread or a host thread, read by
    // state saves on any thread. Never taken by the audio thread.
    mutable juce::CriticalSection presetLock;
    int currentProgram = 0; // as restored; may lie outside the program list
    juce::String currentPresetName { "Init" };

    // The randomiser's amount, saved as the state's "randomAmount".
    std::atomic<double> randomAmount { (double) 0.3f };

    juce::WeakReference<BaseProcessor>::Master masterReference;
    friend class juce::WeakReference<BaseProcessor>;

    // Held weakly by deferred calls, which run only while holding `mutex` and finding
    // `alive` set.
    struct DeferredGuard
    {
        std::mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<DeferredGuard> deferredGuard = std::make_shared<DeferredGuard>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseProcessor)
};
} // namespace vantor
