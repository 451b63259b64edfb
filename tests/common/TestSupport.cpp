#include "TestSupport.h"
#include <juce_events/juce_events.h>
#include <cstdlib>

namespace juce
{
// JUCE's own one-message dispatcher on Linux (juce_events); lets a test pump the loop
// without building JUCE with modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace drevane::test
{
void pumpMessages (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;
    for (;;)
    {
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
}

TempFolder::TempFolder()
{
    folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                 .getNonexistentChildFile ("drevane-test-" + juce::String (juce::Random::getSystemRandom().nextInt64()), {}, false);
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}

ScopedHome::ScopedHome (const juce::File& home)
{
    if (const char* h = std::getenv ("HOME"))
        previousHome = h;
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_DOCUMENTS_DIR");
    unsetenv ("XDG_MUSIC_DIR");
    unsetenv ("XDG_CONFIG_HOME");
}

ScopedHome::~ScopedHome()
{
    if (previousHome.isNotEmpty())
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");
}
} // namespace drevane::test
