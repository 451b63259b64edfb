#pragma once
#include "sablewake/GeneratedSoundCache.h"
#include "sablewake/SoundLoader.h"
#include "sablewake/SoundRef.h"
#include "vantor/DeferredCalls.h"
#include "vantor/SampleSlot.h"
#include <functional>
#include <memory>

namespace sablewake
{
// The effect's sound path: the sound asked for, its selection deferred from a host thread,
// the file handed to the module's loader and the result installed in the slot. One counter
// numbers the selections, and the latest one wins: a deferred selection or a load result
// that a later selection overtook does nothing.
// Threads: select() and current() from any thread; off the message thread the reference is
// recorded at once and the rest runs on the message thread. The error text, the loading
// flag and the slot change on the message thread only (or in selectInitial(), before anyone
// else can see the owner). Its deferred calls go through the owner's DeferredCalls, which
// its destruction ends, so declared as the owner's last member it outlives none of them.
class SoundSelector
{
public:
    // `slot` receives the samples; `changed` tells the owner's listeners (message thread).
    SoundSelector (vantor::SampleSlot& slot, const vantor::DeferredCalls& calls, std::function<void()> changed);

    // The first selection, on the constructing thread before anyone else can see the owner.
    void selectInitial (const SoundRef& first) { apply (first); }

    // Makes `newRef` the sound. Selecting the sound that is loaded or loading again only tells
    // listeners.
    void select (const SoundRef& newRef);

    // The sound last asked for (any thread).
    SoundRef current() const;

    // Why the last selection gave no sample ("" when it did), and whether a file is still
    // loading for it. Message thread.
    const juce::String& getErrorText() const noexcept { return errorText; }
    bool isLoading() const noexcept { return loading; }

private:
    void apply (const SoundRef& newRef);
    void startFileLoad (const juce::String& path, juce::uint64 selection);
    void install (std::shared_ptr<vantor::SampleData> sample, const juce::String& error, juce::uint64 selection);

    vantor::SampleSlot& slot;
    std::function<void()> changed;

    // Guards ref and latest.
    mutable juce::CriticalSection lock;
    SoundRef ref;
    // Numbers every recorded selection, from any thread.
    juce::uint64 latest = 0;

    // Message thread (and selectInitial()) only. `owner` is the number of the selection that
    // last changed the sound: the slot and `loading` belong to it. U+0001 equals no sound ID,
    // so the first selection always proceeds.
    juce::String loadedId = juce::String::charToString (1);
    juce::uint64 owner = 0;
    juce::String errorText;
    bool loading = false;

    // The module's generated sounds, shared while any sound path exists.
    juce::SharedResourcePointer<GeneratedSoundCache> generated;

    // Taken at the first file load; the last holder stops the loader when it goes. It goes
    // right after the deferred calls have ended.
    std::unique_ptr<juce::SharedResourcePointer<SoundLoader>> loader;

    // Declared last, so it goes first: ends the owner's deferred calls before anything they
    // reach is gone.
    vantor::DeferredCalls::Scope calls;

    JUCE_DECLARE_NON_COPYABLE (SoundSelector)
};
} // namespace sablewake
