/*
 * Tests VarySlider, a rotary slider on which Alt+drag sets a separate vary range through callbacks
 * while leaving the value alone, and Alt+double-click clears that range. The fixture wires
 * getRange, setRange, onVaryStart, onVaryEnd and getLiveOffset to its own fields and logs each
 * call. The tests can then check both the range reached and the order of start, set and end calls.
 * timerCallback mirrors the range and live offset into component properties, which storedRange
 * reads back. Without the range callbacks, Alt gestures go to the base juce::Slider.
 */
#include "MouseEvents.h"
#include "ComponentProperties.h"
#include "VarySlider.h"
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
// A knob's slider wired to a vary range of its own, logging every callback.
struct VaryFixture
{
    cv::VarySlider slider;
    float range = 0.0f;
    float live = 0.0f;
    juce::StringArray log;

    explicit VaryFixture (float startRange = 0.0f) : range (startRange)
    {
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        static_cast<juce::Slider&> (slider).setRange (0.0, 1.0); // the member callback hides the base name
        slider.setValue (0.5, juce::dontSendNotification);
        // 400 px tall, so drags of up to 350 px start inside the slider.
        slider.setBounds (0, 0, 60, 400);
        slider.getRange = [this] { return range; };
        slider.setRange = [this] (float r) { range = r; log.add ("set " + juce::String (r, 3)); };
        slider.onVaryStart = [this] { log.add ("start"); };
        slider.onVaryEnd = [this] { log.add ("end"); };
        slider.getLiveOffset = [this] { return live; };
    }

    // The default of -1 tells "never written" apart from a stored range of 0.
    double storedRange() const { return slider.getProperties().getWithDefault (cv::property::varyRange, -1.0); }
};
} // namespace

TEST (VarySlider, AltDragSetsTheRangeFromHowFarTheMouseRose)
{
    struct Case { float start, fromY, toY; bool shift; float expected; };
    // One pixel is worth 0.0025: 100 px up gives 0.25 and 200 px gives 0.5, and Shift makes 100 px
    // worth 0.05. Starting at 0.3, 100 px down gives 0.3 - 0.25 = 0.05, and 200 px down from 0.1
    // stops at 0.
    const Case cases[] = {
        { 0.0f, 300.0f, 200.0f, false, 0.25f },  // 100 px up
        { 0.0f, 300.0f, 100.0f, false, 0.5f },   // 200 px sweep the range
        { 0.0f, 350.0f, 0.0f, false, 0.5f },     // never above 0.5
        { 0.0f, 300.0f, 200.0f, true, 0.05f },   // Shift is five times finer
        { 0.3f, 100.0f, 200.0f, false, 0.05f },  // down lowers it
        { 0.1f, 100.0f, 300.0f, false, 0.0f },   // never below 0
    };
    for (const auto& c : cases)
    {
        VaryFixture f (c.start);
        pressDragRelease (f.slider, { 30.0f, c.fromY }, { 30.0f, c.toY }, c.shift ? altShiftLeft : altLeft);
        EXPECT_NEAR (f.range, c.expected, 1e-6f) << "from " << c.start << " by " << (c.fromY - c.toY);
        EXPECT_NEAR (f.storedRange(), c.expected, 1e-6);
        EXPECT_DOUBLE_EQ (f.slider.getValue(), 0.5) << "a vary gesture never moves the value";
    }
}

TEST (VarySlider, GesturesCallBackInOrder)
{
    {
        SCOPED_TRACE ("Alt+drag");
        VaryFixture f;
        f.slider.mouseDown (mouseEvent (f.slider, { 30, 300 }, altLeft, { 30, 300 }));
        EXPECT_TRUE (f.slider.isVaryDragging());
        f.slider.mouseDrag (mouseEvent (f.slider, { 30, 260 }, altLeft, { 30, 300 }, 1, true));
        f.slider.mouseDrag (mouseEvent (f.slider, { 30, 200 }, altLeft, { 30, 300 }, 1, true));
        f.slider.mouseUp (mouseEvent (f.slider, { 30, 200 }, juce::ModifierKeys::altModifier, { 30, 300 }, 1, true));
        // Each set is measured from the press, not from the previous drag: 40 px gives 0.100 and
        // 100 px gives 0.250.
        EXPECT_EQ (f.log, juce::StringArray ({ "start", "set 0.100", "set 0.250", "end" }));
        EXPECT_FALSE (f.slider.isVaryDragging());
    }
    {
        SCOPED_TRACE ("Alt press and release without moving");
        VaryFixture f (0.2f);
        pressDragRelease (f.slider, { 30, 300 }, { 30, 300 }, altLeft);
        // With no movement, no set is called and the range stays at 0.2.
        EXPECT_EQ (f.log, juce::StringArray ({ "start", "end" }));
        EXPECT_FLOAT_EQ (f.range, 0.2f);
    }
    {
        SCOPED_TRACE ("Alt+double-click: the empty drag, then the clear");
        VaryFixture f (0.3f);
        pressDragRelease (f.slider, { 30, 300 }, { 30, 300 }, altLeft);
        f.slider.mouseDoubleClick (mouseEvent (f.slider, { 30, 300 }, altLeft, { 30, 300 }, 2));
        // The double-click follows a full press and release, so the log shows that empty drag's
        // start and end before the clear's start, set 0 and end.
        EXPECT_EQ (f.log, juce::StringArray ({ "start", "end", "start", "set 0.000", "end" }));
        EXPECT_FLOAT_EQ (f.range, 0.0f);
        EXPECT_EQ (f.storedRange(), 0.0);
        EXPECT_DOUBLE_EQ (f.slider.getValue(), 0.5);
    }
    {
        SCOPED_TRACE ("plain drag moves the value only");
        VaryFixture f (0.2f);
        // Without Alt the drag reaches the base slider; dragging up on a RotaryVerticalDrag raises
        // the value.
        pressDragRelease (f.slider, { 30, 300 }, { 30, 200 }, leftButton);
        EXPECT_GT (f.slider.getValue(), 0.5);
        EXPECT_TRUE (f.log.isEmpty());
        EXPECT_FLOAT_EQ (f.range, 0.2f);
        // The property is written only by timerCallback, and neither the gesture nor this test
        // calls it.
        EXPECT_EQ (f.storedRange(), -1.0) << "no property written";
    }
}

