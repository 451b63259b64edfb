#pragma once
#include "vantor/FactoryPreset.h"
#include <vector>

namespace sablewake
{
// The eight factory programs that follow "Init", as plain parameter values.
std::vector<vantor::FactoryPreset> factoryPresets();

// The generated sound (without "gen:") that program `index` selects; the index is
// clamped to the nine programs first.
juce::String programSoundId (int index);
} // namespace sablewake
