#pragma once
#include "sablewake/FactoryPresets.h"
#include "sablewake/FollowEngine.h"
#include "sablewake/ParameterLayout.h"
#include "sablewake/SoundRef.h"
#include "sablewake/SoundSelector.h"
#include "vantor/BaseProcessor.h"
#include "vantor/SampleLibrary.h"
#include "vantor/SampleSlot.h"
#include <array>
#include <vector>

namespace sablewake
{
// The effect's processor: the framework processor with this effect's parameters, programs,
// identity, the sound library and the texture sound it plays.
// Threads: processEffect() on the audio thread. The sound path (SoundSelector) installs
// samples on the message thread only (or in the constructor, before anyone else can see the
// object); a selection made on a host thread (program change, state restore) records the
// reference at once and leaves the rest to the message thread. Files decode on the module's
// loader thread, and their results come back to the message thread.
class SablewakeProcessor : public vantor::BaseProcessor
{
public:
    SablewakeProcessor();

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;

    static constexpr int numParameters = sablewake::numParameters;

    // The sound, and the playing sample handed to it; the editor's displays read the
    // engine's published values and the slot's current sample on the message thread.
    FollowEngine& getEngine() noexcept { return engine; }
    vantor::SampleSlot& getSampleSlot() noexcept { return sampleSlot; }
    vantor::SampleLibrary& getLibrary() noexcept { return library; }

    //==============================================================================
    // The category of the generated sounds; the library's categories, "User" among them,
    // come from vantor::SampleLibrary.
    static constexpr const char* generatedCategory = "Generated";

    static SoundRef defaultSound() { return { generatedCategory, juce::String (soundids::generatedPrefix) + "crackle" }; }

    // The user's choice of sound, as one undoable edit. Message thread.
    void chooseSound (const SoundRef& ref);

    // Makes `ref` the sound the effect plays, without undo. Selecting the sound that is
    // loaded or loading again only tells listeners. Any thread: off the message thread the
    // reference is recorded at once and the selection itself runs on the message thread.

    void selectSound (const SoundRef& ref) { soundSelector.select (ref); }

    // The sound last asked for (any thread).
    SoundRef currentSound() const { return soundSelector.current(); }

    // Why the last selection gave no sample ("" when it did), and whether a file is still
    // loading for it. Message thread.
    const juce::String& getErrorText() const noexcept { return soundSelector.getErrorText(); }
    bool isLoading() const noexcept { return soundSelector.isLoading(); }

    // What the source strip shows for a sound: "No sound", a generated sound's name, or a
    // file's name without its extension.
    static juce::String soundDisplayName (const SoundRef& ref);

    // "Generated", the library's categories in library order, then "User". Message thread.
    juce::StringArray soundCategories() const;
    // The sounds offered under a category: the generated sounds for "Generated", otherwise
    // the library files of exactly that category. Message thread.
    std::vector<SoundRef> soundsInCategory (const juce::String& category) const;

protected:
    void processEffect (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void writeExtraState (juce::ValueTree& extra) override;
    void readExtraState (const juce::ValueTree& extra) override;
    void loadProgramExtras (int programIndex) override;

private:
    FollowEngine engine;
    vantor::SampleSlot sampleSlot;
    vantor::SampleLibrary library;

    // What the sound reads, in layout order: effective cells for the continuous
    // parameters (so the vary motion is heard), raw values for switches and choices.
    std::array<std::atomic<float>*, numParameters> valuePointers {};

    // Declared last, so it goes first: with it go the processor's deferred calls (the
    // framework's and its own), before any member they reach is gone, whatever thread
    // destroys the processor.
    SoundSelector soundSelector { sampleSlot, deferredCalls(), [this] { sendChangeMessage(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SablewakeProcessor)
};
} // namespace sablewake
