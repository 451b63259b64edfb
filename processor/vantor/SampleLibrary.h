#pragma once
#include "vantor/AudioFiles.h"
#include "vantor/FolderWalk.h"
#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantor
{
// The sound library on disk: every audio file below one folder, grouped into categories by
// sub-folder. Message thread only; the list changes only when `rescan` runs.
class SampleLibrary
{
public:
    // The extensions a library file may have (letter case ignored).
    static constexpr const char* audioExtensions = audioFileExtensions;
    // The category of a file that lies directly in the library folder.
    static constexpr const char* rootCategory = "Uncategorised";
    // The sub-folder that receives imported files, and so their category; also the category
    // of an imported file that plays where it lies.
    static constexpr const char* userCategory = "User";

    // Starts empty: the first scan is asked for by whoever shows the library.
    explicit SampleLibrary (const juce::File& libraryFolder);

    const juce::File& root() const noexcept { return rootFolder; }
    // The audio files found by the last scan, sorted naturally by full path.
    const std::vector<juce::File>& files() const noexcept { return found; }

    // Finds every audio file below the root again, hidden ones included, and the category of
    // each. No folder on disk gives an empty list; a folder reached twice through links is
    // scanned once. The walk reads at most `maxEntries` entries (see FolderWalk.h).
    void rescan (std::size_t maxEntries = maxWalkEntries);
    // How many scans have run; each reads the whole library.
    int scanCount() const noexcept { return scans; }

    // "Uncategorised" for a file directly in the root, otherwise its folder relative to the
    // root, nested folders joined by '/'.
    juce::String categoryOf (const juce::File& file) const;

    // The categories of the files found by the last scan, each once (exact comparison), in
    // the order of the files. Kept from the scan: only a scan changes them.
    const juce::StringArray& categories() const noexcept { return categoryNames; }
    // The files found by the last scan whose category is exactly this one, in library order.
    std::vector<juce::File> filesInCategory (const juce::String& category) const;

    // The "User" folder of the root; an empty File when there is no library folder.
    juce::File userFolder() const;

    // A file an import settled on and the category it is listed under.
    struct Imported
    {
        juce::File file;
        juce::String category;
    };

    // Brings the supported audio files among `paths` into the library, in order: a file
    // already below the root is used where it lies; a file of the same name and size in
    // "User" is taken as an earlier import of it; anything else is copied into "User" under
    // a name that clashes with none there, or plays where it lies when the copy fails (or
    // there is no library folder). The library is rescanned once, after the last file, when
    // any was accepted. Returns where the first accepted file ended up, nothing when no path
    // was a supported audio file.
    std::optional<Imported> importFiles (const juce::StringArray& paths);

private:
    juce::File rootFolder;
    std::vector<juce::File> found;
    // Per file of `found`, the index of its category in `categoryNames`.
    std::vector<int> categoryOfFile;
    juce::StringArray categoryNames;
    int scans = 0;
};
} // namespace vantor
