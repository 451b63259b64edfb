/*
 * Drives the knob, button and choice widgets against a real processor. The tests cover the names
 * and help texts the widgets build, their two-way binding to parameters, their geometry with and
 * without a knob style, and the Alt gesture that edits a knob's vary range together with its undo
 * snapshots and change messages. They also cover label choice and updates made from another
 * thread. Simulated mouse events set neither hover nor held keys, so ProbedKnob and
 * ScopedModifiers set both by hand. Many checks pump the message loop, because some widget updates
 * arrive only through it.
 */
#include "ChangeCounter.h"
#include "PixelProbe.h"
#include "../uikit/MouseEvents.h"
#include "ComponentProperties.h"
#include "EditorTestSupport.h"
#include "Colours.h"
#include "KnobText.h"
#include "TestSupport.h"
#include "sablewake/SablewakeProcessor.h"
#include "vantor/Knob.h"
#include "vantor/ParamButton.h"
#include "vantor/ParamChoice.h"
#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace drevane::test;

namespace
{
// Appended to the help of knobs that have a vary slot. Switches, choices and knobs without a slot
// get none.
const juce::String varySuffix = " (Alt+drag: random range)";

// A knob whose "under the mouse" answer the test gives: simulated events never move the pointer.
struct ProbedKnob : vantor::Knob
{
    using vantor::Knob::Knob;
    // Starts false, so a knob reads as not hovered until a test sets it.
    bool hovered = false;
    bool isSliderHovered() const override { return hovered; }
};

// Holds Alt (or not) as JUCE's current modifier keys for the scope.
struct ScopedModifiers
{
    // The current modifiers are global state shared by every test, so they are saved before being
    // overwritten and restored by the destructor.
    explicit ScopedModifiers (juce::ModifierKeys mods) : previous (juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = mods;
    }
    ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = previous; }
    juce::ModifierKeys previous;
};

// Each test gets a fresh processor, so parameter values, vary ranges and undo history never carry
// over between tests.
struct Widgets : ::testing::Test
{
    sablewake::SablewakeProcessor processor;

    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameters().getParameter (id); }
    // Maps an ID to its vary slot. rangeOf reads the slot's range through it.
    int slotOf (const char* id) { return processor.vary().indexOf (id); }
    float rangeOf (const char* id) { return processor.vary().getRange (slotOf (id)); }

    // Normalised values of every parameter in processor order, compared as a whole vector to prove
    // nothing moved.
    std::vector<float> allValues()
    {
        std::vector<float> v;
        for (auto* p : processor.getParameters())
            v.push_back (p->getValue());
        return v;
    }
};
} // namespace

//==============================================================================
TEST_F (Widgets, KnobConstruction)
{
    // label is the caption given to the constructor, name the text it should produce, varies
    // whether the knob has a vary slot, and attached whether it is bound to a parameter.
    struct Case
    {
        const char* id;
        const char* label;
        const char* name;
        juce::String help;
        bool varies;
        bool attached;
    };
    const Case cases[] = {
        { "rise", "", "Rise", "How fast the texture follows a louder input" + varySuffix, true, true },
        { "sens", "", "Sensitivity", "Input sensitivity of the envelope follower" + varySuffix, true, true },
        { "texture", "Level", "Level", varySuffix, true, true }, // no row: the text starts with the blank
        { "texture", "", "Texture Level", varySuffix, true, true },
        { "output", "Gain", "Gain", "Output level" + varySuffix, true, true },
        { "envelope", "", "Envelope", "Let the input level drive the texture level", false, true }, // a switch: no slot
        { "routing", "", "Filter Routing", "Filters in series or in parallel", false, true },
        { "nothing", "Ghost", "Ghost", "", false, false },
    };
    // An empty label leaves the name the knob builds for the ID ("sens" gives "Sensitivity"). A
    // non-empty label replaces it, even for the unknown ID "nothing".
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " / " + c.label);
        vantor::Knob knob (processor, c.id, c.label);
        EXPECT_EQ (knob.getName(), juce::String (c.name));
        EXPECT_EQ (knob.getSlider().getName(), juce::String (c.name));
        EXPECT_EQ (knob.getValueLabel().getText(), juce::String (c.name));
        EXPECT_EQ (helpNameOf (knob), juce::String (c.name));
        EXPECT_EQ (helpTextOf (knob), c.help);
        // The timer runs, at 66 ms, exactly when the knob has a slot, and both vary hooks exist in
        // exactly the same cases.
        EXPECT_EQ (knob.isTimerRunning(), c.varies);
        if (c.varies)
        {
            EXPECT_EQ (knob.getTimerInterval(), 66);
        }
        EXPECT_EQ ((bool) knob.getSlider().getRange, c.varies);
        EXPECT_EQ ((bool) knob.getSlider().onVaryEnd, c.varies);
        EXPECT_EQ (knob.isAttached(), c.attached);
        EXPECT_EQ (knob.getSlider().getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getSlider().getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knob.getValueLabel().findColour (juce::Label::textColourId), cv::colours::labelText);
        // Index 1 puts the slider after the label in child order, so it is drawn above the label
        // and is hit first by the mouse.
        EXPECT_EQ (knob.getIndexOfChildComponent (&knob.getSlider()), 1) << "the slider lies above the label";
        // A knob has no style until a role or metrics are set (see the styled geometry tests).
        EXPECT_FALSE (knob.getStyle().has_value());
    }
}

