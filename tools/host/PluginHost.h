#pragma once
// Loads the plug-in bundle by path the way a DAW does, through JUCE's VST3 hosting.
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

namespace drevane::host
{
// Creates an instance of the first plug-in in the bundle; null with the error text set.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& bundlePath,
                                                       double sampleRate, int blockSize,
                                                       juce::String& error);
} // namespace drevane::host
