#pragma once
// What the knob painter needs to know about a slider for one paint: its position, the zero and
// default positions, hover/press/focus, the vary range and the optional modulation ring, read
// from the slider and its component properties. Plus the design geometry of the three knob
// sizes. Message thread.
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <utility>

namespace cv
{
// Design geometry of one knob size class, in design pixels from the cell's top.
struct KnobMetrics
{
    float diameter, cellWidth, cellHeight, topPad, labelY, labelHeight, valueY, valueHeight;
};

// The knob size classes: the "cvKnobRole" of a knob's slider (as its number), the row of
// knobMetrics and the class the painter draws. A number that is none of them gets the large
// row.
enum class KnobSize : int { large = 0, medium = 1, small = 2 };

KnobMetrics knobMetrics (KnobSize sizeClass);

struct KnobModulation
{
    float depth = 0.0f;   // proportion of the travel, signed
    float value = 0.0f;   // -1 .. 1
    juce::Colour colour;
    std::optional<std::pair<float, float>> span;
    std::optional<float> marker;
    bool readable = false;
};

struct KnobState
{
    float position = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float zeroPosition = 0.0f;
    float defaultPosition = 0.0f;
    bool enabled = true;
    bool hovered = false;
    bool pressed = false;
    bool focused = false;
    bool atDefault = false;
    std::optional<KnobModulation> modulation;
    float varyRange = 0.0f;
    float varyLive = 0.0f;
    std::optional<juce::Colour> arcColour;
    bool bypassed = false;
};

// The slider's "cvKnobPreviewState": 1 hovered, 2 pressed, 3 focused, 0 when absent.
int knobPreviewState (const juce::Slider& slider);

KnobState knobState (const juce::Slider& slider, float sliderPos, float startAngle, float endAngle);
} // namespace cv
