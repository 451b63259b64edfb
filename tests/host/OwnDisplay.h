#pragma once
// Driving the editor in the host program as a musician does, with real X mouse clicks and key
// presses (xdotool, through XTest), on an X display of the test's own.
#include <juce_core/juce_core.h>

namespace drevane::test
{
// True when the program is on the PATH.
bool onPath (const char* program);

// Waits up to this long for the file to exist; true when it does.
bool waitForFile (const juce::File& file, int milliseconds);

// An X display of the test's own (xvfb-run picks a free one and removes it again), so that a
// window manager on it meets no other test's windows. Programs run on it through `env`, with
// the given folder as their home.
class OwnDisplay
{
public:
    explicit OwnDisplay (const juce::File& folder);
    ~OwnDisplay();

    bool ok() const { return ! environment.isEmpty(); }

    // The command with this display (and the folder as home) in its environment.
    juce::StringArray on (const juce::StringArray& command) const;

    // Runs a command to its end; true when it succeeded.
    bool run (const juce::StringArray& command) const;

private:
    juce::File stop;
    juce::ChildProcess server;
    juce::StringArray environment;
};

// The bundle's editor opened by the host program on the display and held open for the test to
// drive (`drevane-host editor --hold`, see the README): its first picture goes to `png`, and
// `folder` is the folder the two hand over in. Asked to close when it goes, if not before.
class HeldEditor
{
public:
    HeldEditor (const OwnDisplay& display, const juce::File& folder, const juce::File& png);
    ~HeldEditor();

    // Waits for the editor to come up; false (see output()) when it does not within a minute.
    bool ready();
    // The host window's X window ID, once ready.
    const juce::String& window() const { return windowId; }
    const juce::File& folder() const { return hold; }
    juce::String output() { return host.readAllProcessOutput(); }

    // Asks the host program to close the editor and waits; true when it ended well, its saved
    // state then in folder()/state.
    bool close();

private:
    juce::File hold;
    juce::ChildProcess host;
    juce::String windowId;
};
} // namespace drevane::test