TEST_F (Widgets, KnobFollowsItsParameterBothWays)
{
    vantor::Knob knob (processor, "rise", "");
    auto& p = parameter ("rise");
    // rise defaults to 10 within the range 1 to 2000.
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 10.0);
    EXPECT_DOUBLE_EQ (knob.getSlider().getMinimum(), 1.0);
    EXPECT_DOUBLE_EQ (knob.getSlider().getMaximum(), 2000.0);

    // Synchronous notification, so the attachment has written the parameter before the next line
    // reads it.
    knob.getSlider().setValue (500.0, juce::sendNotificationSync);
    EXPECT_NEAR (p.convertFrom0to1 (p.getValue()), 500.0, 0.01);

    // Set from this thread, the change reaches the slider without pumping, unlike the other-thread
    // case at the end of the file.
    p.setValueNotifyingHost (p.convertTo0to1 (1000.0f));
    EXPECT_NEAR (knob.getSlider().getValue(), 1000.0, 0.01);

    // Double-click returns the parameter's default.
    EXPECT_TRUE (knob.getSlider().isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (knob.getSlider().getDoubleClickReturnValue(), 10.0);
}

// Every interaction path is run on widgets bound to an unknown ID: a programmatic set, a plain
// drag, an Alt drag, a hovered label, a click and layout.
TEST_F (Widgets, UnknownIdEditsNothing)
{
    const auto before = allValues();
    ChangeCounter changes (processor);
    {
        ProbedKnob knob (processor, "nothing", "Ghost");
        knob.setBounds (0, 0, 80, 120);
        knob.getSlider().setValue (knob.getSlider().getMaximum(), juce::sendNotificationSync);
        pressDragRelease (knob.getSlider(), { 40, 60 }, { 40, 10 }, leftButton);
        pressDragRelease (knob.getSlider(), { 40, 60 }, { 40, 10 }, altLeft); // no vary slot either
        knob.hovered = true;
        // With hover forced on, the hovered-label branch runs on a knob without a parameter.
        knob.updateLabel();
        (void) paintAt (knob);

        vantor::ParamButton button (processor, "nothing", "Ghost");
        EXPECT_FALSE (button.isAttached());
        EXPECT_EQ (button.getButtonText(), juce::String ("Ghost"));
        button.triggerClick();

        vantor::ParamChoice choice (processor, "nothing", "Ghost");
        EXPECT_FALSE (choice.isAttached());
        EXPECT_EQ (choice.getBox().getNumItems(), 0);
        choice.setBounds (0, 0, 100, 60);
        // Lets any queued update land before the widgets are destroyed at the closing brace. The
        // checks below then also cover their destructors.
        pumpMessages (50);
    }
    EXPECT_EQ (allValues(), before);
    EXPECT_EQ (changes.count, 0);
}

