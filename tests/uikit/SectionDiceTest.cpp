// Section dice: which sections get one, what a click randomises, overrides, re-attaching and
// asking before anything is attached.
#include "SectionDice.h"

#include "ComponentProperties.h"
#include "layout/ParameterView.h"

#include <gtest/gtest.h>

using cv::SectionDice;
using cv::layout::tagParameter;
using cv::layout::tagParameters;

namespace
{
// Builds a layout panel. When dice is true, its dice cell ID is the panel name plus "$dice", the
// ID the tests later find on the die's cellId and button name.
cv::layout::Panel panel (const char* name, const char* title, juce::StringArray cells, bool dice = true)
{
    cv::layout::Panel p;
    p.name = name;
    p.title = title;
    p.cellIds = cells;
    if (dice)
        p.diceCellId = juce::String (name) + "$dice";
    return p;
}

// An editor with three sections: "follow" (two knobs, a view showing two parameters, a page
// group holding one more knob), "output" (only the output gain, which the filter refuses) and
// "plain", which has no dice cell.
struct DiceEditor
{
    cv::layout::Result result;
    juce::Component editor, sens, rise, wave, group, fall, output, envelope;
    SectionDice dice;
    // rolled, rolledSection and rolls record what the randomise callback last received and how
    // often it ran.
    juce::StringArray rolled;
    juce::String rolledSection;
    int rolls = 0;

    DiceEditor()
    {
        result.panels = { panel ("follow", "Follow", { "follow-trace", "sens", "rise", "texture-wave", "fall-cell" }),
                          panel ("output-section", "Output", { "output" }),
                          panel ("plain", "Plain", { "envelope" }, false) };

        // sens, output and envelope pass no cell argument, while rise, the view and fall name
        // their cell. The view carries three parameters, one of them "sens" again, to test that
        // duplicates are dropped.
        tagParameter (sens, "sens", {});
        tagParameter (rise, "rise", "rise");
        tagParameters (wave, { "start", "end", "sens" }, "texture-wave");
        tagParameter (fall, "fall", "fall-cell");
        tagParameter (output, "output", {});
        tagParameter (envelope, "envelope", {});

        // wave is added first so it leads the tree order that collect follows; fall sits inside
        // group, so hiding group hides it.
        for (auto* c : { &wave, &sens, &rise, &group, &output, &envelope })
            editor.addAndMakeVisible (c);
        group.addAndMakeVisible (fall);
    }

    void attach (std::map<juce::String, SectionDice::Override> overrides = {})
    {
        // The filter rejects "output", leaving the output section nothing to randomise, and the
        // callback only records what it gets. Overrides are moved in so tests can replace one
        // section's action.
        dice.attach (editor, result, [] (const juce::String& id) { return id != "output"; },
                     [this] (const juce::String& section, const juce::StringArray& ids) {
                         ++rolls;
                         rolledSection = section;
                         rolled = ids;
                     },
                     std::move (overrides), "Randomize only this section, by the Random amount; undo restores it");
    }

    // Dice are added as IconButton children of the editor, so counting them shows whether a
    // repeated attach leaves old ones behind.
    int diceChildren() const
    {
        int n = 0;
        for (auto* c : editor.getChildren())
            n += dynamic_cast<cv::IconButton*> (c) != nullptr ? 1 : 0;
        return n;
    }

    // at() throws rather than reading past the end when fewer dice exist than a test expects.
    cv::IconButton& button (int i) { return *dice.getDice().at ((size_t) i).button; }
};
} // namespace

TEST (SectionDice, CollectingBeforeAttachFindsNothing)
{
    SectionDice dice;
    // Before attach there is no layout or editor, so any section name, even an empty one, yields
    // an empty list.
    EXPECT_TRUE (dice.collect ("follow", false).isEmpty());
    EXPECT_TRUE (dice.collect ({}, true).isEmpty());
    EXPECT_TRUE (dice.getDice().empty());
}

TEST (SectionDice, CollectsTheSectionsIdsInTreeOrderOnce)
{
    DiceEditor e;
    e.attach();
    // The view comes first in the tree; its second "sens" and the knob's are the same one.
    EXPECT_EQ (e.dice.collect ("follow", false), juce::StringArray ({ "start", "end", "sens", "rise", "fall" }));
    EXPECT_TRUE (e.dice.collect ("output-section", false).isEmpty()) << "the filter refuses the output gain";
    EXPECT_TRUE (e.dice.collect ("nowhere", false).isEmpty());

    // A hidden group hides what is inside it, but only when asked for visible widgets.
    e.group.setVisible (false);
    // With visible-only set, fall drops out because its parent group is hidden, though fall itself
    // is still visible; without it, all five stay.
    EXPECT_EQ (e.dice.collect ("follow", true), juce::StringArray ({ "start", "end", "sens", "rise" }));
    EXPECT_EQ (e.dice.collect ("follow", false).size(), 5);
}

