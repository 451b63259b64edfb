#pragma once
// Helpers shared by the host tests: the built bundle loaded through JUCE's VST3 hosting,
// parameters set when the plug-in has them, and test material.
#include "PluginHost.h"
#include <memory>

namespace drevane::test
{
// The bundle under test, loaded as a DAW loads it; null (with a test failure) when it fails.
std::unique_ptr<juce::AudioPluginInstance> loadBundle (double sampleRate = 48000.0, int blockSize = 512);

// Sets a parameter from its own units when the plug-in has it; true when it was set.
bool setIfPresent (juce::AudioProcessor& instance, const char* stringId, const char* valueText);

// The sound reduced to the dry input: the envelope off and the texture silent.
void silenceTexture (juce::AudioProcessor& instance);

// Stereo material made only of normal floats well away from zero (every |x| in 0.05..0.9),
// so that flushing subnormals to zero cannot change it.
juce::AudioBuffer<float> normalFloatSignal (int numSamples);

// The host's saved state of an instance: the plug-in's own chunk (as XML) inside the
// component state, the bytes that follow it, and the rest of the host's wrapping.
struct HostState
{
    std::unique_ptr<juce::XmlElement> host;
    juce::MemoryBlock component; // the chunk, then the wrapper's private block

    static HostState of (juce::AudioPluginInstance& plugin);
    // The same from what the host saved (getStateInformation's bytes), and back.
    static HostState fromSaved (const juce::MemoryBlock& saved);
    juce::MemoryBlock toBytes() const;
    size_t chunkSize() const;
    std::unique_ptr<juce::XmlElement> chunk() const;
    void setChunk (const juce::XmlElement& xml);
    void restoreInto (juce::AudioPluginInstance& plugin) const;
};

// The plug-in runs its own message thread in this process, and after a program change it
// asks the host to refresh its parameters from there. JUCE's hosting asserts that such a
// request comes on the host's own message thread; real hosts take it on any thread. While
// this is alive, that one host-side assertion is let through and every other still fails.
class HostRestartAssertionAllowed final : public juce::Logger
{
public:
    HostRestartAssertionAllowed();
    ~HostRestartAssertionAllowed() override;

private:
    void logMessage (const juce::String& message) override;
    juce::Logger* previous;
};
} // namespace drevane::test