TEST_F (Widgets, ButtonAndChoiceConstruction)
{
    struct ButtonCase { const char* id; const char* label; const char* text; const char* help; };
    const ButtonCase buttons[] = {
        { "mute", "", "Input Mute", "Mute the input and keep only the texture" },
        { "envelope", "Env", "Env", "Let the input level drive the texture level" },
    };
    for (const auto& c : buttons)
    {
        SCOPED_TRACE (c.id);
        auto& p = parameter (c.id);
        // The parameter is moved away from its default, so the button must read the current state
        // rather than the default. 0.5 is the on/off threshold on the normalised value.
        p.setValueNotifyingHost (p.getValue() > 0.5f ? 0.0f : 1.0f); // away from the default
        vantor::ParamButton button (processor, c.id, c.label);
        EXPECT_TRUE (button.getName().isEmpty());
        EXPECT_EQ (button.getButtonText(), juce::String (c.text));
        EXPECT_EQ (helpNameOf (button), juce::String (c.text));
        EXPECT_EQ (helpTextOf (button), juce::String (c.help)) << "no vary suffix on a switch";
        EXPECT_TRUE (button.getClickingTogglesState());
        EXPECT_EQ (button.getToggleState(), p.getValue() > 0.5f) << "takes the parameter's state at once";
        const bool was = button.getToggleState();
        button.triggerClick();
        // Waits up to 1000 ms for the toggle to flip, then checks that the parameter ended on the
        // other side of 0.5.
        pumpUntil ([&] { return button.getToggleState() != was; }, 1000);
        EXPECT_EQ (p.getValue() > 0.5f, ! was);
    }

    struct ChoiceCase { const char* id; const char* label; const char* text; const char* help; juce::StringArray items; };
    const ChoiceCase choices[] = {
        { "mode", "", "Env Mode", "Follow: texture rises with the input. Duck: texture drops when you play", { "Follow", "Duck" } },
        { "routing", "Route", "Route", "Filters in series or in parallel", { "Series", "Parallel" } },
    };
    for (const auto& c : choices)
    {
        SCOPED_TRACE (c.id);
        vantor::ParamChoice choice (processor, c.id, c.label);
        EXPECT_TRUE (choice.getBox().getName().isEmpty());
        EXPECT_TRUE (choice.getLabel().getName().isEmpty());
        EXPECT_EQ (choice.getLabel().getText(), juce::String (c.text));
        EXPECT_EQ (choice.getLabel().findColour (juce::Label::textColourId), cv::colours::textDim);
        EXPECT_EQ (helpNameOf (choice), juce::String (c.text));
        EXPECT_EQ (helpTextOf (choice), juce::String (c.help));
        // An assertion, so the loop never asks for items the box lacks.
        ASSERT_EQ (choice.getBox().getNumItems(), c.items.size());
        for (int i = 0; i < c.items.size(); ++i)
        {
            EXPECT_EQ (choice.getBox().getItemText (i), c.items[i]);
            // Item IDs are 1-based (index i has ID i + 1), because a ComboBox ID of 0 means no
            // selection.
            EXPECT_EQ (choice.getBox().getItemId (i), i + 1);
        }
        EXPECT_EQ (choice.getBox().getSelectedId(), 1);
        choice.getBox().setSelectedId (2, juce::sendNotificationSync);
        // Selecting ID 2 of a two-item box writes the normalised 1.0, the last choice.
        EXPECT_EQ (parameter (c.id).getValue(), 1.0f);
        EXPECT_EQ (choice.getIndexOfChildComponent (&choice.getBox()), 1) << "the box lies above the label";
    }
}

//==============================================================================
TEST_F (Widgets, UnstyledKnobGeometry)
{
    struct Case { int w, h; juce::Rectangle<int> label, slider; float fontHeight; };
    // In every case the label fills the bottom strip (120 - 17 = 103), and the square slider is
    // centred across the width ((80 - 74) / 2 = 3). The font height stays 0.86 of the line, and
    // the line counts as at least 12 even when only 8 px are there.
    const Case cases[] = {
        { 80, 120, { 0, 103, 80, 17 }, { 3, 26, 74, 74 }, 17 * 0.86f },
        { 200, 300, { 0, 258, 200, 42 }, { 8, 66, 184, 184 }, 42 * 0.86f },  // 4.4 L limits
        { 60, 40, { 0, 28, 60, 12 }, { 16, -2, 28, 28 }, 12 * 0.86f },       // room limits, L at least 12
        { 30, 200, { 0, 172, 30, 28 }, { 0, 137, 30, 30 }, 28 * 0.86f },     // width limits
        { 50, 8, { 0, 0, 50, 8 }, { 25, -2, 0, 0 }, 12 * 0.86f },            // lower than one line
    };
    // One knob is reused for every size, so each case also checks that a resize lays the children
    // out again from scratch.
    vantor::Knob knob (processor, "rise", "");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        knob.setSize (c.w, c.h);
        EXPECT_EQ (knob.getValueLabel().getBounds(), c.label);
        EXPECT_EQ (knob.getSlider().getBounds(), c.slider);
        EXPECT_NEAR (knob.getValueLabel().getFont().getHeight(), c.fontHeight, 1e-3f);
        EXPECT_TRUE (knob.getValueLabel().isVisible());
    }
}