TEST (SectionDice, OnlySectionsWithADiceCellAndSomethingToRollGetOne)
{
    DiceEditor e;
    e.attach();
    // follow gets the only die: output's single ID is filtered out and plain has no dice cell.
    ASSERT_EQ (e.dice.getDice().size(), 1u);
    auto& die = e.button (0);
    EXPECT_EQ (e.dice.getDice()[0].cellId, "follow$dice");
    EXPECT_EQ (die.getName(), "follow$dice");
    EXPECT_EQ (die.getKind(), (int) cv::IconButton::dice);
    EXPECT_EQ (die.getParentComponent(), &e.editor);
    EXPECT_TRUE (die.isVisible());
    // The help name is "Random " followed by the panel's title, not its name.
    EXPECT_EQ (die.getProperties()[cv::property::helpName].toString(), "Random Follow");
    EXPECT_EQ (die.getProperties()[cv::property::helpText].toString(),
               "Randomize only this section, by the Random amount; undo restores it");

    // Hidden widgets still earn their section a dice.
    DiceEditor hidden;
    hidden.group.setVisible (false);
    hidden.sens.setVisible (false);
    hidden.rise.setVisible (false);
    hidden.wave.setVisible (false);
    hidden.attach();
    EXPECT_EQ (hidden.dice.getDice().size(), 1u);
}

TEST (SectionDice, ClickRandomisesTheVisibleWidgetsOfItsSectionOrNothing)
{
    DiceEditor e;
    e.attach();
    auto& die = e.button (0);

    e.group.setVisible (false);
    // onClick is called directly; with group hidden, the click rolls only the visible IDs, in tree
    // order.
    die.onClick();
    EXPECT_EQ (e.rolls, 1);
    EXPECT_EQ (e.rolledSection, "follow");
    EXPECT_EQ (e.rolled, juce::StringArray ({ "start", "end", "sens", "rise" }));

    for (auto* c : { &e.wave, &e.sens, &e.rise })
        c->setVisible (false);
    die.onClick();
    EXPECT_EQ (e.rolls, 1) << "a click that finds nothing to move does nothing";
}

TEST (SectionDice, OverridesGiveADiceOfTheirOwn)
{
    DiceEditor e;
    int resets = 0;
    // Keys are section names; each override supplies the help text and the action its die runs.
    e.attach ({ { "output-section", { "Reset the output", [&] { ++resets; } } },
                { "plain", { "never shown", [&] { ++resets; } } } });

    // Dice follow the panel order, so the override's die is the second.
    ASSERT_EQ (e.dice.getDice().size(), 2u) << "a section without a dice cell gets none even with an override";
    auto& output = e.button (1);
    EXPECT_EQ (e.dice.getDice()[1].cellId, "output-section$dice");
    EXPECT_EQ (output.getProperties()[cv::property::helpName].toString(), "Random Output");
    EXPECT_EQ (output.getProperties()[cv::property::helpText].toString(), "Reset the output");

    output.onClick();
    EXPECT_EQ (resets, 1);
    EXPECT_EQ (e.rolls, 0) << "the override replaces the section's randomise";
}

TEST (SectionDice, AttachingAgainReplacesTheDiceAndDestroyingRemovesThem)
{
    auto e = std::make_unique<DiceEditor>();
    e->attach();
    e->attach();
    EXPECT_EQ (e->dice.getDice().size(), 1u);
    EXPECT_EQ (e->diceChildren(), 1);

    // The new dice act on the layout of the latest attach.
    cv::layout::Result other;
    other.panels = { panel ("output-section", "Output", { "output" }) };
    int rolls = 0;
    // An empty filter and no overrides, so the roll callback is the die's only action.
    e->dice.attach (e->editor, other, {}, [&] (const juce::String&, const juce::StringArray&) { ++rolls; }, {}, "help");
    ASSERT_EQ (e->dice.getDice().size(), 1u);
    EXPECT_EQ (e->dice.getDice()[0].cellId, "output-section$dice") << "without a filter every ID passes";
    EXPECT_EQ (e->diceChildren(), 1);
    e->button (0).onClick();
    EXPECT_EQ (rolls, 1);

    juce::Component editor;
    {
        SectionDice dice;
        dice.attach (editor, e->result, {}, {}, {}, "help");
        EXPECT_TRUE (dice.getDice().empty()) << "nothing in this editor is tagged";
        // Adding sens to a new parent takes it out of the first editor, so this editor now has one
        // tagged knob, whose cell "sens" is in the follow panel.
        editor.addAndMakeVisible (e->sens); // moves the knob out of the first editor
        dice.attach (editor, e->result, {}, {}, {}, "help");
        ASSERT_EQ (dice.getDice().size(), 1u);
        dice.getDice()[0].button->onClick(); // no action set: nothing happens
        // The editor holds sens and the new die.
        EXPECT_EQ (editor.getNumChildComponents(), 2);
    }
    EXPECT_EQ (editor.getNumChildComponents(), 1) << "the dice leave the editor with their owner";
}
