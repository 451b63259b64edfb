#pragma once
// The editor frame's static picture: backdrop, shade, frame line, header band and rule,
// title, subtitle and brand, for a window of w x h at scale s (width over design width).
// Painting on the message thread.
#include <juce_graphics/juce_graphics.h>

namespace vantor
{
void paintFrame (juce::Graphics& g, float w, float h, float s);

// The header's title and subtitle fonts at a height, and the widths of their upper-cased texts.
juce::Font frameTitleFont (float height);
juce::Font frameSubtitleFont (float height);
float frameTitleWidth (float height);
float frameSubtitleWidth (float height);
} // namespace vantor
