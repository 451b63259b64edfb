#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

// Declaring host parameters: one JUCE parameter appended to a layout per call, all with
// version hint 1. Used while building a processor, on whatever thread constructs it.
namespace vantor
{
using ParameterLayout = juce::AudioProcessorValueTreeState::ParameterLayout;

// Passed as the centre of a float parameter that has a linear range.
constexpr float noCentre = -1.0f;

// A continuous float parameter whose text carries its unit ("12.0 dB"). When
// min < centre < max the range is skewed so that centre sits at normalised 0.5;
// pass noCentre for a linear range.
void addFloat (ParameterLayout& layout, const char* id, const char* name, float min, float max,
               float defaultValue, const char* unit, float centre);

// A choice parameter with JUCE's own texts; the first choice is the default.
void addChoice (ParameterLayout& layout, const char* id, const char* name,
                const juce::StringArray& choices);

void addBool (ParameterLayout& layout, const char* id, const char* name, bool defaultValue);

// Display text of a float value with its unit: decimals follow the magnitude, "Hz" values
// of 1000 and above switch to kHz, and a value that rounds to zero never shows a sign.
juce::String valueToText (float value, const juce::String& unit);

// The range that addFloat gives a parameter.
juce::NormalisableRange<float> rangeWithCentre (float min, float max, float centre);
} // namespace vantor
