#pragma once
// Paints a whole rotary knob into a box from its KnobState: range ticks, default dot, recessed
// well, tracks, value arc with glow, vary ring, optional modulation ring, cap, pointer and
// focus ring. Free painters for paint() on the message thread; the base, the value arc, the
// cap and the pointer are kept in the module's layer cache, the rest is drawn live.
#include "KnobState.h"

namespace cv
{
// The knob in the centred square of the bounds, in units of a sixtieth of its side.
void drawKnob (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& state, KnobSize sizeClass);

// The parts of the knob that do not move with its value (range ticks, default dot, well, cap
// shadow, well lip, tracks), painted straight into the context. drawKnob draws them once per
// box size, travel, default and hover state and pixel phase into the layer cache.
void paintKnobBase (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& state, KnobSize sizeClass);

// The value arc with its glow, and the pointer, painted straight into the context: drawKnob
// keeps each in the layer cache, keyed by the value's angle and what colours them.
void paintKnobValueArc (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& state, KnobSize sizeClass);
void paintKnobPointer (juce::Graphics& g, juce::Rectangle<float> bounds, const KnobState& state);

// A circular arc around centre from one angle to the other (JUCE's rotary convention: 0 up,
// clockwise), curved joints, butt ends.
void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness, float fromAngle,
                float toAngle, juce::Colour colour);

// The arc between two angles in either order with its thickness times widthFactor; nothing
// for a span under a thousandth of a radian.
void strokeArcScaled (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness, float angleA,
                      float angleB, juce::Colour colour, float widthFactor);
} // namespace cv
