/*
 * Runs helper programs on a private X server for the host tests. OwnDisplay starts xvfb-run with a
 * shell script that writes its DISPLAY and XAUTHORITY into folder/display and then waits for
 * folder/stop. Those two words become an `env` prefix that on() puts in front of any command.
 * HeldEditor launches the host program under that prefix and talks to it through files in its hold
 * folder: it waits for "ready" to get the window ID and creates "close" to end it. The order is to
 * build the display, check ok(), build the editor, call ready() before window(), and call close()
 * before reading folder()/state.
 */
#include "OwnDisplay.h"

namespace drevane::test
{
// Asks `which`. The program counts as present only if `which` starts, ends within five seconds and
// exits with 0, so a hung lookup reads as missing.
bool onPath (const char* program)
{
    juce::ChildProcess which;
    return which.start (juce::StringArray { "which", program }, 0) && which.waitForProcessToFinish (5000)
           && which.getExitCode() == 0;
}

// Polls every 20 ms against the high-resolution millisecond counter. The final exists() check
// means a file that lands right at the deadline still counts; zero or a negative wait makes a
// single check.
bool waitForFile (const juce::File& file, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (! file.exists() && juce::Time::getMillisecondCounterHiRes() < end)
        juce::Thread::sleep (20);
    return file.exists();
}

// `stop` is set in the initialiser list because the script built below embeds its path.
OwnDisplay::OwnDisplay (const juce::File& folder) : stop (folder.getChildFile ("stop"))
{
    const auto where = folder.getChildFile ("display");
    // The script writes the display name and auth file on one line, then loops up to 3000 times at
    // 0.1 s, about five minutes, breaking early once the stop file exists. The virtual display
    // lives as long as this shell does.
    const auto script = "echo \"$DISPLAY $XAUTHORITY\" > '" + where.getFullPathName() + "'; for i in $(seq 3000); do "
                        "[ -e '" + stop.getFullPathName() + "' ] && break; sleep 0.1; done";
    // "-a" lets xvfb-run pick a free server number. The constructor waits up to 20 seconds for the
    // display file, and if it never appears, `environment` stays empty and ok() is false.
    if (server.start (juce::StringArray { "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "sh", "-c", script }, 0)
        && waitForFile (where, 20000))
    {
        juce::Thread::sleep (100); // the line is written in one go; let it land
        const auto words = juce::StringArray::fromTokens (where.loadFileAsString().trim(), " ", "");
        // Only exactly two words are accepted. If XAUTHORITY were empty, the trimmed line would
        // hold one word and ok() would stay false; ":99 /some/auth" gives two.
        if (words.size() == 2)
            environment = { "env", "DISPLAY=" + words[0], "XAUTHORITY=" + words[1], "HOME=" + folder.getFullPathName() };
    }
}

// Creating the stop file ends the script's loop within about 0.1 s, so xvfb-run can exit and tear
// the display down. The destructor waits up to ten seconds for that.
OwnDisplay::~OwnDisplay()
{
    stop.create();
    server.waitForProcessToFinish (10000);
}

// The result is the `env` prefix (display, auth file, HOME) followed by the command's own words,
// so it can be passed straight to ChildProcess::start.
juce::StringArray OwnDisplay::on (const juce::StringArray& command) const
{
    auto full = environment;
    full.addArray (command);
    return full;
}

// Each command has 20 seconds. One that is still running then, or that exits non-zero, counts as a
// failure.
bool OwnDisplay::run (const juce::StringArray& command) const
{
    juce::ChildProcess p;
    return p.start (on (command), 0) && p.waitForProcessToFinish (20000) && p.getExitCode() == 0;
}

// The host program is launched at once and the start result is not kept. A launch that fails shows
// up later as ready() returning false, since no ready file appears.
HeldEditor::HeldEditor (const OwnDisplay& display, const juce::File& folder, const juce::File& png) : hold (folder)
{
    host.start (display.on ({ DREVANE_BINARY_DIR "/tools/host/drevane-host", "editor", DREVANE_BUNDLE_PATH, "--png",
                              png.getFullPathName(), "--hold", hold.getFullPathName() }));
}

HeldEditor::~HeldEditor()
{
    // Only asks for the close; it does not wait. If close() already ran, the host has exited and
    // the file is simply created again.
    hold.getChildFile ("close").create();
}

bool HeldEditor::ready()
{
    const auto readyFile = hold.getChildFile ("ready");
    if (! waitForFile (readyFile, 60000))
        return false;
    juce::Thread::sleep (100); // written in one go; let it land
    // Takes the first line of the ready file and keeps the text after "window ", trimmed: "window
    // 4194311" gives "4194311". A line without that prefix yields an empty ID, so the call returns
    // false.
    windowId = juce::StringArray::fromLines (readyFile.loadFileAsString())[0].fromFirstOccurrenceOf ("window ", false, false).trim();
    return windowId.isNotEmpty();
}

bool HeldEditor::close()
{
    hold.getChildFile ("close").create();
    // Succeeds only if the host exits within 30 seconds with code 0. Only after that is
    // folder()/state there to read.
    return host.waitForProcessToFinish (30000) && host.getExitCode() == 0;
}
} // namespace drevane::test