TEST_F (Widgets, ChoiceGeometry)
{
    struct Case { int w, h; juce::Rectangle<int> label, box; };
    // The label takes the top strip and the box is centred in what lies below it. At 50x200 the
    // label is 20 high, leaving 180, and (180 - 32) / 2 = 74 puts the box at y 94.
    const Case cases[] = {
        { 100, 60, { 0, 0, 100, 20 }, { 0, 24, 100, 32 } },
        { 100, 30, { 0, 0, 100, 12 }, { 0, 12, 100, 18 } },   // c at least 12, box takes the rest
        { 50, 200, { 0, 0, 50, 20 }, { 0, 94, 50, 32 } },     // c at most 20, box centred in the rest
        { 80, 45, { 0, 0, 80, 15 }, { 0, 18, 80, 24 } },
        { 40, 6, { 0, 0, 40, 6 }, { 0, 6, 40, 0 } },
    };
    vantor::ParamChoice choice (processor, "mode", "");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        choice.setSize (c.w, c.h);
        EXPECT_EQ (choice.getLabel().getBounds(), c.label);
        EXPECT_EQ (choice.getBox().getBounds(), c.box);
    }
}

TEST_F (Widgets, StyledKnobGeometry)
{
    // Role 0: diameter 60, design width 112, top pad 4, label at 67 (14 high).
    struct Case { float reference; int w; juce::Rectangle<int> slider, label; };
    // Every length scales by the knob width over the reference width. At 140 over 112 the scale is
    // 1.25, so the diameter is 60 * 1.25 = 75 and x is (140 - 75) / 2 = 32.5. At 112 over 56 the
    // scale is 2, so the 120 px knob overhangs both sides by 4.
    const Case cases[] = {
        { 112, 112, { 26, 4, 60, 60 }, { 0, 67, 112, 14 } },
        { 112, 168, { 39, 6, 90, 90 }, { 0, 100, 168, 21 } },   // 100.5 rounds to the even 100
        { 112, 140, { 32, 5, 75, 75 }, { 0, 84, 140, 18 } },    // 32.5 -> 32, 17.5 -> 18
        { 56, 112, { -4, 8, 120, 120 }, { 0, 134, 112, 28 } },   // a narrower cell scales up
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " of " + juce::String (c.reference));
        vantor::Knob knob (processor, "rise", "");
        // The height is fixed at 160, so only the width drives the scale here.
        knob.setSize (c.w, 160);
        knob.setRole (cv::KnobSize::large);
        knob.setMetrics (cv::knobMetrics (cv::KnobSize::large), c.reference);
        ASSERT_TRUE (knob.getStyle().has_value());
        EXPECT_EQ (knob.getStyle()->cellWidth, c.reference);
        EXPECT_EQ (knob.getSlider().getBounds(), c.slider);
        EXPECT_EQ (knob.getValueLabel().getBounds(), c.label);
        // A styled knob hides its label child and draws the text itself, as the caption test below
        // shows.
        EXPECT_FALSE (knob.getValueLabel().isVisible());
    }

    // Setting only the small role, with no metrics call, already yields a style with the small
    // metrics.
    vantor::Knob knob (processor, "hp", "");
    knob.setSize (64, 90);
    knob.setRole (cv::KnobSize::small);
    const auto m = cv::knobMetrics (cv::KnobSize::small);
    EXPECT_EQ ((int) knob.getSlider().getProperties()[cv::property::knobRole], 2);
    EXPECT_TRUE (knob.getSlider().getWantsKeyboardFocus());
    // The slider takes keyboard focus, but a click does not grab it.
    EXPECT_FALSE (knob.getSlider().getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (knob.getValueLabel().isVisible());
    ASSERT_TRUE (knob.getStyle().has_value());
    EXPECT_EQ (knob.getStyle()->diameter, m.diameter);
    EXPECT_EQ (knob.getStyle()->cellWidth, m.cellWidth);
    // A diameter of 34 centred in 64 gives x (64 - 34) / 2 = 15. The layout is applied as soon as
    // the role is set.
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (15, 3, 34, 34)); // laid out at once
}

