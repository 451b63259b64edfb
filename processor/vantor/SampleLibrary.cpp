#include "vantor/SampleLibrary.h"
#include "vantor/AudioFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

namespace vantor
{
namespace
{
using FolderId = std::pair<dev_t, ino_t>;

void scanFolder (const juce::File& folder, std::set<FolderId>& visited, std::vector<juce::File>& out)
{
    struct stat info {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return;

    // A link back to a folder already scanned (a loop, or two links to one folder) ends here.
    if (! visited.insert ({ info.st_dev, info.st_ino }).second)
        return;

    std::vector<juce::File> subFolders;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories
                                                                | juce::File::ignoreHiddenFiles,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto& file = entry.getFile();
        if (entry.isDirectory())
        {
            subFolders.push_back (file);
            continue;
        }

        // Only regular files (or links to them): a FIFO named like a sound is no sound.
        if (isSupportedAudioFile (file))
            out.push_back (file);
    }

    for (const auto& sub : subFolders)
        scanFolder (sub, visited, out);
}
} // namespace

SampleLibrary::SampleLibrary (const juce::File& libraryFolder) : rootFolder (libraryFolder) {}

void SampleLibrary::rescan()
{
    found.clear();
    std::set<FolderId> visited;
    scanFolder (rootFolder, visited, found);

    std::sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareNatural (b.getFullPathName()) < 0; });
}

juce::String SampleLibrary::categoryOf (const juce::File& file) const
{
    const auto parent = file.getParentDirectory();
    if (parent.getFullPathName().equalsIgnoreCase (rootFolder.getFullPathName()))
        return rootCategory;

    return parent.getRelativePathFrom (rootFolder);
}
} // namespace vantor
