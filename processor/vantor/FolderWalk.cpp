#include "vantor/FolderWalk.h"
#include "vantor/AudioFiles.h"

#include <sys/stat.h>

#include <set>
#include <utility>

namespace vantor
{
namespace
{
using FolderId = std::pair<dev_t, ino_t>;

void walk (const juce::File& folder, const juce::String& extensions, int hiddenFlag,
           std::set<FolderId>& visited, std::vector<juce::File>& out)
{
    struct stat info {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return;

    if (! visited.insert ({ info.st_dev, info.st_ino }).second)
        return;

    std::vector<juce::File> subFolders;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories | hiddenFlag,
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
        walk (sub, extensions, hiddenFlag, visited, out);
}
} // namespace

std::vector<juce::File> regularFilesBelow (const juce::File& folder, const juce::String& extensions, bool skipHidden)
{
    std::vector<juce::File> found;
    std::set<FolderId> visited;
    walk (folder, extensions, skipHidden ? juce::File::ignoreHiddenFiles : 0, visited, found);
    return found;
}
} // namespace vantor
