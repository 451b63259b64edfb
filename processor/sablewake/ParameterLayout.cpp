#include "sablewake/ParameterLayout.h"

namespace sablewake
{
vantor::ParameterLayout makeLayout()
{
    vantor::ParameterLayout layout;

    for (const auto& spec : parameterTable)
    {
        switch (spec.kind)
        {
            case ParameterSpec::Kind::continuous:
                vantor::addFloat (layout, spec.id, spec.name, spec.min, spec.max, spec.defaultValue, spec.unit, spec.centre);
                break;

            case ParameterSpec::Kind::level:
                layout.add (std::make_unique<juce::AudioParameterFloat> (
                    juce::ParameterID { spec.id, 1 }, spec.name,
                    juce::NormalisableRange<float> (spec.min, spec.max, 0.0f, 1.0f, false), spec.defaultValue,
                    juce::AudioParameterFloatAttributes()
                        .withStringFromValueFunction (textureLevelToText)
                        .withValueFromStringFunction (textureLevelFromText)));
                break;

            case ParameterSpec::Kind::toggle:
                vantor::addBool (layout, spec.id, spec.name, spec.defaultValue > 0.5f);
                break;

            case ParameterSpec::Kind::choice:
                vantor::addChoice (layout, spec.id, spec.name, { spec.choices[0], spec.choices[1] });
                break;
        }
    }

    return layout;
}

juce::String textureLevelToText (float value, int)
{
    if (value <= -59.99f)
        return "-inf dB";

    return vantor::valueToText (value, "dB");
}

float textureLevelFromText (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.startsWithIgnoreCase ("-inf"))
        return -60.0f;

    return trimmed.getFloatValue();
}
} // namespace sablewake
