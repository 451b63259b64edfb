#pragma once
// What the fuzz targets that drive a whole processor share: one processor for the whole run,
// with this thread as its message thread, and the delivery of what a call posted to it.
#include "MessageDispatch.h"
#include "sablewake/SablewakeProcessor.h"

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
} // namespace drevane::fuzz
