/*
 * Opens a folder through a single replaceable opener function, which falls back to the desktop's
 * browser when empty. A child process started by the desktop path goes to a shared ChildReaper.
 * The reaper's timer checks its children every 500 ms, drops those that have exited, and stops
 * once none remain.
 */
#include "FolderOpener.h"
#include "vantor/PlatformFiles.h"
#include <juce_events/juce_events.h>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vantor
{
// Children that have not exited yet; a timer polls them (waitpid with WNOHANG inside JUCE) so
// that none stays a zombie and the message thread never waits for one.
class ChildReaper : private juce::Timer
{
public:
    ~ChildReaper() override { stopTimer(); }

    void adopt (std::unique_ptr<juce::ChildProcess> child)
    {
        children.push_back (std::move (child));
        startTimer (500);
    }

private:
    void timerCallback() override
    {
        // Erasing an entry destroys the unique_ptr's ChildProcess object.
        children.erase (std::remove_if (children.begin(), children.end(),
                                        [] (const auto& c) { return ! c->isRunning(); }),
                        children.end());
        if (children.empty())
            stopTimer();
    }

    std::vector<std::unique_ptr<juce::ChildProcess>> children;
};

namespace
{
FolderOpener& currentOpener()
{
    // A function-local static is created on first use, so no static initialisation order is
    // involved.
    static FolderOpener opener;
    return opener;
}
} // namespace

FolderOpenerHold::FolderOpenerHold() = default;
FolderOpenerHold::~FolderOpenerHold() = default;

bool openFolderWithDesktop (const juce::File& folder)
{
    std::unique_ptr<juce::ChildProcess> child;
    if (! showFolderInFileBrowser (folder, child))
        return false;
    if (child != nullptr)
        juce::SharedResourcePointer<ChildReaper>()->adopt (std::move (child));
    return true;
}

void openFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        return;
    // An empty function (for example, one restored through setFolderOpener) falls back to the
    // desktop's opener.
    if (auto& opener = currentOpener())
        opener (folder);
    else
        openFolderWithDesktop (folder);
}

FolderOpener setFolderOpener (FolderOpener opener)
{
    return std::exchange (currentOpener(), std::move (opener));
}
} // namespace vantor
