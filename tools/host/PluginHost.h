#pragma once
// Loads the plug-in bundle by path the way a DAW does, through JUCE's VST3 hosting, and
// finds its parameters the way a host's automation does. Message thread.
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

namespace drevane::host
{
// Creates an instance of the first plug-in in the bundle; null with the error text set.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& bundlePath,
                                                       double sampleRate, int blockSize,
                                                       juce::String& error);

// The VST3 parameter ID that JUCE's plug-in client gives a string parameter ID.
juce::uint32 vst3ParameterId (const juce::String& stringId);

// The hosted parameter's VST3 ID (what the host automates by).
juce::uint32 vst3ParameterId (const juce::AudioProcessorParameter& parameter);

// A hosted parameter by its string ID (through the VST3 ID it hashes to), its decimal VST3
// ID or its name (case-insensitive), in that order; null when none matches.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& instance, const juce::String& key);

// Sets a parameter from a value in its own units ("-60", "250", "Duck", "off"), read by the
// plug-in's own text-to-value conversion. False when the key names no parameter.
bool setParameterFromText (juce::AudioProcessor& instance, const juce::String& key,
                           const juce::String& valueText);
} // namespace drevane::host