TEST_F (Widgets, StyledKnobWithoutRoomForTheValueDrawsOnlyTheCaption)
{
    const auto m = cv::knobMetrics (cv::KnobSize::large); // value line from 84, 17 high: needs 101 at scale 1
    struct Case { int h; float valueHeight; bool captionOnly; };
    const Case cases[] = {
        { 100, m.valueHeight, true },    // 100 < 100.5
        { 101, m.valueHeight, false },
        { 140, m.valueHeight, false },
        { 140, 0.0f, true },             // no value line in the metrics
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.h) + " high, value line " + juce::String (c.valueHeight));
        ProbedKnob knob (processor, "rise", "");
        knob.setSize (112, c.h);
        knob.setRole (cv::KnobSize::large);
        // Copied, so each case changes nothing but valueHeight.
        auto metrics = m;
        metrics.valueHeight = c.valueHeight;
        knob.setMetrics (metrics, 112.0f);

        const auto painted = paintAt (knob);

        // A cleared, transparent image holding only the name line, drawn by the same caption
        // routine. It is the reference for a caption-only paint.
        juce::Image caption (juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
        {
            juce::Graphics g (caption);
            juce::Rectangle<float> area (0.0f, m.labelY, 112.0f, m.labelHeight);
            cv::drawKnobCaption (g, area, 1.0f, knob.getSlider(), knob.getValueLabel().getText(), false);
        }
        // Clipped to the knob height: at 100 high the value line spans 84 to min(100, 101), so it
        // is 16 px tall.
        const juce::Rectangle<int> valueLine (0, (int) m.valueY, 112, juce::jmin (c.h, (int) (m.valueY + m.valueHeight)) - (int) m.valueY);
        // The painted knob matches the reference pixel for pixel exactly when only the caption is
        // drawn.
        EXPECT_EQ (maxDifference (painted, caption) == 0, c.captionOnly);
        EXPECT_EQ (anyPainted (painted, valueLine), ! c.captionOnly);
        EXPECT_TRUE (anyPainted (painted, { 0, (int) m.labelY, 112, (int) m.labelHeight })) << "the name line is drawn either way";
    }

    // Unstyled knobs leave all drawing to their children.
    vantor::Knob plain (processor, "rise", "");
    plain.setSize (80, 120);
    EXPECT_FALSE (anyPainted (paintAt (plain), { 0, 0, 80, 120 }));
}

//==============================================================================
TEST_F (Widgets, VaryRangeSetterClampsAndRecounts)
{
    vantor::Knob knob (processor, "rise", "");
    // A callable hook on the slider, held by reference so each call runs the knob's setter.
    auto& setRange = knob.getSlider().setRange;
    const int slot = slotOf ("rise");

    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case { float set, stored; };
    // Values are clamped to 0 to 0.5, so 0.7 gives 0.5 and -0.1 gives 0. NaN is stored as 0.
    for (const auto& c : { Case { 0.7f, 0.5f }, Case { -0.1f, 0.0f }, Case { 0.25f, 0.25f }, Case { 0.5f, 0.5f },
                           Case { nan, 0.0f } })
    {
        setRange (c.set);
        EXPECT_EQ (processor.vary().getRange (slot), c.stored) << "set " << c.set;
        EXPECT_EQ (knob.getSlider().getRange(), c.stored);
    }

    // A count stored behind the setter's back shows whether the setter recounted: a recount
    // puts the true count back (fall's range among it), anything else leaves the stale one.
    setRange (0.0f);
    // Written straight to the vary store, so fall's range is set without going through any knob.
    processor.vary().setRange (slotOf ("fall"), 0.1f);
    // No real count can be negative, so any recount overwrites this value visibly.
    constexpr int stale = -7;

    // Across the steps, a recount happens exactly when the stored range moves between zero and
    // non-zero, judged after clamping. NaN counts as 0.
    struct Step { float set; int countAfter; };
    const Step steps[] = {
        { 0.2f, 2 },     // 0 -> 0.2 recounts: rise and fall
        { 0.3f, stale }, // 0.2 -> 0.3 does not
        { 0.0f, 1 },     // 0.3 -> 0 recounts: fall
        { 0.0f, stale }, // 0 -> 0 does not
        { 0.7f, 2 },     // 0 -> 0.5 (clamped) recounts
        { nan, 1 },      // 0.5 -> 0 recounts
        { nan, stale },  // 0 -> 0 does not
    };
    for (const auto& s : steps)
    {
        // The stale count is planted again before every step, so each step is judged on its own.
        processor.vary().activeCount.store (stale);
        setRange (s.set);
        EXPECT_EQ (processor.vary().activeCount.load(), s.countAfter) << "set " << s.set;
    }
}

