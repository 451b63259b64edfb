// The random bar: enabled states over the history, the poll, the rate box, the amount's
// slider and label, and both arrangements.
#include "EditorTestSupport.h"
#include "layout/Rounding.h"
#include "vantor/RandomBar.h"
#include "vantor/TempoDivisions.h"

using namespace drevane::test;

namespace
{
// Adds to the bar fixture a parameter lookup by ID and a round trip of the processor's own state,
// so a test can start from a history of one entry.
struct RandomBarTest : BarFixture<vantor::RandomBar>
{
    // Used only with IDs the processor defines; JUCE's getParameter returns null for any other ID.
    juce::RangedAudioParameter& param (const char* id) { return *processor.parameters().getParameter (id); }

    // Saving and restoring the current state makes it the history's only entry. Undo then starts
    // disabled, whatever values the parameters hold now. The test fails if that reset has not
    // landed within 2000 ms.
    void restoreOwnState()
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
        // The history is reset to the restored settings on the message thread.
        ASSERT_TRUE (pumpUntil ([&] { return processor.getUndoHistorySize() == 1 && processor.getUndoIndex() == 0; }, 2000));
    }
};
} // namespace

TEST_F (RandomBarTest, UndoAndRedoFollowTheHistory)
{
    struct Step { const char* what; std::function<void()> action; bool undo, redo; };
    // The expected states trace one index over the history. From the end, after the two Randoms,
    // three undos reach the first entry, where undo turns off; a fourth undo changes nothing.
    // Three redos return to the end, where redo turns off.
    const std::vector<Step> steps = {
        { "a fresh instance's settings", [] {}, false, false },
        { "a knob move can be undone", [&] { param ("texture").setValueNotifyingHost (0.2f); }, true, false },
        { "Random records snapshots", [&] { bar.getRandomButton().triggerClick(); }, true, false },
        { "Random again", [&] { bar.getRandomButton().triggerClick(); }, true, false },
        { "undo steps back", [&] { bar.getUndoButton().triggerClick(); }, true, true },
        { "undo again to the knob move", [&] { bar.getUndoButton().triggerClick(); }, true, true },
        { "undo to the first entry", [&] { bar.getUndoButton().triggerClick(); }, false, true },
        { "undo at the start changes nothing", [&] { bar.getUndoButton().triggerClick(); }, false, true },
        { "redo steps forward", [&] { bar.getRedoButton().triggerClick(); }, true, true },
        { "redo again", [&] { bar.getRedoButton().triggerClick(); }, true, true },
        { "redo to the end", [&] { bar.getRedoButton().triggerClick(); }, true, false },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        s.action();
        pumpMessages (40); // clicks and change messages are asynchronous
        // Refreshing by hand reads the new enabled states at once instead of waiting for the bar's
        // own poll.
        bar.refresh();
        EXPECT_EQ (bar.getUndoButton().isEnabled(), s.undo);
        EXPECT_EQ (bar.getRedoButton().isEnabled(), s.redo);
    }
}

TEST_F (RandomBarTest, ThePollEnablesUndoAfterAKnobMoveAndUndoBringsTheKnobBack)
{
    auto& texture = param ("texture");
    texture.setValueNotifyingHost (0.3f);
    // The restored state holds texture at 0.3, which is the value the undo below must bring back.
    restoreOwnState();
    bar.refresh();
    EXPECT_FALSE (bar.getUndoButton().isEnabled());

    // A knob move sends no change message: the 250 ms poll notices it.
    texture.setValueNotifyingHost (0.8f);
    // 1500 ms allows six of the 250 ms poll periods before the test gives up.
    EXPECT_TRUE (pumpUntil ([&] { return bar.getUndoButton().isEnabled(); }, 1500));

    bar.getUndoButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return bar.getRedoButton().isEnabled(); }, 1000));
    EXPECT_NEAR (texture.getValue(), 0.3f, 1e-6f);
    // The poll recorded one entry after the restored one, so undo leaves two entries with the
    // index at 0.
    EXPECT_EQ (processor.getUndoHistorySize(), 2);
    EXPECT_EQ (processor.getUndoIndex(), 0);

    bar.getRedoButton().triggerClick();
    // Redo reapplies 0.8 asynchronously, so the value is polled rather than checked at once.
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (texture.getValue() - 0.8f) < 1e-6f; }, 1000));
}

