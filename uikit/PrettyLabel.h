#pragma once
// Turns labels written all in capitals into title case for display ("HP FILTER" -> "HP Filter").
// Pure function, any thread.
#include <juce_core/juce_core.h>

namespace cv
{
juce::String prettyLabel (const juce::String& label);
} // namespace cv
