#include "sablewake/ParameterLayout.h"

namespace sablewake
{
vantor::ParameterLayout makeLayout()
{
    constexpr float linear = vantor::noCentre;
    vantor::ParameterLayout layout;

    vantor::addFloat (layout, "start", "Start", 0.0f, 100.0f, 0.0f, "%", linear);
    vantor::addFloat (layout, "end", "End", 0.0f, 100.0f, 100.0f, "%", linear);
    vantor::addFloat (layout, "rise", "Rise", 1.0f, 2000.0f, 10.0f, "ms", 100.0f);
    vantor::addFloat (layout, "fall", "Fall", 1.0f, 2000.0f, 250.0f, "ms", 150.0f);
    vantor::addFloat (layout, "sens", "Sensitivity", 0.0f, 36.0f, 12.0f, "dB", linear);
    vantor::addBool (layout, "envelope", "Envelope", true);
    vantor::addFloat (layout, "hp", "High-pass", 20.0f, 20000.0f, 20.0f, "Hz", 640.0f);
    vantor::addFloat (layout, "lp", "Low-pass", 20.0f, 20000.0f, 20000.0f, "Hz", 640.0f);

    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "texture", 1 }, "Texture Level",
        juce::NormalisableRange<float> (-60.0f, 12.0f, 0.0f, 1.0f, false), -12.0f,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction (textureLevelToText)
            .withValueFromStringFunction (textureLevelFromText)));

    vantor::addBool (layout, "mute", "Input Mute", false);
    vantor::addFloat (layout, "output", "Output", -24.0f, 12.0f, 0.0f, "dB", linear);
    vantor::addChoice (layout, "mode", "Env Mode", { "Follow", "Duck" });
    vantor::addChoice (layout, "routing", "Filter Routing", { "Series", "Parallel" });
    vantor::addFloat (layout, "width", "Width", 0.0f, 200.0f, 100.0f, "%", linear);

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
