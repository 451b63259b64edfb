#pragma once
// The effect's layout: what its editor hands the layout solver, and the labels its controls
// show in place of their parameters' names. The editor, the layout tests, the gallery and the
// benchmarks all take the layout from here. Message thread (it reads the sound categories).
#include "layout/Description.h"
#include <map>

namespace sablewake
{
class SablewakeProcessor;

// The source strip on top, the follower's band, then the texture, filter and output sections
// side by side. "start" and "end" have no cell: the texture display's handles edit them.
cv::layout::Description makeLayoutDescription (SablewakeProcessor& processor);

// Parameter ID to the label its control shows instead of the parameter's name.
std::map<juce::String, juce::String> labelOverrides();
} // namespace sablewake
