#include "FolderOpener.h"
#include <juce_events/juce_events.h>
#include <memory>
#include <vector>

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

namespace vantor
{
namespace
{
#if ! JUCE_WINDOWS
// Children that have not exited yet; a timer polls them (waitpid with WNOHANG inside JUCE) so
// that none stays a zombie and the message thread never waits for one.
class ChildReaper : private juce::Timer,
                    public juce::DeletedAtShutdown
{
public:
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ChildReaper)

    void adopt (std::unique_ptr<juce::ChildProcess> child)
    {
        children.push_back (std::move (child));
        startTimer (500);
    }

    ~ChildReaper() override
    {
        stopTimer();
        clearSingletonInstance();
    }

private:
    void timerCallback() override
    {
        children.erase (std::remove_if (children.begin(), children.end(),
                                        [] (const auto& c) { return ! c->isRunning(); }),
                        children.end());
        if (children.empty())
            stopTimer();
    }

    std::vector<std::unique_ptr<juce::ChildProcess>> children;
};

juce::File findOnPath (const juce::String& program)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    for (auto& dir : juce::StringArray::fromTokens (path, ":", {}))
    {
        if (dir.isEmpty() || ! juce::File::isAbsolutePath (dir))
            continue;
        const auto candidate = juce::File (dir).getChildFile (program);
        if (candidate.existsAsFile() && access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }
    return {};
}

JUCE_IMPLEMENT_SINGLETON (ChildReaper)
#endif

FolderOpener& currentOpener()
{
    static FolderOpener opener;
    return opener;
}
} // namespace

bool openFolderWithDesktop (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;
#if JUCE_WINDOWS
    // The shell's default verb on a folder opens it in Explorer; no command line is built,
    // so nothing in the folder's name is interpreted.
    return folder.startAsProcess();
#else
    const auto exe = findOnPath ("xdg-open");
    if (exe == juce::File())
        return false;

    auto child = std::make_unique<juce::ChildProcess>();
    // No stream flags: the child's output goes to /dev/null. The path is one argument of
    // execvp, so nothing in a folder name is ever interpreted.
    if (! child->start (juce::StringArray { exe.getFullPathName(), folder.getFullPathName() }, 0))
        return false;

    ChildReaper::getInstance()->adopt (std::move (child));
    return true;
#endif
}

void openFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        return;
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
