// Every way of restoring settings leaves each parameter's normalised value exactly where the
// stored settings put it, even when a host had moved a switch to an in-between value that
// already reads the same (automation curves do that): a state chunk, undo, redo, a factory
// program and a user preset.
#include "StateHelpers.h"
#include <gtest/gtest.h>

using namespace drevane::test;
using sablewake::SablewakeProcessor;

namespace
{
enum class Path { chunk, undo, redo, program, userPreset };

const char* nameOf (Path path)
{
    switch (path)
    {
        case Path::chunk: return "state chunk";
        case Path::undo: return "undo";
        case Path::redo: return "redo";
        case Path::program: return "factory program";
        case Path::userPreset: return "user preset";
    }
    return "?";
}

// The normalised value a stored plain value stands for.
float impliedValue (juce::RangedAudioParameter& parameter, float plain)
{
    const auto& range = parameter.getNormalisableRange();
    return range.convertTo0to1 (range.snapToLegalValue (plain));
}

// Every parameter's normalised value as stored settings imply it: the stored plain value,
// snapped to what the parameter can hold.
std::map<juce::String, float> impliedValues (SablewakeProcessor& p, const juce::ValueTree& stored)
{
    std::map<juce::String, float> values;
    for (auto* each : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (each))
        {
            const auto child = stored.getChildWithProperty ("id", ranged->getParameterID());
            if (child.isValid())
                values[ranged->getParameterID()] = impliedValue (*ranged, (float) child.getProperty ("value"));
        }
    return values;
}

// What a fresh instance's parameters hold.
std::map<juce::String, float> currentValues (SablewakeProcessor& p)
{
    std::map<juce::String, float> values;
    for (auto* each : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (each))
            values[ranged->getParameterID()] = ranged->getValue();
    return values;
}

// The factory program in which the switch has the wanted state, or -1.
int programWith (SablewakeProcessor& p, const char* id, bool on)
{
    auto* parameter = p.parameters().getParameter (id);
    for (int i = 0; i < p.getNumPrograms(); ++i)
    {
        float plain = parameter->convertFrom0to1 (parameter->getDefaultValue());
        for (const auto& [presetId, value] : p.presets()[(size_t) i].values)
            if (presetId == id)
                plain = value;
        if ((plain > 0.5f) == on)
            return i;
    }
    return -1;
}
} // namespace

TEST (ExactRestore, SwitchesAtAnInBetweenValueComeBackExactly)
{
    TempFolder home;
    ScopedHome scoped (home.get());

    for (const auto path : { Path::chunk, Path::undo, Path::redo, Path::program, Path::userPreset })
        for (const char* id : { "envelope", "mute" })
            for (const bool on : { true, false })
            {
                SCOPED_TRACE (juce::String (nameOf (path)) + ", " + id + (on ? " on" : " off"));
                SablewakeProcessor p;
                auto* parameter = p.parameters().getParameter (id);
                // Reads the same state as the stored one, without being its value.
                const float between = on ? 0.637f : 0.363f;
                std::map<juce::String, float> expected;

                // Settings to come back to: the switch in the wanted state, and one knob moved
                // so that every path has something else to restore too.
                SablewakeProcessor source;
                source.parameters().getParameter (id)->setValueNotifyingHost (on ? 1.0f : 0.0f);
                setPlain (source, "rise", 77.0f);

                switch (path)
                {
                    case Path::chunk:
                    {
                        const auto chunk = saveState (source);
                        expected = impliedValues (p, source.captureSnapshot());
                        parameter->setValueNotifyingHost (between);
                        loadState (p, chunk);
                        break;
                    }
                    case Path::undo:
                    {
                        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
                        setPlain (p, "rise", 77.0f);
                        expected = impliedValues (p, p.captureSnapshot());
                        p.pushUndoSnapshot();
                        setPlain (p, "rise", 300.0f);
                        parameter->setValueNotifyingHost (between);
                        p.pushUndoSnapshot();
                        p.undo();
                        break;
                    }
                    case Path::redo:
                    {
                        p.pushUndoSnapshot();
                        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
                        setPlain (p, "rise", 77.0f);
                        expected = impliedValues (p, p.captureSnapshot());
                        p.pushUndoSnapshot();
                        p.undo();
                        parameter->setValueNotifyingHost (between);
                        p.redo();
                        break;
                    }
                    case Path::program:
                    {
                        const int program = programWith (p, id, on);
                        ASSERT_GE (program, 0);
                        SablewakeProcessor fresh;
                        fresh.setCurrentProgram (program);
                        expected = currentValues (fresh);
                        // Another program first, so that the wanted one is a real change.
                        p.setCurrentProgram (program == 0 ? 1 : 0);
                        parameter->setValueNotifyingHost (between);
                        p.setCurrentProgram (program);
                        break;
                    }
                    case Path::userPreset:
                    {
                        const auto file = home.get().getChildFile ("exact.cvpreset");
                        ASSERT_TRUE (file.replaceWithText (source.captureSnapshot().createXml()->toString()));
                        expected = impliedValues (p, source.captureSnapshot());
                        parameter->setValueNotifyingHost (between);
                        ASSERT_TRUE (p.loadUserPreset (file));
                        break;
                    }
                }

                ASSERT_EQ (expected.size(), (size_t) SablewakeProcessor::numParameters);
                EXPECT_EQ (parameter->getValue(), on ? 1.0f : 0.0f);
                for (auto* each : p.getParameters())
                {
                    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (each))
                    {
                        EXPECT_EQ (ranged->getValue(), expected[ranged->getParameterID()]) << ranged->getParameterID();
                    }
                }
            }
}