TEST_F (Widgets, AltDragSetsTheRangeBetweenTwoSnapshots)
{
    ProbedKnob knob (processor, "rise", "");
    knob.setBounds (0, 0, 112, 400);
    knob.setRole (cv::KnobSize::large);
    knob.setMetrics (cv::knobMetrics (cv::KnobSize::large), 112.0f);
    auto& slider = knob.getSlider();

    // A plain knob move first: the first push of the gesture records it, the second the range.
    slider.setValue (400.0, juce::sendNotificationSync);
    // This snapshot holds 400 and the next move to 500 is not saved. The undo at the end can
    // therefore tell this snapshot apart from the gesture's own.
    processor.pushUndoSnapshot();
    slider.setValue (500.0, juce::sendNotificationSync);
    const double valueBefore = slider.getValue();
    const int historyBefore = processor.getUndoHistorySize();
    // Flushes pending messages first, so the counter sees only what the gesture causes.
    pumpMessages (20);
    ChangeCounter changes (processor);

    const juce::Point<float> from { 30, 300 };
    slider.mouseDown (mouseEvent (slider, from, altLeft, from));
    EXPECT_TRUE (slider.isVaryDragging());
    // The gesture saves the state on press, before any range changes.
    EXPECT_EQ (processor.getUndoHistorySize(), historyBefore + 1) << "one snapshot before the range changes";

    struct Step { float y; float range; };
    // The range is 0.0025 per pixel of upward travel from the press point, capped at 0.5. So 20 px
    // gives 0.05 and 250 px gives 0.625, which is capped to 0.5. Moving back to 100 px gives 0.25
    // again, so the range tracks the offset from the press, not summed steps.
    for (const auto& s : { Step { 280, 0.05f }, Step { 250, 0.125f }, Step { 200, 0.25f }, Step { 50, 0.5f }, Step { 200, 0.25f } })
    {
        slider.mouseDrag (mouseEvent (slider, { 30, s.y }, altLeft, from, 1, true));
        EXPECT_NEAR (rangeOf ("rise"), s.range, 1e-6f) << "at y " << s.y;
        // Calls the timer tick directly, so the label is refreshed without waiting 66 ms.
        knob.timerCallback();
        // During the drag the label shows the range as a rounded percentage, e.g. 0.05 shows 5.
        EXPECT_EQ (knob.getValueLabel().getText(), juce::String::fromUTF8 ("Vary \xc2\xb1") + juce::String (juce::roundToInt (s.range * 100)) + " %");
    }
    EXPECT_EQ (changes.count, 0) << "the change message comes at the end";
    slider.mouseUp (mouseEvent (slider, { 30, 200 }, juce::ModifierKeys::altModifier, from, 1, true));

    EXPECT_FALSE (slider.isVaryDragging());
    // The release adds the second snapshot, the one holding the new range.
    EXPECT_EQ (processor.getUndoHistorySize(), historyBefore + 2);
    EXPECT_DOUBLE_EQ (slider.getValue(), valueBefore) << "a vary gesture never moves the value";
    EXPECT_NEAR (parameter ("rise").convertFrom0to1 (parameter ("rise").getValue()), 500.0, 0.01);
    EXPECT_EQ (knob.getValueLabel().getText(), juce::String ("Rise")) << "back to the name when not hovered";
    // Exactly one change message follows the gesture. The extra 50 ms of pumping would catch a
    // duplicate.
    EXPECT_TRUE (pumpUntil ([&] { return changes.count > 0; }, 1000));
    pumpMessages (50);
    EXPECT_EQ (changes.count, 1);

    // Undo steps back to the snapshot taken before the gesture: the move, without the range.
    processor.undo();
    EXPECT_EQ (rangeOf ("rise"), 0.0f);
    EXPECT_NEAR (parameter ("rise").convertFrom0to1 (parameter ("rise").getValue()), 500.0, 0.01);
}

