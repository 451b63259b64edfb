#pragma once
#include <juce_core/juce_core.h>
#include <utility>
#include <vector>

namespace vantor
{
// A factory program: a name and plain (denormalised) values by parameter ID. Parameters it
// does not list take their defaults.
struct FactoryPreset
{
    juce::String name;
    std::vector<std::pair<juce::String, float>> values;
};
} // namespace vantor
