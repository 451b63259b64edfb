#pragma once
// What the fuzz targets that drive a whole processor share: one processor for the whole run,
// with this thread as its message thread, the delivery of what a call posted to it, and the
// checks of what the processor holds afterwards.
#include "MessageDispatch.h"
#include "sablewake/SablewakeProcessor.h"

#include <cmath>
#include <cstdlib>

namespace drevane::fuzz
{
// Made at the first call and kept for the run, so that what a restore or a load posts (the
// sound's selection, undo snapshots) runs at once and the crackle stays cached.
inline sablewake::SablewakeProcessor& processor()
{
    struct Setup
    {
        Setup() { juce::MessageManager::getInstance(); }
        ~Setup() { juce::MessageManager::deleteInstance(); }
    };
    static Setup setup;
    static sablewake::SablewakeProcessor instance;
    return instance;
}

// Delivers what is queued, and what that queues, up to a bound that no call's follow-up reaches.
inline void deliverPendingMessages()
{
    for (int i = 0; i < 64 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Aborts unless every value is a number and the state saves as a chunk that reads back; gives
// that chunk.
inline juce::MemoryBlock checkedState()
{
    auto& p = processor();
    for (auto* parameter : p.getParameters())
        if (! std::isfinite (parameter->getValue()))
            std::abort(); // a value is always a number

    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    if (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()) == nullptr)
        std::abort(); // a saved chunk always reads back
    return saved;
}
} // namespace drevane::fuzz
