#pragma once
#include "vantor/ParameterFactory.h"
#include <array>
#include <string_view>

// The effect's fourteen host parameters. The table's order is the host's parameter order and
// the vary slot order, so it never changes once presets and projects exist; everything else
// finds a parameter by its ID.
namespace sablewake
{
struct ParameterSpec
{
    enum class Kind
    {
        continuous, // a float with its unit
        level,      // the texture level, with its "-inf dB" texts
        toggle,
        choice
    };

    const char* id;
    const char* name;
    Kind kind;
    float min = 0.0f, max = 1.0f, defaultValue = 0.0f;
    const char* unit = "";
    float centre = vantor::noCentre;
    std::array<const char*, 2> choices {};
};

inline constexpr std::array<ParameterSpec, 14> parameterTable { {
    { "start", "Start", ParameterSpec::Kind::continuous, 0.0f, 100.0f, 0.0f, "%", vantor::noCentre },
    { "end", "End", ParameterSpec::Kind::continuous, 0.0f, 100.0f, 100.0f, "%", vantor::noCentre },
    { "rise", "Rise", ParameterSpec::Kind::continuous, 1.0f, 2000.0f, 10.0f, "ms", 100.0f },
    { "fall", "Fall", ParameterSpec::Kind::continuous, 1.0f, 2000.0f, 250.0f, "ms", 150.0f },
    { "sens", "Sensitivity", ParameterSpec::Kind::continuous, 0.0f, 36.0f, 12.0f, "dB", vantor::noCentre },
    { "envelope", "Envelope", ParameterSpec::Kind::toggle, 0.0f, 1.0f, 1.0f },
    { "hp", "High-pass", ParameterSpec::Kind::continuous, 20.0f, 20000.0f, 20.0f, "Hz", 640.0f },
    { "lp", "Low-pass", ParameterSpec::Kind::continuous, 20.0f, 20000.0f, 20000.0f, "Hz", 640.0f },
    { "texture", "Texture Level", ParameterSpec::Kind::level, -60.0f, 12.0f, -12.0f, "dB" },
    { "mute", "Input Mute", ParameterSpec::Kind::toggle, 0.0f, 1.0f, 0.0f },
    { "output", "Output", ParameterSpec::Kind::continuous, -24.0f, 12.0f, 0.0f, "dB", vantor::noCentre },
    { "mode", "Env Mode", ParameterSpec::Kind::choice, 0.0f, 1.0f, 0.0f, "", vantor::noCentre, { "Follow", "Duck" } },
    { "routing", "Filter Routing", ParameterSpec::Kind::choice, 0.0f, 1.0f, 0.0f, "", vantor::noCentre, { "Series", "Parallel" } },
    { "width", "Width", ParameterSpec::Kind::continuous, 0.0f, 200.0f, 100.0f, "%", vantor::noCentre },
} };

inline constexpr int numParameters = (int) parameterTable.size();

// The host index of a parameter ID, -1 for an unknown one.
constexpr int parameterIndex (std::string_view id) noexcept
{
    for (size_t i = 0; i < parameterTable.size(); ++i)
        if (id == parameterTable[i].id)
            return (int) i;
    return -1;
}

// The host parameters, in the table's order.
vantor::ParameterLayout makeLayout();

// "Texture Level" texts: -59.99 dB and below is silence and reads "-inf dB".
juce::String textureLevelToText (float value, int maxLength);
float textureLevelFromText (const juce::String& text);
} // namespace sablewake
