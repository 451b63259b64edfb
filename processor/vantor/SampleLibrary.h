#pragma once
#include "vantor/AudioFiles.h"
#include <juce_core/juce_core.h>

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

    // Finds every audio file below the root again, hidden ones included. No folder on disk
    // gives an empty list; a folder reached twice through links is scanned once.
    void rescan();

    // "Uncategorised" for a file directly in the root, otherwise its folder relative to the
    // root, nested folders joined by '/'.
    juce::String categoryOf (const juce::File& file) const;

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
    // there is no library folder). The library is rescanned after each file. Returns where
    // the first accepted file ended up, nothing when no path was a supported audio file.
    std::optional<Imported> importFiles (const juce::StringArray& paths);

private:
    juce::File rootFolder;
    std::vector<juce::File> found;
};
} // namespace vantor