TEST_F (Widgets, AltDoubleClickClearsTheRange)
{
    vantor::Knob knob (processor, "fall", "");
    knob.setBounds (0, 0, 80, 120);
    auto& slider = knob.getSlider();
    slider.setRange (0.3f);
    const double value = slider.getValue();
    const int historyBefore = processor.getUndoHistorySize();
    pumpMessages (20);
    ChangeCounter changes (processor);

    const juce::Point<float> at { 40, 60 };
    slider.mouseDoubleClick (mouseEvent (slider, at, altLeft, at, 2));

    EXPECT_EQ (rangeOf ("fall"), 0.0f);
    EXPECT_DOUBLE_EQ (slider.getValue(), value);
    // A snapshot before the clear and one after it.
    EXPECT_EQ (processor.getUndoHistorySize(), historyBefore + 2) << "the range before and after";
    EXPECT_TRUE (pumpUntil ([&] { return changes.count > 0; }, 1000));
    pumpMessages (50);
    EXPECT_EQ (changes.count, 1);
}

TEST_F (Widgets, PlainDragMovesTheValueOnly)
{
    ProbedKnob knob (processor, "sens", "");
    knob.setBounds (0, 0, 80, 120);
    auto& slider = knob.getSlider();
    const double before = slider.getValue();
    pumpMessages (20);
    const int historyBefore = processor.getUndoHistorySize();
    ChangeCounter changes (processor);

    const juce::Point<float> from { 40, 60 };
    slider.mouseDown (mouseEvent (slider, from, leftButton, from));
    slider.mouseDrag (mouseEvent (slider, { 40, 20 }, leftButton, from, 1, true));
    // Hover is forced on, since this knob's hover comes only from the flag.
    knob.hovered = true; // the slider is being dragged
    knob.updateLabel();
    EXPECT_EQ (knob.getValueLabel().getText(), slider.getTextFromValue (slider.getValue()));
    slider.mouseUp (mouseEvent (slider, { 40, 20 }, {}, from, 1, true));

    // The drag moves upward, which raises the value.
    EXPECT_GT (slider.getValue(), before);
    EXPECT_NEAR (parameter ("sens").convertFrom0to1 (parameter ("sens").getValue()), slider.getValue(), 1e-3);
    EXPECT_EQ (rangeOf ("sens"), 0.0f);
    EXPECT_EQ (processor.getUndoHistorySize(), historyBefore) << "plain turns push no snapshot";
    pumpMessages (50);
    EXPECT_EQ (changes.count, 0);
}

TEST_F (Widgets, KnobWithoutVarySlotIgnoresAltDrag)
{
    vantor::Knob knob (processor, "envelope", "");
    knob.setBounds (0, 0, 80, 120);
    const int historyBefore = processor.getUndoHistorySize();
    // Every slot's range, captured by an immediately invoked lambda.
    const auto rangesBefore = [&] {
        std::vector<float> r;
        for (int i = 0; i < processor.vary().numSlots(); ++i)
            r.push_back (processor.vary().getRange (i));
        return r;
    }();
    // A 100 px upward Alt drag. It must leave every slot, the undo history and the vary-drag state
    // untouched.
    pressDragRelease (knob.getSlider(), { 40, 100 }, { 40, 0 }, altLeft);
    for (int i = 0; i < processor.vary().numSlots(); ++i)
        EXPECT_EQ (processor.vary().getRange (i), rangesBefore[(size_t) i]);
    EXPECT_EQ (processor.getUndoHistorySize(), historyBefore);
    EXPECT_FALSE (knob.getSlider().isVaryDragging());
}

