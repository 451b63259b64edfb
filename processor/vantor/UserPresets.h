#pragma once
#include "vantor/FolderWalk.h"
#include <juce_data_structures/juce_data_structures.h>
#include <cstddef>
#include <memory>
#include <vector>

namespace vantor
{
// A preset file in the user's preset folder.
struct UserPreset
{
    juce::String name;     // the file name without its extension
    juce::String category; // "User" for files directly in the folder, else the holding folder's name
    juce::File file;
};

// The user preset files on disk: listing, where a new one goes, reading one back.
// Plain functions over a given folder; called on the message thread.
namespace userpresets
{
extern const char* const extension; // ".cvpreset"
extern const char* const rootCategory; // "User"

// Every preset file below `folder` (recursively), ordered by category, then by name,
// both in natural order. Only regular files (after following links) count, and a folder
// reached twice through links is listed once. Nothing when the folder does not exist. The
// walk reads at most `maxEntries` entries (see FolderWalk.h).
std::vector<UserPreset> list (const juce::File& folder, std::size_t maxEntries = maxWalkEntries);

// Where a preset of this category and name is stored: directly in `folder` for the
// "User" category (or one that cleans down to nothing), else in a sub-folder of that
// name. An invalid File when the folder is unknown, the name cleans down to nothing or
// only dots, or the result would lie outside the folder.
juce::File fileFor (const juce::File& folder, const juce::String& category, const juce::String& name);

// The preset's tree, or an invalid tree when the file is missing, not a plain file of
// sensible size, or not XML that JUCE's parser can read safely (see isSafeForJuceXmlParser).
juce::ValueTree read (const juce::File& file);
} // namespace userpresets
} // namespace vantor
