#pragma once
#include "vantor/ParameterFactory.h"

// The effect's fourteen host parameters. Their order is the host's parameter order and the
// vary slot order, so it never changes once presets and projects exist.
namespace sablewake
{
vantor::ParameterLayout makeLayout();

// "Texture Level" texts: -59.99 dB and below is silence and reads "-inf dB".
juce::String textureLevelToText (float value, int maxLength);
float textureLevelFromText (const juce::String& text);
} // namespace sablewake