//==============================================================================
TEST_F (Widgets, LabelRules)
{
    struct Case { const char* id; bool hovered; bool alt; float range; bool showsVary; };
    // The label shows the value only under hover, and the vary text only under hover with Alt and
    // a non-zero range. Everything else shows the name. The colour depends on hover alone.
    const Case cases[] = {
        { "rise", false, false, 0.25f, false },  // name
        { "rise", false, true, 0.25f, false },   // name: Alt alone does nothing
        { "rise", true, false, 0.25f, false },   // value text
        { "rise", true, true, 0.25f, true },     // vary text
        { "rise", true, true, 0.0f, false },     // no range: value text
        { "envelope", true, true, 0.0f, false }, // no vary hooks: value text
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + (c.hovered ? " hovered" : "") + (c.alt ? " alt" : "") + " range " + juce::String (c.range));
        ProbedKnob knob (processor, c.id, "");
        knob.setBounds (0, 0, 80, 120);
        // Only knobs with a slot have the hook, so the envelope knob skips this.
        if (knob.getSlider().setRange)
            knob.getSlider().setRange (c.range);
        knob.hovered = c.hovered;
        // Lives until the end of the iteration, so Alt is held while the label updates.
        ScopedModifiers mods (c.alt ? juce::ModifierKeys (juce::ModifierKeys::altModifier) : juce::ModifierKeys());
        knob.updateLabel();

        juce::String expected = knob.getName();
        if (c.showsVary)
            expected = juce::String::fromUTF8 ("Vary \xc2\xb1") + juce::String (juce::roundToInt (c.range * 100)) + " %";
        else if (c.hovered)
            expected = knob.getSlider().getTextFromValue (knob.getSlider().getValue());
        EXPECT_EQ (knob.getValueLabel().getText(), expected);
        // The expected text is never empty, so a blank label cannot pass by matching a blank
        // expectation.
        EXPECT_NE (expected, juce::String());
        EXPECT_EQ (knob.getValueLabel().findColour (juce::Label::textColourId),
                   c.hovered ? cv::colours::text : cv::colours::labelText);
    }
}

TEST_F (Widgets, StyledKnobShowsVaryTextWhileAltHovers)
{
    const auto m = cv::knobMetrics (cv::KnobSize::large);
    const juce::Rectangle<int> valueLine (0, (int) m.valueY, 112, (int) m.valueHeight);
    // Builds a fresh knob for each render. The modifiers stay in scope while paintAt runs and are
    // released on return.
    auto render = [&] (float range, bool hovered, bool alt) {
        ProbedKnob knob (processor, "rise", "");
        knob.setSize (112, 120);
        knob.setRole (cv::KnobSize::large);
        knob.setMetrics (m, 112.0f);
        knob.getSlider().setRange (range);
        knob.hovered = hovered;
        ScopedModifiers mods (alt ? juce::ModifierKeys (juce::ModifierKeys::altModifier) : juce::ModifierKeys());
        return paintAt (knob);
    };
    const auto plain = render (0.25f, false, false);
    EXPECT_TRUE (anyPainted (plain, valueLine));
    EXPECT_GT (maxDifference (render (0.25f, true, true), plain, valueLine), 0) << "vary text for 25 %";
    EXPECT_EQ (maxDifference (render (0.0f, true, true), render (0.0f, false, false), valueLine), 0) << "no range: the value";
    EXPECT_EQ (maxDifference (render (0.25f, true, false), plain, valueLine), 0) << "no Alt: the value";
}

TEST_F (Widgets, ChangeOnAnotherThreadShowsAfterTheMessageLoop)
{
    ProbedKnob knob (processor, "rise", "");
    knob.setBounds (0, 0, 80, 120);
    knob.hovered = true;
    vantor::ParamButton button (processor, "mute", "");
    vantor::ParamChoice choice (processor, "routing", "");
    ASSERT_FALSE (button.getToggleState());
    ASSERT_EQ (choice.getBox().getSelectedId(), 1);

    auto& rise = parameter ("rise");
    // A second thread writes all three parameters, standing in for a host.
    std::thread host ([&] {
        rise.setValueNotifyingHost (rise.convertTo0to1 (1500.0f));
        parameter ("mute").setValueNotifyingHost (1.0f);
        parameter ("routing").setValueNotifyingHost (1.0f);
    });
    // Joined before the checks, so all three writes have finished.
    host.join();

    // Right after the join the slider has not moved; the widgets change only once the message loop
    // runs.
    EXPECT_NE (knob.getSlider().getValue(), 1500.0) << "nothing is touched off the message thread";
    // Pumps for up to 2000 ms until the knob, button and choice all show the new values.
    EXPECT_TRUE (pumpUntil ([&] {
        return std::abs (knob.getSlider().getValue() - 1500.0) < 0.01 && button.getToggleState()
               && choice.getBox().getSelectedId() == 2;
    }, 2000));
    // The knob is hovered, so its label shows the new value's text.
    EXPECT_EQ (knob.getValueLabel().getText(), knob.getSlider().getTextFromValue (1500.0)) << "the label follows the value";
}
