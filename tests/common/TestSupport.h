#pragma once
// Small helpers shared by the test programs.
#include <juce_core/juce_core.h>
#include <functional>

namespace drevane::test
{
// Runs the message loop of this (the message) thread for about the given time.
void pumpMessages (int milliseconds);

// Runs the message loop until the condition holds or the time is up; returns the condition.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

// True for a Windows program that runs under Wine (which tells through ntdll's
// wine_get_version), for the few places where Wine behaves otherwise than Windows.
bool runningUnderWine();

// A fresh empty folder under the system's temporary folder, removed on destruction.
// Each instance has its own name, so parallel tests never share one.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const juce::File& get() const noexcept { return folder; }

private:
    juce::File folder;
};

// Points HOME (and the XDG folders) at a folder for the lifetime of the object. On Windows
// the shell's Documents and Music folders move instead, to HOME\Documents (made here, as the
// shell reports only folders that exist) and HOME\Music; an empty home leaves the shell
// with neither.
class ScopedHome
{
public:
    explicit ScopedHome (const juce::File& home);
    ~ScopedHome();

private:
    juce::String previousHome;
    juce::StringArray previousFolders;
};
} // namespace drevane::test
