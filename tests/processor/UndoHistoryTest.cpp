#include "StateHelpers.h"
#include <gtest/gtest.h>
#include <thread>

using namespace drevane::test;

namespace
{
juce::ValueTree snapshotOf (std::initializer_list<std::pair<const char*, double>> values)
{
    juce::ValueTree tree ("PARAMS");
    for (const auto& [id, value] : values)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", value, nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}

juce::ValueTree withChild (const juce::ValueTree& original, const char* type, const char* property, const juce::var& value)
{
    auto tree = original.createCopy();
    juce::ValueTree child (type);
    child.setProperty (property, value, nullptr);
    tree.appendChild (child, nullptr);
    return tree;
}

void edit (vantor::BaseProcessor& p, const char* id, float plain)
{
    p.performEdit ([&] { setPlain (p, id, plain); });
}
} // namespace

TEST (UndoHistory, SnapshotComparisonTolerance)
{
    struct Case { double stored, other; bool equal; };
    const Case cases[] = {
        { 1.0, 1.000009, true },  { 1.0, 0.999991, true },  { 20.0, 20.00019, true },
        { 20.0, 19.99981, true }, { 1.0, 1.00002, false },  { 0.0, 0.000009, true },
        { 0.0, 0.00002, false },  { 20.0, 20.00021, false }, { -500.0, -500.004, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vantor::BaseProcessor::snapshotsEqual (snapshotOf ({ { "rise", c.stored } }),
                                                          snapshotOf ({ { "rise", c.other } })),
                   c.equal)
            << c.stored << " vs " << c.other;

    // The tolerance follows the stored value, not the other one.
    EXPECT_FALSE (vantor::BaseProcessor::snapshotsEqual (snapshotOf ({ { "a", 1.0 } }), snapshotOf ({ { "a", 1.000015 } })));
    EXPECT_TRUE (vantor::BaseProcessor::snapshotsEqual (snapshotOf ({ { "a", 1.5 } }), snapshotOf ({ { "a", 1.500014 } })));
}

TEST (UndoHistory, SnapshotComparisonOfChildren)
{
    using vantor::BaseProcessor;
    const auto base = snapshotOf ({ { "rise", 5.0 }, { "fall", 300.0 } });
    const auto withExtra = withChild (base, "EXTRA", "sound", "gen:rain");
    const auto otherExtra = withChild (base, "EXTRA", "sound", "gen:hiss");
    const auto withVary = withChild (base, "VARY", "rise", 0.2);

    struct Case { const char* name; juce::ValueTree stored, other; bool equal; };
    const Case cases[] = {
        { "both without EXTRA and VARY", base, base.createCopy(), true },
        { "same EXTRA", withExtra, withExtra.createCopy(), true },
        { "EXTRA on one side only", withExtra, base, false },
        { "EXTRA on the other side only", base, withExtra, false },
        { "different EXTRA", withExtra, otherExtra, false },
        { "VARY on one side only", withVary, base, false },
        { "other has a parameter more", snapshotOf ({ { "rise", 5.0 } }), base, false },
        { "other lacks a parameter", base, snapshotOf ({ { "rise", 5.0 } }), false },
        { "order does not matter", base, snapshotOf ({ { "fall", 300.0 }, { "rise", 5.0 } }), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (BaseProcessor::snapshotsEqual (c.stored, c.other), c.equal) << c.name;
}

TEST (UndoHistory, SnapshotLeavesOutWhatIsNotUndone)
{
    sablewake::SablewakeProcessor p;
    loadState (p, chunkOf ("<PARAMS preset=\"4\" presetName=\"Mine\" randomAmount=\"0.9\"/>"));
    const auto s = p.captureSnapshot();

    EXPECT_FALSE (s.hasProperty ("randomAmount"));
    EXPECT_FALSE (s.hasProperty ("presetName"));
    EXPECT_EQ ((int) s.getProperty ("preset"), 4);
    ASSERT_GE (s.getNumChildren(), 2);
    EXPECT_EQ (s.getChild (s.getNumChildren() - 2).getType().toString(), "EXTRA");
    EXPECT_EQ (s.getChild (s.getNumChildren() - 1).getType().toString(), "VARY");
    EXPECT_EQ (s.getChildWithName ("EXTRA").getProperty ("sound").toString(), "gen:crackle");
}

TEST (UndoHistory, KeepsTheLastHundredEntries)
{
    sablewake::SablewakeProcessor p;
    for (int i = 1; i <= 150; ++i)
        edit (p, "fall", (float) (10 * i));

    EXPECT_EQ (p.getUndoHistorySize(), 100);
    EXPECT_EQ (p.getUndoIndex(), 99);
    EXPECT_FALSE (p.canRedo());

    for (int i = 0; i < 99; ++i)
        p.undo();
    EXPECT_EQ (p.getUndoIndex(), 0);
    EXPECT_NEAR (plainOf (p, "fall"), 510.0f, 0.05f); // the oldest kept: edit 51
    EXPECT_FALSE (p.canUndo());

    ChangeCounter changes (p);
    p.undo(); // past the start: nothing moves, the message still goes out
    EXPECT_NEAR (plainOf (p, "fall"), 510.0f, 0.05f);
    EXPECT_TRUE (pumpUntil ([&] { return changes.count == 1; }, 5000));
}

TEST (UndoHistory, UndoRecordsLooseKnobMovesAndRedoBringsThemBack)
{
    sablewake::SablewakeProcessor p;
    edit (p, "rise", 100.0f);
    ASSERT_EQ (p.getUndoHistorySize(), 2);
    EXPECT_TRUE (p.canUndo());
    EXPECT_FALSE (p.canRedo());

    setPlain (p, "rise", 200.0f); // a knob move with no edit around it
    p.undo();
    EXPECT_EQ (p.getUndoHistorySize(), 3);
    EXPECT_NEAR (plainOf (p, "rise"), 100.0f, 0.01f);
    EXPECT_TRUE (p.canRedo());

    p.redo();
    EXPECT_NEAR (plainOf (p, "rise"), 200.0f, 0.01f);
    EXPECT_FALSE (p.canRedo());

    ChangeCounter changes (p);
    p.redo(); // nothing to redo: no change, still a message
    EXPECT_NEAR (plainOf (p, "rise"), 200.0f, 0.01f);
    EXPECT_TRUE (pumpUntil ([&] { return changes.count == 1; }, 5000));

    // A new edit after an undo drops the redo tail.
    p.undo();
    edit (p, "sens", 30.0f);
    EXPECT_FALSE (p.canRedo());
    EXPECT_EQ (p.getUndoIndex(), p.getUndoHistorySize() - 1);
}

TEST (UndoHistory, SecondUndoOfASingleEditChangesNothing)
{
    sablewake::SablewakeProcessor p;
    edit (p, "texture", -20.0f);
    p.undo();
    EXPECT_NEAR (plainOf (p, "texture"), -12.0f, 1e-3f); // the default
    const auto state = saveState (p);
    p.undo();
    EXPECT_EQ (saveState (p), state);
    EXPECT_EQ (p.getUndoIndex(), 0);
}

TEST (UndoHistory, CanUndoAtTheFirstEntryWhenSettingsMoved)
{
    sablewake::SablewakeProcessor p;
    EXPECT_FALSE (p.canUndo()); // empty history
    p.pushUndoSnapshot();
    EXPECT_FALSE (p.canUndo());
    setPlain (p, "width", 150.0f);
    EXPECT_TRUE (p.canUndo());
    p.undo();
    EXPECT_NEAR (plainOf (p, "width"), 100.0f, 1e-3f);
}

TEST (UndoHistory, TheFirstKnobMoveOfAFreshInstanceCanBeUndone)
{
    sablewake::SablewakeProcessor p;
    ASSERT_TRUE (waitForHistory (p)); // once the message loop has run: the settings as made
    EXPECT_FALSE (p.canUndo());

    setPlain (p, "texture", -3.36f);
    EXPECT_TRUE (p.canUndo());
    p.undo();
    EXPECT_NEAR (plainOf (p, "texture"), -12.0f, 1e-3f);
    EXPECT_FALSE (p.canUndo());
    ASSERT_TRUE (p.canRedo());
    p.redo();
    EXPECT_NEAR (plainOf (p, "texture"), -3.36f, 1e-3f);
}

TEST (UndoHistory, ARestoreBeforeTheFirstEntryIsRecordedWins)
{
    sablewake::SablewakeProcessor source;
    setPlain (source, "lp", 3000.0f);
    const auto chunk = saveState (source);

    // Made and restored on a host thread, as JUCE's VST3 client on Linux does, before the
    // message thread has run anything for it.
    std::unique_ptr<sablewake::SablewakeProcessor> p;
    std::thread host ([&] {
        p = std::make_unique<sablewake::SablewakeProcessor>();
        loadState (*p, chunk);
    });
    host.join();
    EXPECT_EQ (p->getUndoHistorySize(), 0);

    ASSERT_TRUE (waitForHistory (*p));
    pumpMessages (50); // whatever was posted for it has run
    EXPECT_EQ (p->getUndoHistorySize(), 1);
    EXPECT_FALSE (p->canUndo());

    setPlain (*p, "lp", 500.0f);
    p->undo();
    EXPECT_NEAR (plainOf (*p, "lp"), 3000.0f, 0.5f);
    p->undo(); // the restored settings are the oldest entry, never the defaults
    EXPECT_NEAR (plainOf (*p, "lp"), 3000.0f, 0.5f);
    EXPECT_FALSE (p->canUndo());
}

TEST (UndoHistory, EditsBeforeTheFirstEntryIsRecordedStayUndoable)
{
    // Made on the message thread and edited before its loop runs: the edit's own snapshots
    // hold the settings before and after, and the first entry adds nothing.
    sablewake::SablewakeProcessor p;
    edit (p, "rise", 50.0f);
    pumpMessages (50);
    EXPECT_EQ (p.getUndoHistorySize(), 2);
    p.undo();
    EXPECT_NEAR (plainOf (p, "rise"), 10.0f, 0.01f);
}

TEST (UndoHistory, UndoOfAProgramChangeKeepsNameIndexAndAmount)
{
    sablewake::SablewakeProcessor p;
    p.setRandomAmount (0.8f);
    p.setCurrentProgram (8); // "Ghost Rhythm": buzz, mute on
    ASSERT_EQ (p.currentSound().sound, "gen:buzz");
    p.setRandomAmount (0.1f);

    p.undo();
    EXPECT_EQ (p.currentSound().sound, "gen:crackle");
    EXPECT_EQ (plainOf (p, "mute"), 0.0f);
    EXPECT_EQ (p.getCurrentProgram(), 8);
    EXPECT_EQ (p.getCurrentPresetName(), "Ghost Rhythm");
    EXPECT_EQ (p.getRandomAmount(), 0.1f);
}

TEST (UndoHistory, EditsOffTheMessageThreadRecordNothing)
{
    sablewake::SablewakeProcessor p;
    edit (p, "rise", 50.0f);
    ASSERT_EQ (p.getUndoHistorySize(), 2);

    ChangeCounter changes (p);
    std::thread host ([&] {
        p.setCurrentProgram (5);
        edit (p, "hp", 900.0f);
        p.pushUndoSnapshot();
        p.undo();
    });
    host.join();

    EXPECT_EQ (p.getUndoHistorySize(), 2);
    EXPECT_EQ (p.getCurrentProgram(), 5);
    EXPECT_NEAR (plainOf (p, "hp"), 900.0f, 0.1f);
    EXPECT_TRUE (pumpUntil ([&] { return changes.count >= 1; }, 5000)); // the edits still announce themselves

    // The next push on the message thread records where the host left things.
    p.pushUndoSnapshot();
    EXPECT_EQ (p.getUndoHistorySize(), 3);
    p.undo();
    EXPECT_NEAR (plainOf (p, "rise"), 50.0f, 0.01f);
    EXPECT_NEAR (plainOf (p, "hp"), 20.0f, 0.01f);
}

TEST (UndoHistory, RestoreLeavesOneEntry)
{
    sablewake::SablewakeProcessor source;
    setPlain (source, "lp", 3000.0f);
    const auto chunk = saveState (source);

    sablewake::SablewakeProcessor p;
    for (int i = 0; i < 5; ++i)
        edit (p, "rise", (float) (i + 1));
    ASSERT_EQ (p.getUndoHistorySize(), 6);

    ChangeCounter changes (p);
    loadState (p, chunk);
    ASSERT_TRUE (waitForHistory (p));
    EXPECT_EQ (p.getUndoIndex(), 0);
    EXPECT_FALSE (p.canUndo());
    EXPECT_TRUE (pumpUntil ([&] { return changes.count >= 1; }, 5000));

    // The entry is the restored settings.
    setPlain (p, "lp", 500.0f);
    p.undo();
    EXPECT_NEAR (plainOf (p, "lp"), 3000.0f, 0.5f);
}

TEST (UndoHistory, PendingResetAfterTheProcessorIsGoneDoesNothing)
{
    sablewake::SablewakeProcessor source;
    const auto chunk = saveState (source);
    {
        // Its deferred calls ended as its destructor ends them, yet still here to be looked
        // at: the reset the restore posted must not run.
        struct Ended : sablewake::SablewakeProcessor
        {
            using vantor::BaseProcessor::endDeferredCalls;
        } p;
        loadState (p, chunk);
        p.endDeferredCalls();
        pumpMessages (50);
        EXPECT_EQ (p.getUndoHistorySize(), 0);
        EXPECT_EQ (p.getUndoIndex(), -1);
    }
    {
        sablewake::SablewakeProcessor p;
        loadState (p, chunk);
        ASSERT_TRUE (waitForHistory (p)); // the same restore, not ended: the reset runs
    }
    {
        sablewake::SablewakeProcessor p;
        loadState (p, chunk);
    }
    pumpMessages (50); // the posted reset runs against a dead weak reference
}
