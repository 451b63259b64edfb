// The POSIX half of PlatformFiles.h; the build compiles it everywhere but on Windows.
#include "vantor/PlatformFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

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

struct FolderListing::Native
{
    DIR* dir = nullptr;
};

FolderListing::FolderListing (const juce::File& folder) : native (std::make_unique<Native>())
{
    const auto path = folder.getFullPathName();
    if (path.isEmpty())
        return;

    // opendir opens with O_DIRECTORY, which refuses anything but a folder before opening it:
    // a FIFO named like a folder would block an open for reading.
    native->dir = ::opendir (path.toRawUTF8());
    if (native->dir == nullptr)
        return;

    struct stat info {};
    if (::fstat (::dirfd (native->dir), &info) != 0 || ! S_ISDIR (info.st_mode))
    {
        ::closedir (native->dir);
        native->dir = nullptr;
        return;
    }
    id = FolderIdentity { (std::uint64_t) info.st_dev, (std::uint64_t) info.st_ino };
}

FolderListing::~FolderListing()
{
    if (native->dir != nullptr)
        ::closedir (native->dir);
}

bool FolderListing::next (FolderEntry& entry)
{
    if (native->dir == nullptr)
        return false;

    while (const auto* found = ::readdir (native->dir))
    {
        if (std::strcmp (found->d_name, ".") == 0 || std::strcmp (found->d_name, "..") == 0)
            continue;

        // As JUCE's own directory iterator reads a name.
        entry.name = juce::String (juce::CharPointer_UTF8 (found->d_name));
        switch (found->d_type)
        {
            case DT_DIR: entry.kind = FolderEntry::Kind::folder; break;
            case DT_REG: entry.kind = FolderEntry::Kind::regularFile; break;
            case DT_LNK:
            case DT_UNKNOWN: entry.kind = FolderEntry::Kind::link; break;
            default: entry.kind = FolderEntry::Kind::other; break;
        }
        return true;
    }
    return false;
}

FolderEntry::Kind FolderListing::kindFollowingLinks (const FolderEntry& entry) const
{
    struct stat info {};
    if (native->dir == nullptr || ::fstatat (::dirfd (native->dir), entry.name.toRawUTF8(), &info, 0) != 0)
        return FolderEntry::Kind::other;
    if (S_ISDIR (info.st_mode))
        return FolderEntry::Kind::folder;
    return S_ISREG (info.st_mode) ? FolderEntry::Kind::regularFile : FolderEntry::Kind::other;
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
