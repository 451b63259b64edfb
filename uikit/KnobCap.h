#pragma once
// The raised cap in the middle of every knob: the knob-body picture at the exact pixel size,
// with procedural rims, a shaded crescent, a specular edge and a face sheen over it, kept in
// the module's layer cache per knob unit and pixel phase. Message thread only.
#include "KnobBody.h"

namespace cv
{
// The cap without its hover glow, painted straight into the context. drawKnobBody draws it once
// per knob unit and pixel phase into the layer cache and blits it.
void paintKnobCap (juce::Graphics& g, juce::Point<float> centre, float u);

// The whole cap around centre, in knob units u (a sixtieth of the knob's box).
void drawKnobBody (juce::Graphics& g, juce::Point<float> centre, float u, bool hoverGlow);
} // namespace cv
