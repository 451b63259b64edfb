#pragma once
// Helpers for the sound selection tests: a gate that holds the module's loader thread, and
// waiting until every queued load has come back (with the WAV writer they all use).
#include "sablewake/SoundLoader.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <memory>

namespace drevane::test
{
// Holds every loader job at its start until opened (or destroyed); counts the jobs that
// started and remembers the thread name they ran on. The loader runs while a gate exists.
class LoaderGate
{
public:
    LoaderGate()
    {
        loader->setJobStartHook ([this]
        {
            if (auto* thread = juce::Thread::getCurrentThread())
                threadName = thread->getThreadName();
            ++started;
            gate.wait (-1);
        });
    }

    ~LoaderGate()
    {
        open();
        loader->setJobStartHook (nullptr);
        // A job that took the hook before it was removed may still be inside it: wait
        // until the loader has passed every job queued so far.
        auto passed = std::make_shared<juce::WaitableEvent> (true);
        loader->queue ([passed] { passed->signal(); });
        passed->wait (-1);
    }

    void open() { gate.signal(); }

    std::atomic<int> started { 0 };
    juce::String threadName; // written by the loader before `started` moves

private:
    // Keeps the module's loader running while the gate exists.
    juce::SharedResourcePointer<sablewake::SoundLoader> loader;
    juce::WaitableEvent gate { true };
};

// Waits until the loader has run every job queued so far and their results have been
// delivered on this (the message) thread.
inline bool waitForLoader (int timeoutMilliseconds = 10000)
{
    auto done = std::make_shared<std::atomic<bool>> (false);
    juce::SharedResourcePointer<sablewake::SoundLoader> loader;
    loader->queue ([done] {
        juce::MessageManager::callAsync ([done] { done->store (true); });
    });
    return pumpUntil ([&] { return done->load(); }, timeoutMilliseconds);
}
} // namespace drevane::test
