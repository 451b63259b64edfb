#pragma once
// Small helpers for the state, undo, program, preset and randomiser tests.
#include "ChangeCounter.h"
#include "sablewake/SablewakeProcessor.h"
#include "TestSupport.h"

namespace drevane::test
{
inline void setPlain (vantor::BaseProcessor& p, const char* id, float plain)
{
    auto* parameter = p.parameters().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

inline float plainOf (vantor::BaseProcessor& p, const char* id)
{
    return p.parameters().getRawParameterValue (id)->load();
}

inline juce::MemoryBlock saveState (vantor::BaseProcessor& p)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    return chunk;
}

inline void loadState (vantor::BaseProcessor& p, const juce::MemoryBlock& chunk)
{
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

// The chunk's XML text (between the header and the closing zero byte).
inline juce::String chunkText (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

// A chunk framed as the processor writes it, around any XML text.
inline juce::MemoryBlock chunkOf (const juce::String& xmlText)
{
    auto xml = juce::parseXML (xmlText);
    jassert (xml != nullptr);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
    return chunk;
}

// Runs the message loop until a restore's deferred history reset has happened.
inline bool waitForHistory (vantor::BaseProcessor& p, int size = 1)
{
    return pumpUntil ([&] { return p.getUndoHistorySize() == size; }, 5000);
}

} // namespace drevane::test
