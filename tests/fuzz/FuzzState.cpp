// Fuzz target for restoring a state chunk, as a host hands one over from a project file.
// The input is the chunk itself. A restore never crashes, leaks or hangs, and whatever it
// accepted saves again as a chunk that restores.
#include "sablewake/SablewakeProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace juce
{
// JUCE's one-message dispatcher on Linux, to deliver the restore's deferred work.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// One processor for the whole run, on this thread as its message thread, so that restores
// select their sounds at once and the crackle stays cached.
sablewake::SablewakeProcessor& processor()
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

void deliverPendingMessages()
{
    for (int i = 0; i < 64 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) size);
    deliverPendingMessages();

    for (auto* parameter : p.getParameters())
        if (! std::isfinite (parameter->getValue()))
            std::abort(); // a restored value is always a number

    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    if (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()) == nullptr)
        std::abort(); // a saved chunk always reads back

    p.setStateInformation (saved.getData(), (int) saved.getSize());
    deliverPendingMessages();
    return 0;
}