TEST_F (RandomBarTest, RateBoxShowsTheRateAndRecordsOnlyRealChanges)
{
    auto& box = bar.getRateBox();
    ASSERT_EQ (box.getNumItems(), vantor::numTempoDivisions);
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        // IDs run one above the division index: ID 5 stands for rate index 4. This keeps clear of
        // ID 0, which a JUCE ComboBox uses for no selection.
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), juce::String ("Vary ") + vantor::tempoDivisions()[(size_t) i].name);
    }
    EXPECT_EQ (box.getSelectedId(), vantor::defaultRateIndex + 1);
    EXPECT_EQ (box.getText(), "Vary 1/1");

    // Choosing the selected item again records nothing.
    box.setSelectedId (vantor::defaultRateIndex + 1, juce::sendNotificationSync);
    EXPECT_EQ (processor.getUndoHistorySize(), 0);

    box.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (processor.vary().rateIndex.load(), 4);
    // A real change adds both the old and the new state, so one pick makes two entries.
    EXPECT_EQ (processor.getUndoHistorySize(), 2); // before and after
    processor.undo();
    EXPECT_EQ (processor.vary().rateIndex.load(), vantor::defaultRateIndex);
    // Undo changes only the processor; the box catches up when the bar refreshes.
    bar.refresh();
    EXPECT_EQ (box.getSelectedId(), vantor::defaultRateIndex + 1);

    // A rate set elsewhere shows at the next refresh.
    processor.vary().rateIndex.store (0);
    // No refresh is called here, so the bar's periodic refresh must find index 0 and select ID 1.
    EXPECT_TRUE (pumpUntil ([&] { return box.getSelectedId() == 1; }, 1500));
}

// A pick from the box's menu is announced asynchronously; the bar's refresh ticks that come
// before the announcement keep it.
TEST_F (RandomBarTest, ARatePickSurvivesTheTicksBeforeItsAnnouncement)
{
    auto& box = bar.getRateBox();
    for (const int id : { 3, 7, 1 })
    {
        SCOPED_TRACE (id);
        box.setSelectedId (id, juce::sendNotificationAsync); // as the box's menu does
        // Two refreshes run before the asynchronous change is delivered. They must not put back
        // the processor's old index over the pick.
        bar.refresh();
        bar.refresh();
        // For ID 3 the processor must reach index 2 once the change message arrives.
        EXPECT_TRUE (pumpUntil ([&] { return processor.vary().rateIndex.load() == id - 1; }, 2000));
        bar.refresh();
        EXPECT_EQ (box.getSelectedId(), id);
    }
}

TEST_F (RandomBarTest, TheSliderSetsTheAmountAndFollowsIt)
{
    auto& slider = bar.getAmountSlider();
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearBar);
    // The slider works in percent: it shows the amount times 100, rounded to a whole number.
    EXPECT_EQ (slider.getValue(), juce::roundToInt (processor.getRandomAmount() * 100.0f));
    EXPECT_EQ (slider.getTextFromValue (40.0), "40 %");

    slider.setValue (64.0, juce::sendNotificationSync);
    EXPECT_NEAR (processor.getRandomAmount(), 0.64f, 1e-6f);
    // Moving the amount is not recorded in the undo history.
    EXPECT_EQ (processor.getUndoHistorySize(), 0);

    processor.setRandomAmount (0.1f);
    bar.refresh();
    EXPECT_EQ (slider.getValue(), 10.0);
}

