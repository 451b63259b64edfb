/*
 * Checks how a slider becomes a knob state: the metrics per size class, the zero and default
 * proportions, the at-default tolerance, the preview-state flags and the values read from
 * component properties. Sliders are built with a range, a value and a double-click return value,
 * which the state reads as its default, and stateOf passes the slider's own proportion and rotary
 * angles so every case goes through the mapping a drawn knob uses.
 */
#include "KnobState.h"

#include "Colours.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::Slider> slider (double lo, double hi, double value, double def)
{
    auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    s->setRange (lo, hi);
    s->setValue (value, juce::dontSendNotification);
    // The double-click return value is what the state reads as its default position.
    s->setDoubleClickReturnValue (true, def);
    return s;
}

cv::KnobState stateOf (juce::Slider& s)
{
    const auto r = s.getRotaryParameters();
    // valueToProportionOfLength applies any skew, so the position matches what the slider shows.
    return cv::knobState (s, (float) s.valueToProportionOfLength (s.getValue()), r.startAngleRadians, r.endAngleRadians);
}
} // namespace

TEST (KnobState, MetricsBySizeClass)
{
    EXPECT_FLOAT_EQ (cv::knobMetrics (cv::KnobSize::large).diameter, 60);
    EXPECT_FLOAT_EQ (cv::knobMetrics (cv::KnobSize::large).valueY, 84);
    EXPECT_FLOAT_EQ (cv::knobMetrics (cv::KnobSize::medium).diameter, 46);
    EXPECT_FLOAT_EQ (cv::knobMetrics (cv::KnobSize::medium).cellHeight, 90);
    EXPECT_FLOAT_EQ (cv::knobMetrics (cv::KnobSize::small).diameter, 34);
    EXPECT_FLOAT_EQ (cv::knobMetrics (cv::KnobSize::small).valueHeight, 16);
    // Any value outside the enum still gives a cell width of 112.
    for (const int other : { -1, 3, 99 })
        EXPECT_FLOAT_EQ (cv::knobMetrics ((cv::KnobSize) other).cellWidth, 112) << other;
}

TEST (KnobState, ZeroAndDefaultPositions)
{
    // Rows give range, value, default, how the bipolar property is set, then the expected zero and
    // default proportions and whether the value counts as at default. For 0..1000 the tolerance is
    // a thousandth of the range, 1: 100.4 is within it of 100 and 101.1 is not.
    const struct { double lo, hi, value, def; int bipolar; float zero, defaultPos; bool atDefault; } cases[] = {
        // bipolar: -1 absent, 0 false, 1 true
        { -24, 24, 6, 0, -1, 0.5f, 0.5f, false },   // across zero: bipolar by itself
        { 0, 100, 50, 50, -1, 0.0f, 0.5f, true },
        { 0, 100, 50, 50, 1, 0.0f, 0.5f, true },    // bipolar, min 0: zero at the start
        { -60, -10, -30, -20, 1, 1.0f, 0.8f, false }, // bipolar, all negative: zero at the end
        { 20, 80, 50, 20, 1, 0.0f, 0.0f, false },   // bipolar, all positive: zero at min
        { -24, 24, 6, 0, 0, 0.0f, 0.5f, false },    // told not bipolar
        { 0, 10, 3, 50, -1, 0.0f, 1.0f, false },    // default clamped into the range
        { 0, 1000, 100.4, 100, -1, 0.0f, 0.1f, true }, // within a thousandth of the range
        { 0, 1000, 101.1, 100, -1, 0.0f, 0.1f, false },
    };
    for (const auto& c : cases)
    {
        auto s = slider (c.lo, c.hi, c.value, c.def);
        // -1 leaves the property unset, so the range decides alone: one spanning zero, like
        // -24..24, puts zero at 0.5.
        if (c.bipolar >= 0)
            s->getProperties().set ("bipolar", c.bipolar == 1);
        const auto st = stateOf (*s);
        EXPECT_NEAR (st.zeroPosition, c.zero, 1e-6f) << c.lo << ".." << c.hi;
        EXPECT_NEAR (st.defaultPosition, c.defaultPos, 1e-6f) << c.lo << ".." << c.hi;
        EXPECT_EQ (st.atDefault, c.atDefault) << c.lo << ".." << c.hi << " at " << c.value;
    }

    // Skewed ranges are mapped through the slider.
    auto skewed = slider (20, 20000, 1000, 1000);
    skewed->setSkewFactorFromMidPoint (1000);
    // Skewed with 1000 as its midpoint, the default 1000 maps to half the travel instead of about
    // 0.05 on a linear scale.
    EXPECT_NEAR (stateOf (*skewed).defaultPosition, 0.5f, 1e-4f);

    // The interval widens the tolerance by half a step.
    auto stepped = slider (0, 10, 0, 0);
    stepped->setRange (0, 10, 1);
    stepped->setValue (0.0);
    EXPECT_TRUE (stateOf (*stepped).atDefault);
}

