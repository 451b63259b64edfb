#include "vantor/FolderWalk.h"
#include "vantor/PlatformFiles.h"

#include <set>

namespace vantor
{
namespace
{
void walk (const juce::File& folder, const juce::String& extensions, std::set<FolderIdentity>& visited,
           std::vector<juce::File>& out)
{
    const auto id = folderIdentity (folder);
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
    std::set<FolderIdentity> visited;
    walk (folder, extensions, visited, found);
    return found;
}
} // namespace vantor
