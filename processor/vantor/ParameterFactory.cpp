#include "vantor/ParameterFactory.h"
#include <cmath>

namespace vantor
{
juce::NormalisableRange<float> rangeWithCentre (float min, float max, float centre)
{
    juce::NormalisableRange<float> range (min, max, 0.0f, 1.0f, false);

    // -1 asks for a linear range even where -1 lies inside it (the output gain's -24..12).
    if (centre != noCentre && min < centre && centre < max)
        range.skew = std::log (0.5f) / std::log ((centre - min) / (max - min));

    return range;
}

void addFloat (ParameterLayout& layout, const char* id, const char* name, float min, float max,
               float defaultValue, const char* unit, float centre)
{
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
    if (unit == "Hz" && std::abs (value) >= 1000.0f)
        return juce::String (value / 1000.0f, 2) + " kHz";

    if (std::abs (value) < 0.005f)
        value = 0.0f;

    const auto magnitude = std::abs (value);
    const int decimals = magnitude < 10.0f ? 2 : (magnitude < 100.0f ? 1 : 0);
    const auto number = juce::String (value, decimals);

    return unit.isEmpty() ? number : number + " " + unit;
}
} // namespace vantor
