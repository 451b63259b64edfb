// The sound path on its own, with no processor: what a selection installs, the latest
// selection winning over deferred selections and stale load results, and the end of its
// deferred calls.
#include "SoundTestSupport.h"
#include "sablewake/SoundSelector.h"
#include <gtest/gtest.h>
#include <thread>

using namespace drevane::test;
using sablewake::SoundRef;
using sablewake::SoundSelector;

namespace
{
// A slot, the owner's deferred calls and a selector over them, counting change messages.
struct SelectorRig
{
    // Declared before the selector, so the slot and the calls exist when it is built and outlive
    // it. Members are destroyed in reverse order, so the selector goes first.
    vantor::SampleSlot slot;
    vantor::DeferredCalls calls;
    int changes = 0;
    // The listener counts every change message the selector sends.
    std::unique_ptr<SoundSelector> selector = std::make_unique<SoundSelector> (slot, calls, [this] { ++changes; });

    juce::String playing() const
    {
        return slot.current != nullptr ? slot.current->name : juce::String ("<none>");
    }

    // Selects from a thread that is not the message thread, as a host does.
    void selectFromHostThread (const SoundRef& ref)
    {
        std::thread host ([this, ref] { selector->select (ref); });
        // Joined at once: select has returned before the test goes on, and anything it deferred
        // still waits for the message thread.
        host.join();
    }
};

const SoundRef rain { "Generated", "gen:rain" };
const SoundRef crackle { "Generated", "gen:crackle" };
} // namespace

