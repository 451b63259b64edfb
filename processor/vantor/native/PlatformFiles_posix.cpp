// The POSIX half of PlatformFiles.h; the build compiles it everywhere but on Windows.
#include "vantor/PlatformFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vantor
{
namespace
{
// The first executable file of this name in a folder of PATH, as execvp would find it.
juce::File executableOnPath (const juce::String& program)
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
} // namespace

bool isRegularFileFollowingLinks (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;
    struct stat info {};
    return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool isAbsoluteFilePath (const juce::String& path)
{
    return path.startsWithChar ('/');
}

std::optional<FolderIdentity> folderIdentity (const juce::File& folder)
{
    struct stat info {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return std::nullopt;
    return FolderIdentity { (std::uint64_t) info.st_dev, (std::uint64_t) info.st_ino };
}

bool namesADevice (const juce::String&)
{
    return false;
}

juce::File documentsFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    if (home.isEmpty() || ! juce::File::isAbsolutePath (home))
        return {};
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

bool showFolderInFileBrowser (const juce::File& folder, std::unique_ptr<juce::ChildProcess>& childToReap)
{
    if (! folder.isDirectory())
        return false;
    const auto exe = executableOnPath ("xdg-open");
    if (exe == juce::File())
        return false;

    auto child = std::make_unique<juce::ChildProcess>();
    // No stream flags: the child's output goes to /dev/null. The path is one argument of
    // execvp, so nothing in a folder name is ever interpreted.
    if (! child->start (juce::StringArray { exe.getFullPathName(), folder.getFullPathName() }, 0))
        return false;
    childToReap = std::move (child);
    return true;
}
} // namespace vantor
