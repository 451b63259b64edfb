#include "vantor/SampleLibrary.h"
#include "vantor/FolderWalk.h"

#include <algorithm>

namespace vantor
{
SampleLibrary::SampleLibrary (const juce::File& libraryFolder) : rootFolder (libraryFolder) {}

void SampleLibrary::rescan()
{
    // Hidden files and folders count like any other: a sound imported under a name with a
    // leading dot, or kept in a dot-folder, is listed where it was put.
    found = regularFilesBelow (rootFolder, audioExtensions);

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
