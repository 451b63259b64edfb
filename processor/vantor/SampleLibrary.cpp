#include "vantor/SampleLibrary.h"
#include "vantor/NaturalOrder.h"

#include <algorithm>
#include <unordered_map>

namespace vantor
{
SampleLibrary::SampleLibrary (const juce::File& libraryFolder) : rootFolder (libraryFolder) {}

void SampleLibrary::rescan (std::size_t maxEntries)
{
    ++scans;
    // Hidden files and folders count like any other: a sound imported under a name with a
    // leading dot, or kept in a dot-folder, is listed where it was put.
    found = regularFilesBelow (rootFolder, audioExtensions, maxEntries);

    std::sort (found.begin(), found.end(), pathNaturallyBefore);

    // Each folder's category is worked out once: many files share one.
    categoryOfFile.clear();
    categoryOfFile.reserve (found.size());
    categoryNames.clear();
    std::unordered_map<juce::String, int> byFolder, byName;
    for (const auto& file : found)
    {
        const auto folder = file.getParentDirectory().getFullPathName();
        auto known = byFolder.find (folder);
        if (known == byFolder.end())
        {
            const auto category = categoryOf (file);
            const auto named = byName.try_emplace (category, categoryNames.size()).first;
            if (named->second == categoryNames.size())
                categoryNames.add (category);
            known = byFolder.emplace (folder, named->second).first;
        }
        categoryOfFile.push_back (known->second);
    }
}

std::vector<juce::File> SampleLibrary::filesInCategory (const juce::String& category) const
{
    std::vector<juce::File> files;
    const int index = categoryNames.indexOf (category);
    if (index < 0)
        return files;
    for (size_t i = 0; i < found.size(); ++i)
        if (categoryOfFile[i] == index)
            files.push_back (found[i]);
    return files;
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

        // A category comes from the file's folder alone, so it can be named before the scan.
        if (! first)
            first = Imported { target, haveLibrary && target.isAChildOf (rootFolder) ? categoryOf (target)
                                                                                     : juce::String (userCategory) };
    }

    // One scan after all the copies lists what a scan after each would have: a scan reads the
    // whole library, over 50,000 sounds a good part of a second.
    if (first)
        rescan();
    return first;
}
} // namespace vantor
