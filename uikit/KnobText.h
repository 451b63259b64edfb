#pragma once
// The text lines under a knob: the caption (its name, or its value while the mouse is on it)
// and the value pill, both drawing a value as a number and a unit sharing one baseline.
// Message thread.
#include <juce_gui_basics/juce_gui_basics.h>

namespace cv
{
struct ValueText
{
    juce::String number, unit;
};

// Splits "12.5 ms" at its last space into number and unit; with wholeNumbers a purely
// numeric number part is rounded half to even ("12.5" -> "12").
ValueText splitValueText (const juce::String& text, bool wholeNumbers);

// Caption line: grows the area to fit the font (centred on its old middle) and leaves the
// adjusted area in area.
void drawKnobCaption (juce::Graphics& g, juce::Rectangle<float>& area, float scale, juce::Slider& slider,
                      const juce::String& text, bool wholeNumbers);

// The value pill under a knob.
void drawKnobValue (juce::Graphics& g, juce::Rectangle<float> area, float scale, juce::Slider& slider,
                    const juce::String& text, bool wholeNumbers);

// Width of the value pill for a text group X wide in an area areaWidth wide.
float knobValuePillWidth (float areaWidth, float groupWidth, float scale);
} // namespace cv
