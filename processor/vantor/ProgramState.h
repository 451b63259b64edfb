#pragma once
#include "vantor/FactoryPreset.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <utility>
#include <vector>

namespace vantor
{
// The factory programs ("Init" first, then the effect's own) and which one is current with
// its preset name. The current pair is written on the message thread or a host thread and
// read by state saves on any thread, under a lock the audio thread never takes.
class ProgramState
{
public:
    // The program list with "Init" in front of `presets`.
    static std::vector<FactoryPreset> withInit (std::vector<FactoryPreset> presets);

    // Sets every parameter to the preset's value, or to its default where the preset has
    // none, each as one gesture.
    static void applyValues (const FactoryPreset& preset, const juce::Array<juce::AudioProcessorParameter*>& parameters);

    // The stored program made a valid index into a list of `numPrograms`.
    int currentIndex (int numPrograms) const;
    // The program as stored and its name, read together.
    std::pair<int, juce::String> stored() const;
    juce::String getName() const;
    void setName (const juce::String& name);
    // The program as stored (it may lie outside the program list) and its name.
    void set (int index, const juce::String& name);

private:
    mutable juce::CriticalSection lock;
    int current = 0;
    juce::String name { "Init" };
};
} // namespace vantor
