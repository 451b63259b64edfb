/*
 * Loads the built bundle for tests and sets its parameters only when the plug-in has them. It
 * builds seeded stereo test material and takes apart the host's saved state: the outer XML, the
 * base64 component bytes under "IComponent", and the plug-in's framed XML chunk at the start of
 * those bytes. HostState::of or fromSaved must fill `host` before toBytes, setChunk or restoreInto
 * are called.
 */
#include "HostTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace drevane::test
{
std::unique_ptr<juce::AudioPluginInstance> loadBundle (double sampleRate, int blockSize)
{
    juce::String error;
    auto plugin = drevane::host::loadPlugin (DREVANE_BUNDLE_PATH, sampleRate, blockSize, error);
    if (plugin == nullptr)
        ADD_FAILURE() << "cannot load " << DREVANE_BUNDLE_PATH << ": " << error;
    return plugin;
}

// Looking the parameter up first keeps a missing ID from counting as a failed set, so callers can
// run against builds that lack it.
bool setIfPresent (juce::AudioProcessor& instance, const char* stringId, const char* valueText)
{
    if (drevane::host::findParameter (instance, stringId) == nullptr)
        return false;
    return drevane::host::setParameterFromText (instance, stringId, valueText);
}

void silenceTexture (juce::AudioProcessor& instance)
{
    setIfPresent (instance, "envelope", "off");
    setIfPresent (instance, "texture", "-60");
}

juce::AudioBuffer<float> normalFloatSignal (int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    // A fixed seed gives the same material on every run.
    juce::Random random (1234);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const float magnitude = 0.05f + 0.85f * random.nextFloat();
            // The sign follows a slow sine, so it flips in runs of about 314 samples, and the two
            // channels are offset by one radian.
            const bool negative = std::sin (0.01 * i + c) < 0.0;
            audio.setSample (c, i, negative ? -magnitude : magnitude);
        }
    return audio;
}

HostState HostState::of (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    return fromSaved (saved);
}

HostState HostState::fromSaved (const juce::MemoryBlock& saved)
{
    HostState s;
    s.host = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    // Without an "IComponent" child the component stays empty, so chunkSize later gives 0.
    if (s.host != nullptr && s.host->getChildByName ("IComponent") != nullptr)
        s.component.fromBase64Encoding (s.host->getChildByName ("IComponent")->getAllSubText());
    return s;
}

juce::MemoryBlock HostState::toBytes() const
{
    juce::XmlElement wrapped (*host);
    auto* element = wrapped.getChildByName ("IComponent");
    // The old base64 text is dropped before the new text goes in, so the element holds only the
    // current bytes.
    element->deleteAllChildElements();
    element->addTextElement (component.toBase64Encoding());
    juce::MemoryBlock saved;
    juce::AudioProcessor::copyXmlToBinary (wrapped, saved);
    return saved;
}

size_t HostState::chunkSize() const
{
    if (component.getSize() < 9)
        return 0;
    // Eight header bytes with the text length stored little-endian at offset 4, then the text and
    // one more byte. A length of 100 gives 109, and any size past the component's end counts as no
    // chunk.
    const auto size = 9 + (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
    return size <= component.getSize() ? size : 0;
}

std::unique_ptr<juce::XmlElement> HostState::chunk() const
{
    const auto size = chunkSize();
    return size > 0 ? juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) size) : nullptr;
}

void HostState::setChunk (const juce::XmlElement& xml)
{
    juce::MemoryBlock rebuilt;
    juce::AudioProcessor::copyXmlToBinary (xml, rebuilt);
    const auto size = chunkSize();
    // The bytes after the old chunk are kept; when no chunk was found, all of the old component
    // follows the new one.
    rebuilt.append (static_cast<const char*> (component.getData()) + size, component.getSize() - size);
    component = rebuilt;
}

void HostState::restoreInto (juce::AudioPluginInstance& plugin) const
{
    const auto saved = toBytes();
    plugin.setStateInformation (saved.getData(), (int) saved.getSize());
}

// The previous logger is saved so the destructor can put it back; instances must be destroyed in
// the reverse order of their creation.
HostRestartAssertionAllowed::HostRestartAssertionAllowed() : previous (juce::Logger::getCurrentLogger())
{
    juce::Logger::setCurrentLogger (this);
}

HostRestartAssertionAllowed::~HostRestartAssertionAllowed()
{
    juce::Logger::setCurrentLogger (previous);
}

void HostRestartAssertionAllowed::logMessage (const juce::String& message)
{
    // Only this one location is dropped; every other message still reaches the previous logger, if
    // there was one.
    if (message.contains ("juce_VST3PluginFormat.cpp:3635")) // VST3HostContext::restartComponent
        return;
    if (previous != nullptr)
        previous->writeToLog (message);
}
} // namespace drevane::test