TEST_F (RandomBarTest, CompactLabelParsesTypedText)
{
    // The compact arrangement swaps the slider for an editable label and gives the rate box room.
    bar.useLayout();
    EXPECT_FALSE (bar.getAmountSlider().isVisible());
    auto& label = bar.getAmountLabel();
    EXPECT_TRUE (label.isVisible());
    EXPECT_TRUE (label.isEditableOnDoubleClick());
    EXPECT_FALSE (label.isEditableOnSingleClick());

    struct Case { const char* typed; float amount; const char* shown; };
    // Typed text is clamped to 0 to 100 and cut to a whole percent. For example, "+12.9" gives
    // 0.12, not 0.13, and "150" shows as "100 %". Negatives, letters and empty text all give 0.
    const Case cases[] = {
        { "35", 0.35f, "35 %" },     { "35 %", 0.35f, "35 %" }, { "  7%", 0.07f, "7 %" },
        { "150", 1.0f, "100 %" },    { "-20", 0.0f, "0 %" },     { "abc", 0.0f, "0 %" },
        { "+12.9", 0.12f, "12 %" },  { "", 0.0f, "0 %" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Resetting to 0.5 before each case means a result of 0 is a real change and not left over
        // from the previous case.
        processor.setRandomAmount (0.5f);
        bar.refresh();
        label.setText (c.typed, juce::sendNotificationSync);
        EXPECT_NEAR (processor.getRandomAmount(), c.amount, 1e-6f);
        // The label shows its text again from the stored amount, which is why "35" comes back as
        // "35 %".
        bar.refresh();
        EXPECT_EQ (label.getText(), c.shown);
    }
}

TEST_F (RandomBarTest, NormalArrangement)
{
    struct Case { int w, h; };
    for (const auto& c : { Case { 248, 22 }, Case { 230, 29 }, Case { 50, 22 } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        bar.setBounds (0, 0, c.w, c.h);
        int x = 0, left = c.w;
        // Mirrors the bar's layout: each piece, taken from left to right, gets its wanted width
        // clamped to what is left. At 248 x 22 this gives undo 22, redo 22, a gap of 11, Random
        // 66, a gap of 7 and the slider 120. At 50 x 22 the first gap gets 6 and everything after
        // it gets 0.
        auto take = [&] (int want) { want = juce::jlimit (0, left, want); left -= want; const int at = x; x += want; return juce::Rectangle<int> (at, 0, want, c.h); };
        EXPECT_EQ (bar.getUndoButton().getBounds(), take (c.h));
        EXPECT_EQ (bar.getRedoButton().getBounds(), take (c.h));
        take (c.h / 2);
        EXPECT_EQ (bar.getRandomButton().getBounds(), take (3 * c.h));
        take (c.h / 3);
        EXPECT_EQ (bar.getAmountSlider().getBounds(), take (left));
        // This arrangement gives the rate box no room.
        EXPECT_TRUE (bar.getRateBox().getBounds().isEmpty());
    }
}

TEST_F (RandomBarTest, CompactArrangement)
{
    bar.useLayout();
    // h = 22: box 88, gap 4, undo and redo 22 each, label 36 at the right, gaps of 3 around Random.
    bar.setBounds (0, 0, 248, 22);
    EXPECT_EQ (bar.getRateBox().getBounds(), juce::Rectangle<int> (0, 0, 88, 22));
    EXPECT_EQ (bar.getUndoButton().getBounds(), juce::Rectangle<int> (92, 0, 22, 22));
    EXPECT_EQ (bar.getRedoButton().getBounds(), juce::Rectangle<int> (114, 0, 22, 22));
    EXPECT_EQ (bar.getAmountLabel().getBounds(), juce::Rectangle<int> (212, 0, 36, 22));
    // Redo ends at 136, so Random starts 3 later at 139. It stops 3 before the label at 212, which
    // gives a width of 70.
    EXPECT_EQ (bar.getRandomButton().getBounds(), juce::Rectangle<int> (139, 0, 70, 22));
    EXPECT_NEAR (bar.getAmountLabel().getFont().getHeight(), 12.0f, 1e-4f);

    // h = 11: 88 x 11 / 22 = 44, 4 x 0.5 = 2, 36 x 0.5 = 18, 3 x 0.5 = 1.5 rounds to the even 2.
    bar.setBounds (0, 0, 124, 11);
    EXPECT_EQ (bar.getRateBox().getBounds(), juce::Rectangle<int> (0, 0, 44, 11));
    EXPECT_EQ (bar.getUndoButton().getBounds(), juce::Rectangle<int> (46, 0, 11, 11));
    EXPECT_EQ (bar.getAmountLabel().getBounds(), juce::Rectangle<int> (106, 0, 18, 11));
    // Redo ends at 68, and gaps of 2 on each side of Random leave 124 - 68 - 18 - 4 = 34.
    EXPECT_EQ (bar.getRandomButton().getBounds(), juce::Rectangle<int> (70, 0, 124 - 68 - 18 - 4, 11));

    // Too narrow: everything takes only what is left.
    bar.setBounds (0, 0, 100, 22);
    EXPECT_EQ (bar.getRateBox().getWidth(), 88);
    // The box takes 88 and the gap 4, which leaves 8 for undo and nothing for the pieces after it.
    EXPECT_EQ (bar.getUndoButton().getWidth(), 8);
    EXPECT_EQ (bar.getRedoButton().getWidth(), 0);
    EXPECT_EQ (bar.getAmountLabel().getWidth(), 0);
    EXPECT_EQ (bar.getRandomButton().getWidth(), 0);
}
