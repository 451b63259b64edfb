/*
 * Builds the factory program list, applies a program's values to the processor's parameters, and
 * keeps the current program index and name under one lock so that stored() reads a matching pair.
 * withInit and applyValues are static and touch no stored state.
 */
#include "vantor/ProgramState.h"
#include "vantor/Snapshots.h"

namespace vantor
{
std::vector<FactoryPreset> ProgramState::withInit (std::vector<FactoryPreset> presets)
{
    std::vector<FactoryPreset> all;
    all.reserve (presets.size() + 1);
    // Init carries no values, so applying it returns every parameter to its default.
    all.push_back ({ "Init", {} });

    for (auto& preset : presets)
        all.push_back (std::move (preset));

    return all;
}

void ProgramState::applyValues (const FactoryPreset& preset, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        auto value = ranged->getDefaultValue();
        const auto& range = ranged->getNormalisableRange();

        // When an ID appears more than once, the last match wins; the plain value is snapped to a
        // legal value of the range before it is normalised.
        for (const auto& [id, plain] : preset.values)
            if (id == ranged->getParameterID())
                value = range.convertTo0to1 (range.snapToLegalValue (plain));

        snapshots::setWithGesture (*ranged, value);
    }
}

int ProgramState::currentIndex (int numPrograms) const
{
    const juce::ScopedLock scoped (lock);
    // jlimit pulls a stored index back inside the list: 5 with 3 programs gives 2, and -1 gives 0.
    return juce::jlimit (0, numPrograms - 1, current);
}

std::pair<int, juce::String> ProgramState::stored() const
{
    const juce::ScopedLock scoped (lock);
    return { current, name };
}

juce::String ProgramState::getName() const
{
    const juce::ScopedLock scoped (lock);
    return name;
}

void ProgramState::setName (const juce::String& newName)
{
    const juce::ScopedLock scoped (lock);
    name = newName;
}

void ProgramState::set (int index, const juce::String& newName)
{
    const juce::ScopedLock scoped (lock);
    current = index;
    name = newName;
}
} // namespace vantor