TEST (SoundSelector, SelectionInstallsItsSoundAndTellsListeners)
{
    TempFolder temp;
    const auto loop = writeWav (temp.get().getChildFile ("loop.wav"), 4800);

    struct Case
    {
        const char* what;
        SoundRef ref;
        const char* error;
        const char* playing;
    };
    // An empty error means none is expected; "playing" is the name in the slot once the load has
    // come back.
    const Case cases[] = {
        { "generated", rain, "", "Window Rain" },
        { "unknown generated", { "Generated", "gen:nope" }, "Unknown generated sound", "<none>" },
        { "no sound", { "", "" }, "", "<none>" },
        { "missing file", fileRef (temp.get().getChildFile ("gone.wav")), "File not found: gone.wav", "<none>" },
        { "file", fileRef (loop), "", "loop" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh rig per case, so no sound installed by an earlier case carries over.
        SelectorRig rig;
        rig.selector->select (c.ref);
        // The reference is recorded at once, even when the sound loads later.
        EXPECT_EQ (rig.selector->current(), c.ref);
        EXPECT_GE (rig.changes, 1);
        // Returns only after every queued load has run and its result has been delivered on this
        // thread. The ASSERT stops the case on a timeout.
        ASSERT_TRUE (waitForLoader());
        EXPECT_FALSE (rig.selector->isLoading());
        EXPECT_EQ (rig.selector->getErrorText(), c.error);
        EXPECT_EQ (rig.playing(), c.playing);
    }
}

TEST (SoundSelector, SelectingTheLoadedSoundAgainOnlyTellsListeners)
{
    SelectorRig rig;
    rig.selector->select (rain);
    const auto* installed = rig.slot.current.get();
    const auto changes = rig.changes;

    rig.selector->select ({ "Elsewhere", "gen:rain" });
    // The same sound under another category: the pointer is unchanged, so nothing was loaded or
    // installed again.
    EXPECT_EQ (rig.slot.current.get(), installed);
    EXPECT_EQ (rig.changes, changes + 1);
    EXPECT_EQ (rig.selector->current().category, "Elsewhere");
}

TEST (SoundSelector, AHostThreadSelectionIsRecordedAtOnceAndInstalledOnTheMessageThread)
{
    SelectorRig rig;
    rig.selector->selectInitial (crackle);
    rig.selectFromHostThread (rain);

    EXPECT_EQ (rig.selector->current(), rain);
    // The selection is recorded, but the slot still holds crackle until the message thread runs.
    EXPECT_EQ (rig.playing(), "Vinyl Crackle");
    EXPECT_TRUE (pumpUntil ([&] { return rig.playing() == "Window Rain"; }, 5000));
}

TEST (SoundSelector, TheLatestSelectionWins)
{
    TempFolder temp;
    const auto loop = writeWav (temp.get().getChildFile ("loop.wav"), 4800);

    {
        SCOPED_TRACE ("two host-thread selections");
        SelectorRig rig;
        rig.selector->selectInitial (crackle);
        rig.selectFromHostThread (rain);
        rig.selectFromHostThread ({ "", "" });
        pumpMessages (50);
        // The later, empty selection wins over the earlier deferred one, leaving the slot empty.
        EXPECT_EQ (rig.playing(), "<none>");
        EXPECT_EQ (rig.selector->current(), (SoundRef { "", "" }));
    }
    {
        SCOPED_TRACE ("a host-thread selection overtaken on the message thread");
        SelectorRig rig;
        rig.selector->selectInitial (crackle);
        rig.selectFromHostThread ({ "", "" });
        // This selection on the message thread comes after the deferred empty one, which must not
        // undo it when it runs.
        rig.selector->select (rain);
        pumpMessages (50);
        EXPECT_EQ (rig.playing(), "Window Rain");
        EXPECT_EQ (rig.selector->current(), rain);
    }
    {
        SCOPED_TRACE ("a file load overtaken by a generated sound");
        SelectorRig rig;
        // Holds the loader, so the file load stays pending until the gate opens.
        LoaderGate gate;
        rig.selector->select (fileRef (loop));
        EXPECT_TRUE (rig.selector->isLoading());
        rig.selector->select (rain);
        // Selecting a generated sound ends the loading state at once. The file's result, arriving
        // after open, must not replace rain.
        EXPECT_FALSE (rig.selector->isLoading());
        gate.open();
        ASSERT_TRUE (waitForLoader());
        EXPECT_EQ (rig.playing(), "Window Rain");
        EXPECT_FALSE (rig.selector->isLoading());
    }
    {
        SCOPED_TRACE ("the loading file selected again");
        SelectorRig rig;
        LoaderGate gate;
        rig.selector->select (fileRef (loop));
        // The same file selected while it is still loading. After the loads come back, the
        // selector is not stuck loading and the file is installed.
        rig.selector->select (fileRef (loop));
        gate.open();
        ASSERT_TRUE (waitForLoader());
        EXPECT_FALSE (rig.selector->isLoading());
        EXPECT_EQ (rig.playing(), "loop");
    }
}

TEST (SoundSelector, NothingRunsOnceItsCallsHaveEnded)
{
    TempFolder temp;
    const auto loop = writeWav (temp.get().getChildFile ("loop.wav"), 4800);

    {
        SCOPED_TRACE ("the owner ended its calls");
        SelectorRig rig;
        rig.selector->selectInitial (crackle);
        rig.selectFromHostThread (rain);
        // Ending the calls before any message is pumped, so the deferred install of rain never
        // runs.
        rig.calls.end();
        pumpMessages (50);
        EXPECT_EQ (rig.playing(), "Vinyl Crackle");
    }
    {
        SCOPED_TRACE ("the selector is gone while a load and a selection are pending");
        SelectorRig rig;
        LoaderGate gate;
        rig.selector->select (fileRef (loop));
        rig.selectFromHostThread (rain);
        // Destroyed while a load is held at the gate and a host-thread selection is deferred.
        // Neither may send a change message or touch the slot afterwards.
        rig.selector.reset();
        const auto changes = rig.changes;
        gate.open();
        ASSERT_TRUE (waitForLoader());
        pumpMessages (50);
        EXPECT_EQ (rig.changes, changes);
        EXPECT_EQ (rig.playing(), "<none>");
    }
}
