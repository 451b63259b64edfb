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

juce::File SampleLibrary::userFolder() const
{
    return rootFolder == juce::File() ? juce::File() : rootFolder.getChildFile (userCategory);
}

std::optional<SampleLibrary::Imported> SampleLibrary::importFiles (const juce::StringArray& paths)
{
    // Without a library (no Documents folder) files play where they lie.
    const bool haveLibrary = rootFolder != juce::File();
    std::optional<Imported> first;

    for (const auto& path : paths)
    {
        const auto source = supportedAudioFileAt (path);
        if (source == juce::File())
            continue;

        auto target = source;
        if (haveLibrary && ! source.isAChildOf (rootFolder))
        {
            const auto user = userFolder();
            user.createDirectory();

            // Same name and size: the earlier import of this file, reused without a look at
            // its contents. Only a regular file can be that copy.
            const auto earlier = user.getChildFile (source.getFileName());
            if (isRegularFileFollowingLinks (earlier) && earlier.getSize() == source.getSize())
                target = earlier;
            else
            {
                const auto copy = user.getNonexistentChildFile (source.getFileNameWithoutExtension(),
                                                                source.getFileExtension(), false);
                if (source.copyFileTo (copy))
                    target = copy;
            }
        }

        rescan();

        if (! first)
            first = Imported { target, haveLibrary && target.isAChildOf (rootFolder) ? categoryOf (target)
                                                                                     : juce::String (userCategory) };
    }

    return first;
}
} // namespace vantor
