#include "PluginHost.h"

namespace drevane::host
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& bundlePath,
                                                       double sampleRate, int blockSize,
                                                       juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundlePath);
    if (found.isEmpty())
    {
        error = "no plug-in found in " + bundlePath;
        return {};
    }
    return format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
}
} // namespace drevane::host
