#pragma once
#include "vantor/AudioFiles.h"
#include <juce_core/juce_core.h>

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

private:
    juce::File rootFolder;
    std::vector<juce::File> found;
};
} // namespace vantor
