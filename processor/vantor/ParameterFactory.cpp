/*
 * Builds host parameters and their display texts. Each add function appends one JUCE parameter
 * with ID version 1. Float parameters take their range from rangeWithCentre and their text from
 * valueToText, with their unit captured.
 */
#include "vantor/ParameterFactory.h"
#include <cmath>

namespace vantor
{
juce::NormalisableRange<float> rangeWithCentre (float min, float max, float centre)
{
    // JUCE maps a plain value v to pow((v - min) / (max - min), skew), so the skew set below puts
    // centre at 0.5: for 20..20000 with centre 1000, (980 / 19980) is about 0.049, the skew comes
    // to about 0.23, and 0.049 to the power 0.23 is 0.5.
    juce::NormalisableRange<float> range (min, max, 0.0f, 1.0f, false);

    // -1 asks for a linear range even where -1 lies inside it (the output gain's -24..12).
    if (centre != noCentre && min < centre && centre < max)
        range.skew = std::log (0.5f) / std::log ((centre - min) / (max - min));

    return range;
}

void addFloat (ParameterLayout& layout, const char* id, const char* name, float min, float max,
               float defaultValue, const char* unit, float centre)
{
    // The unit is copied into a juce::String so that the lambda owns its text and does not hold
    // the caller's char pointer.
    const juce::String unitText (unit);

    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction ([unitText] (float value, int)
                                                        { return valueToText (value, unitText); })
                          .withValueFromStringFunction ([] (const juce::String& text)
                                                        { return text.getFloatValue(); });

    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name,
                                                             rangeWithCentre (min, max, centre),
                                                             defaultValue, attributes));
}

void addChoice (ParameterLayout& layout, const char* id, const char* name,
                const juce::StringArray& choices)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name,
                                                              choices, 0));
}

void addBool (ParameterLayout& layout, const char* id, const char* name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name,
                                                            defaultValue));
}

juce::String valueToText (float value, const juce::String& unit)
{
    // The kHz branch always shows two decimals and also catches negative values: 1500 shows "1.50
    // kHz" and -2000 shows "-2.00 kHz".
    if (unit == "Hz" && std::abs (value) >= 1000.0f)
        return juce::String (value / 1000.0f, 2) + " kHz";

    const auto magnitude = std::abs (value);
    // Decimals shrink as the magnitude grows: 3.14159 shows "3.14", 42.5 shows "42.5" and 250
    // shows "250".
    const int decimals = magnitude < 10.0f ? 2 : (magnitude < 100.0f ? 1 : 0);
    auto number = juce::String (value, decimals);

    // Whatever rounds to zero at these decimals shows as zero, never as "-0.00": a bound on
    // the value alone misses -0.005f, which is not below 0.005f yet rounds to -0.00.
    if (number.startsWithChar ('-') && number.substring (1).containsOnly ("0."))
        number = juce::String (0.0f, decimals);

    // An empty unit gives the bare number, with no trailing space.
    return unit.isEmpty() ? number : number + " " + unit;
}
} // namespace vantor
