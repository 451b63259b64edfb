#include "vantor/FolderWalk.h"
#include "vantor/AudioFiles.h"

#if JUCE_WINDOWS
 #include "vantor/WindowsFiles.h"
#else
 #include <sys/stat.h>
#endif

#include <optional>
#include <set>
#include <utility>

namespace vantor
{
namespace
{
#if JUCE_WINDOWS
// Windows has no inode numbers in stat(): the volume and the file index play their part.
using FolderId = std::pair<std::uint32_t, std::uint64_t>;

std::optional<FolderId> folderId (const juce::File& folder)
{
    return windowsfiles::folderIdentity (folder.getFullPathName());
}
#else
using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> folderId (const juce::File& folder)
{
    struct stat info {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return std::nullopt;
    return FolderId { info.st_dev, info.st_ino };
}
#endif

void walk (const juce::File& folder, const juce::String& extensions, std::set<FolderId>& visited,
           std::vector<juce::File>& out)
{
    const auto id = folderId (folder);
    if (! id || ! visited.insert (*id).second)
        return;

    std::vector<juce::File> subFolders;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto& file = entry.getFile();
        if (entry.isDirectory())
        {
            subFolders.push_back (file);
            continue;
        }

        // Only regular files (or links to them): a FIFO with a wanted name blocks whoever opens it.
        if (file.hasFileExtension (extensions) && isRegularFileFollowingLinks (file))
            out.push_back (file);
    }

    for (const auto& sub : subFolders)
        walk (sub, extensions, visited, out);
}
} // namespace

std::vector<juce::File> regularFilesBelow (const juce::File& folder, const juce::String& extensions)
{
    std::vector<juce::File> found;
    std::set<FolderId> visited;
    walk (folder, extensions, visited, found);
    return found;
}
} // namespace vantor