TEST (KnobState, PreviewStatesAndEnablement)
{
    // Preview 1 forces hover, 2 hover and press, 3 focus; hover and press need the slider enabled,
    // focus does not.
    const struct { int preview; bool enabled; bool hovered, pressed, focused; } cases[] = {
        { 0, true, false, false, false },
        { 1, true, true, false, false },
        { 2, true, true, true, false },
        { 3, true, false, false, true },
        { 1, false, false, false, false },
        { 2, false, false, false, false },
        { 3, false, false, false, true },  // focus does not need the knob enabled
    };
    for (const auto& c : cases)
    {
        auto s = slider (0, 1, 0.5, 0);
        s->getProperties().set ("cvKnobPreviewState", c.preview);
        s->setEnabled (c.enabled);
        const auto st = stateOf (*s);
        EXPECT_EQ (st.enabled, c.enabled);
        EXPECT_EQ (st.hovered, c.hovered) << "preview " << c.preview << " enabled " << c.enabled;
        EXPECT_EQ (st.pressed, c.pressed) << "preview " << c.preview << " enabled " << c.enabled;
        EXPECT_EQ (st.focused, c.focused) << "preview " << c.preview << " enabled " << c.enabled;
    }
}

TEST (KnobState, PropertiesOfVaryModulationArcAndBypass)
{
    auto s = slider (0, 1, 0.5, 0);
    auto plain = stateOf (*s);
    // With no properties set there is no modulation or arc colour, no vary range and no bypass.
    EXPECT_FALSE (plain.modulation.has_value());
    EXPECT_FALSE (plain.arcColour.has_value());
    EXPECT_FLOAT_EQ (plain.varyRange, 0);
    EXPECT_FALSE (plain.bypassed);

    auto& p = s->getProperties();
    p.set ("cvVaryRange", 0.25);
    p.set ("cvVaryLive", -0.5);
    // The colour is stored as a signed int and read back as unsigned ARGB, so the same bits must
    // come through.
    p.set ("arcColour", (int) 0xff79a8b8);
    p.set ("cvBypassed", true);
    // modDepth alone is enough to create modulation, with value 0, the sage colour, not readable
    // and no span.
    p.set ("modDepth", -0.3);
    const auto st = stateOf (*s);
    EXPECT_FLOAT_EQ (st.varyRange, 0.25f);
    EXPECT_FLOAT_EQ (st.varyLive, -0.5f);
    ASSERT_TRUE (st.arcColour.has_value());
    EXPECT_EQ (st.arcColour->getARGB(), 0xff79a8b8u);
    EXPECT_TRUE (st.bypassed);
    ASSERT_TRUE (st.modulation.has_value());
    EXPECT_FLOAT_EQ (st.modulation->depth, -0.3f);
    EXPECT_FLOAT_EQ (st.modulation->value, 0.0f);
    EXPECT_EQ (st.modulation->colour, cv::colours::sage);
    EXPECT_FALSE (st.modulation->readable);
    EXPECT_FALSE (st.modulation->span.has_value());

    // Each of these properties replaces one default of the modulation.
    p.set ("modValue", 0.75);
    p.set ("modColour", (int) 0xffdc8a88);
    p.set ("cvReadableModulation", true);
    const auto mod = *stateOf (*s).modulation;
    EXPECT_FLOAT_EQ (mod.value, 0.75f);
    EXPECT_EQ (mod.colour.getARGB(), 0xffdc8a88u);
    EXPECT_TRUE (mod.readable);
}
