#pragma once
// Describes a hosted plug-in instance the way a DAW lists it: identity, buses and the
// layouts they accept, latency, tail, parameters and programs. Message thread.
#include <juce_audio_processors/juce_audio_processors.h>

namespace drevane::host
{
// "key: value" lines. Asks the plug-in about bus layouts, so the instance must not be
// prepared (active) when this is called.
juce::String formatInstanceReport (juce::AudioPluginInstance& instance);
} // namespace drevane::host
