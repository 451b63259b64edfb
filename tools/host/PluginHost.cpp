/*
 * Opens a plug-in through JUCE's VST3 format and looks up its parameters the way host automation
 * addresses them. loadPlugin scans the path and creates the first plug-in found. findParameter
 * tries keys in a fixed order: the hash of a string ID, then a decimal VST3 ID, then a name.
 * setParameterFromText builds on that lookup and lets the plug-in convert text to a value.
 */
#include "PluginHost.h"
#include "ModuleInspector.h"

namespace drevane::host
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& bundlePath,
                                                       double sampleRate, int blockSize,
                                                       juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
#if JUCE_WINDOWS
    // JUCE's hosting on Windows opens the DLL itself, not the bundle folder around it.
    const juce::File bundle (bundlePath);
    // A bundle folder is mapped to its inner binary through moduleBinaryOf; any other path is
    // passed on unchanged.
    format.findAllTypesForFile (found, bundle.isDirectory() ? moduleBinaryOf (bundle).getFullPathName() : bundlePath);
#else
    format.findAllTypesForFile (found, bundlePath);
#endif
    if (found.isEmpty())
    {
        error = "no plug-in found in " + bundlePath;
        return {};
    }
    // Only the first description is used, even when the module offers several classes.
    return format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
}

juce::uint32 vst3ParameterId (const juce::String& stringId)
{
    juce::uint32 hash = 0;
    // Multiplies by 31 and adds each character; for "ab" that is 97, then 97*31+98 = 3105.
    for (auto p = stringId.getCharPointer(); ! p.isEmpty(); ++p)
        hash = hash * 31 + (juce::uint32) *p;
    // Masking clears the top bit, so every hashed ID is below 0x80000000.
    return hash & 0x7fffffff;
}

juce::uint32 vst3ParameterId (const juce::AudioProcessorParameter& parameter)
{
    if (auto* hosted = dynamic_cast<const juce::AudioPluginInstance::HostedParameter*> (&parameter))
        return (juce::uint32) hosted->getParameterID().getLargeIntValue();
    // The fallback has its top bit set, which no hashed ID has, so a parameter that is not hosted
    // never matches in the first lookup.
    return 0xffffffffu;
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& instance, const juce::String& key)
{
    const auto& parameters = instance.getParameters();
    const auto hashed = vst3ParameterId (key);
    for (auto* p : parameters)
        if (vst3ParameterId (*p) == hashed)
            return p;
    // The decimal match runs only when the key is all digits, so a numeric name is still tried as
    // a VST3 ID first.
    if (key.isNotEmpty() && key.containsOnly ("0123456789"))
        for (auto* p : parameters)
            if (juce::String (vst3ParameterId (*p)) == key)
                return p;
    for (auto* p : parameters)
        if (p->getName (1024).equalsIgnoreCase (key))
            return p;
    return nullptr;
}

bool setParameterFromText (juce::AudioProcessor& instance, const juce::String& key,
                           const juce::String& valueText)
{
    auto* parameter = findParameter (instance, key);
    if (parameter == nullptr)
        return false;
    // The value is clamped into the normalised 0 to 1 range before it is set and the host is
    // notified.
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, parameter->getValueForText (valueText)));
    return true;
}
} // namespace drevane::host
