#pragma once
// Helpers for the sound selection and import tests: a gate that holds the module's loader
// thread, waiting until every queued load has come back, and the odd files a drop may name
// (with the WAV writer they all use).
#include "sablewake/SoundLoader.h"
#include "sablewake/SoundRef.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <juce_events/juce_events.h>
#include <gtest/gtest.h>
#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif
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

// A file of the user's as the effect names it, under "User".
inline sablewake::SoundRef fileRef (const juce::File& file)
{
    return { "User", file.getFullPathName() };
}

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

// The names in a folder (files and folders), in natural order.
inline juce::StringArray childNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (f.getFileName());
    names.sortNatural();
    return names;
}

// A FIFO at `file`, its folder made first: a path that is there but names no regular file.
// Windows has none, so there only the folder is made: device names such as nul.wav are the
// paths that name no regular file there, in every folder.
inline void makeFifo (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
#if ! JUCE_WINDOWS
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0) << file.getFullPathName();
#endif
}

#if ! JUCE_WINDOWS
// A symbolic link at `link` to `target`, its folder made first (JUCE 7.0.5 makes symbolic
// links on Windows only when built with MSVC).
inline void makeLink (const juce::File& link, const juce::File& target)
{
    link.getParentDirectory().createDirectory();
    ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
}
#endif
} // namespace drevane::test
