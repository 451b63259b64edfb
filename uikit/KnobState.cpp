/*
 * Builds a KnobState for one paint from a juce::Slider: its range, value, double-click default,
 * mouse and focus, plus component properties that override or extend them (bipolar, preview state,
 * modulation, vary ring, arc colour, bypass). knobMetrics holds the fixed design geometry of each
 * size class.
 */
#include "KnobState.h"

#include "Colours.h"
#include "ComponentProperties.h"

#include <cmath>

namespace cv
{
KnobMetrics knobMetrics (KnobSize sizeClass)
{
    switch (sizeClass)
    {
        case KnobSize::medium: return { 46, 84, 90, 4, 53, 14, 70, 17 };
        case KnobSize::small: return { 34, 64, 76, 3, 40, 14, 58, 16 };
        case KnobSize::large:
        default: return { 60, 112, 104, 4, 67, 14, 84, 17 };
    }
}

int knobPreviewState (const juce::Slider& slider)
{
    return (int) slider.getProperties().getWithDefault (property::knobPreviewState, 0);
}

KnobState knobState (const juce::Slider& slider, float sliderPos, float startAngle, float endAngle)
{
    const auto& props = slider.getProperties();
    const auto range = slider.getRange();
    const double lo = range.getStart(), hi = range.getEnd();
    const double interval = slider.getInterval();
    // JUCE's mapping is not marked const, though it changes nothing.
    auto& mapping = const_cast<juce::Slider&> (slider);
    auto proportion = [&] (double v) { return (float) mapping.valueToProportionOfLength (v); };

    KnobState s;
    s.position = sliderPos;
    s.startAngle = startAngle;
    s.endAngle = endAngle;

    // An explicit bipolar property wins; otherwise a range that straddles zero counts. Example:
    // -12..12 gives a zero at the proportion of 0, which is 0.5 on a linear slider. A forced
    // bipolar range of -10..-2 uses hi and sits at 1. Non-bipolar knobs keep zeroPosition 0, so
    // the arc starts at the start of travel.
    const bool bipolar = props.contains (property::bipolar) ? (bool) props[property::bipolar] : (lo < 0.0 && 0.0 < hi);
    if (bipolar)
        s.zeroPosition = proportion (lo > 0.0 ? lo : juce::jmin (hi, 0.0));

    const double defaultValue = slider.getDoubleClickReturnValue();
    s.defaultPosition = proportion (juce::jlimit (lo, hi, defaultValue));
    // The tolerance is a thousandth of the range plus half a step. Example: 0..100 with interval 1
    // allows 0.1 + 0.5 = 0.6.
    s.atDefault = std::abs (slider.getValue() - defaultValue) < (hi - lo) * 0.001 + interval * 0.5;

    s.enabled = slider.isEnabled();
    const int preview = knobPreviewState (slider);
    // A disabled knob is never pressed or hovered, and hovered includes pressed. Focus ignores
    // enabled.
    s.pressed = s.enabled && (slider.isMouseButtonDown() || preview == 2);
    s.hovered = s.enabled && (s.pressed || preview == 1 || slider.isMouseOverOrDragging());
    const auto* focus = juce::Component::getCurrentlyFocusedComponent();
    s.focused = (focus != nullptr && (focus == &slider || slider.isParentOf (focus))) || preview == 3;

    if (props.contains (property::modDepth))
    {
        KnobModulation m;
        m.depth = (float) (double) props[property::modDepth];
        m.value = (float) (double) props.getWithDefault (property::modValue, 0.0);
        // The colour is stored as a 64-bit integer in the var and narrowed to 32-bit ARGB.
        m.colour = props.contains (property::modColour) ? juce::Colour ((juce::uint32) (juce::int64) props[property::modColour])
                                                        : colours::sage;
        m.readable = (bool) props.getWithDefault (property::readableModulation, false);
        // This reader never sets span or marker, so drawModulation takes its depth-based path for
        // these knobs.
        s.modulation = m;
    }

    s.varyRange = (float) (double) props.getWithDefault (property::varyRange, 0.0);
    s.varyLive = (float) (double) props.getWithDefault (property::varyLive, 0.0);
    if (props.contains (property::arcColour))
        s.arcColour = juce::Colour ((juce::uint32) (juce::int64) props[property::arcColour]);
    s.bypassed = (bool) props.getWithDefault (property::bypassed, false);
    return s;
}
} // namespace cv