TEST (VarySlider, DisabledKnobIgnoresAltDragButStillClears)
{
    VaryFixture f (0.3f);
    f.slider.setEnabled (false);
    pressDragRelease (f.slider, { 30, 300 }, { 30, 100 }, altLeft);
    EXPECT_TRUE (f.log.isEmpty());
    EXPECT_FLOAT_EQ (f.range, 0.3f);
    EXPECT_DOUBLE_EQ (f.slider.getValue(), 0.5);

    // Clearing by double-click still runs its full start, set and end sequence while the slider is
    // disabled.
    f.slider.mouseDoubleClick (mouseEvent (f.slider, { 30, 300 }, altLeft, { 30, 300 }, 2));
    EXPECT_EQ (f.log, juce::StringArray ({ "start", "set 0.000", "end" }));
    EXPECT_FLOAT_EQ (f.range, 0.0f);
}

TEST (VarySlider, WithoutRangeCallbacksItIsAPlainSlider)
{
    cv::VarySlider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    static_cast<juce::Slider&> (slider).setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);
    // The base slider's own double-click value, 0.1, shows whether the base slider or the vary
    // code handled the double-click.
    slider.setDoubleClickReturnValue (true, 0.1);
    slider.setBounds (0, 0, 60, 400);
    bool started = false;
    slider.onVaryStart = [&] { started = true; };

    pressDragRelease (slider, { 30, 300 }, { 30, 200 }, altLeft);
    EXPECT_FALSE (started);
    EXPECT_NE (slider.getValue(), 0.5) << "Alt+drag reached the base slider";

    slider.mouseDoubleClick (mouseEvent (slider, { 30, 300 }, altLeft, { 30, 300 }, 2));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.1) << "the base double-click returns to its value";

    // With no getRange, the timer writes no property and varyText reports 0.
    slider.timerCallback();
    EXPECT_FALSE (slider.getProperties().contains (cv::property::varyRange));
    EXPECT_EQ (slider.varyText(), juce::String::fromUTF8 ("Vary \xc2\xb1" "0 %"));
}

TEST (VarySlider, VaryTextRoundsHalfToEven)
{
    // 0.125 is 12.5 % and rounds down to the even 12; 0.375 is 37.5 % and rounds up to the even
    // 38.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "0" }, { 0.125f, "12" }, { 0.375f, "38" }, { 0.25f, "25" }, { 0.5f, "50" },
    };
    for (auto [range, percent] : cases)
    {
        VaryFixture f (range);
        EXPECT_EQ (f.slider.varyText(), juce::String::fromUTF8 ("Vary \xc2\xb1") + percent + " %") << range;
    }
}

TEST (VarySlider, MirroringFollowsRangeAndLiveOffset)
{
    VaryFixture f (0.2f);
    auto& props = f.slider.getProperties();
    // Properties change only when the timer runs, so it is called after each change to `live` or
    // `range`.
    f.slider.timerCallback();
    EXPECT_NEAR ((double) props[cv::property::varyRange], 0.2, 1e-6);
    EXPECT_EQ ((double) props[cv::property::varyLive], 0.0);

    f.live = -0.5f;
    f.slider.timerCallback();
    EXPECT_EQ ((double) props[cv::property::varyLive], -0.5) << "a live-offset change alone is mirrored";

    f.range = 0.4f;
    f.slider.timerCallback();
    EXPECT_NEAR ((double) props[cv::property::varyRange], 0.4, 1e-6);
}
