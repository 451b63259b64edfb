/*
 * Tests cv::ChoiceButtons, a row of buttons for named choices, in three uses: the layout of the
 * row, attachment to a choice parameter, and unattached buttons whose clicks go only to the owner.
 * The attached test listens on the parameter the way a host would, so it can check the whole order
 * of events from one click: the gesture begin, the value, the gesture end, then the owner's
 * onChange. Clicks are posted rather than handled at once, so those tests pump the message loop
 * until the expected events arrive.
 */
#include "TestSupport.h"
#include "ChoiceButtons.h"
#include "ComponentProperties.h"
#include "NullProcessor.h"
#include <gtest/gtest.h>

namespace
{
// Records what the host would see of a parameter: gestures and values, in order.
struct HostView : juce::AudioProcessorParameter::Listener
{
    // Events are kept as strings so a whole sequence can be compared with one EXPECT_EQ.
    juce::StringArray events;
    // The value is the normalised one, printed with two decimals; with three choices, index 2
    // comes out as 1.00.
    void parameterValueChanged (int, float v) override { events.add ("value " + juce::String (v, 2)); }
    void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }
};

// The least processor a parameter tree can live in.
struct ModeProcessor : NullProcessor
{
    // The trailing 1 makes "Duck" the default index, which the attach test expects to see lit at
    // once.
    juce::AudioProcessorValueTreeState tree { *this, nullptr, "PARAMS", {
        std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode",
                                                      juce::StringArray { "Follow", "Duck", "Gate" }, 1) } };
    // The dereference relies on "mode" existing in the tree and being a choice parameter; the tree
    // owns it.
    juce::AudioParameterChoice& mode = *dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter ("mode"));
};

juce::Rectangle<int> boundsOf (cv::ChoiceButtons& c, int i) { return c.getButton (i).getBounds(); }
} // namespace

TEST (ChoiceButtons, ShareTheWidthAndJoinTheirInnerEdges)
{
    cv::ChoiceButtons c ({ "Off", "Follow", "Duck" }, false);
    c.setSize (100, 24);
    // 100 px over three buttons gives 33, 34 and 33: the middle one takes the spare pixel, and the
    // edges fall at 0, 33, 67 and 100.
    EXPECT_EQ (boundsOf (c, 0), juce::Rectangle<int> (0, 0, 33, 24));
    EXPECT_EQ (boundsOf (c, 1), juce::Rectangle<int> (33, 0, 34, 24));
    EXPECT_EQ (boundsOf (c, 2), juce::Rectangle<int> (67, 0, 33, 24));

    EXPECT_EQ (c.getButton (0).getConnectedEdgeFlags(), juce::Button::ConnectedOnRight);
    EXPECT_EQ (c.getButton (1).getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    EXPECT_EQ (c.getButton (2).getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft);
    EXPECT_TRUE ((bool) c.getButton (1).getProperties()[cv::property::compactChoice]);
    EXPECT_TRUE (c.getButton (0).getToggleState()) << "the first choice starts lit";

    cv::ChoiceButtons single ({ "Only" }, false);
    // A lone button has no neighbours, so none of its edges are connected.
    EXPECT_EQ (single.getButton (0).getConnectedEdgeFlags(), 0);
}

TEST (ChoiceButtons, AttachedClickIsOneGestureThenOnChange)
{
    ModeProcessor processor;
    auto& mode = processor.mode;
    cv::ChoiceButtons c ({ "Follow", "Duck", "Gate" }, false);
    c.attach (mode, "mode-cell");
    EXPECT_TRUE (c.getButton (1).getToggleState()) << "shows the parameter's choice at once";
    // With the parameter at index 1, parameterValue gives 1.0 whatever name is passed.
    EXPECT_EQ (c.parameterValue ("anything"), 1.0);
    EXPECT_EQ (c.getProperties()[cv::property::parameterID].toString(), "mode");
    EXPECT_EQ (c.getProperties()[cv::property::layoutCell].toString(), "mode-cell");

    HostView host;
    mode.addListener (&host);
    c.onChange = [&] (int i, bool on) { host.events.add ("onChange " + juce::String (i) + (on ? " on" : " off")); };
    // Nothing is recorded until the message loop runs, which pumpUntil does until four events
    // arrive or its 5000 limit passes.
    c.getButton (2).triggerClick(); // posts the click
    ASSERT_TRUE (drevane::test::pumpUntil ([&] { return host.events.size() >= 4; }, 5000));
    // The host sees the gesture and the value before the owner's callback runs.
    EXPECT_EQ (host.events, juce::StringArray ({ "begin", "value 1.00", "end", "onChange 2 on" }));
    EXPECT_EQ (mode.getIndex(), 2);
    EXPECT_TRUE (c.getButton (2).getToggleState());
    EXPECT_FALSE (c.getButton (1).getToggleState());

    // The buttons are checked straight after the assignment, with no pumping, so the attachment
    // updates them synchronously.
    mode = 0; // a host-side change arrives through the attachment
    EXPECT_TRUE (c.getButton (0).getToggleState());
    EXPECT_EQ (c.getSelectedIndex(), 0);
    // Removing the listener detaches host from the parameter before host goes out of scope.
    mode.removeListener (&host);
}

TEST (ChoiceButtons, IndependentClicksOnlyReachTheOwner)
{
    cv::ChoiceButtons c ({ "A", "B" }, true);
    EXPECT_FALSE (c.getButton (0).getToggleState()) << "nothing lit at first";
    // Unattached buttons have no parameter behind them, so there is no value to report.
    EXPECT_EQ (c.parameterValue ("x"), std::nullopt);
    std::vector<std::pair<int, bool>> heard;
    c.onChange = [&] (int i, bool on) { heard.emplace_back (i, on); };
    c.getButton (1).triggerClick();
    ASSERT_TRUE (drevane::test::pumpUntil ([&] { return ! heard.empty(); }, 5000));
    // The click reaches onChange as (1, false), and the button's own state stays unlit.
    EXPECT_EQ (heard, (std::vector<std::pair<int, bool>> { { 1, false } }));
    EXPECT_FALSE (c.getButton (1).getToggleState());

    // An index past the last button lights none of them.
    c.setSelectedIndex (5); // outside the buttons
    EXPECT_FALSE (c.getButton (0).getToggleState() || c.getButton (1).getToggleState());
}
