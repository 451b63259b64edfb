#pragma once
#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

namespace vantor
{
// The walk below a folder that the library scan and the user-preset listing share. Any
// thread.
//
// Linked folders are walked too, but each folder once, known by its device and inode (on
// Windows by its volume and file index): a link back up the tree, a loop through a folder
// elsewhere and a second link to a folder already walked all end there. JUCE 7.0.5's
// FollowSymlinks::noCycles compares one level of a link's target with the paths walked so
// far, so it catches only the first of these.
//
// The walk goes folder by folder, level by level (all folders one level down before any two
// levels down), so one huge linked folder cannot hide the other folders beside it, and it
// reads at most a fixed number of entries: a link to "/", to a home folder or to a whole
// sample drive ends there instead of walking all of it. Each folder's sub-folders are walked
// in the library's natural order (see NaturalOrder.h), so the folders the bound leaves out
// are the same on every file system; only inside the one folder where the bound falls do the
// entries read follow the order the file system lists them in.

// How many entries (files and folders of any name, "." and ".." aside) a walk reads at most:
// four times the 50,500 of a library of 50,000 sounds in 500 folders, so that such a library is
// found whole with room for the files kept beside its sounds (analysis files, pictures, notes),
// while a walk over a link to "/" ends in about half a second (most of it the system's own
// folders, whose entries cost the kernel more than a disk's).
inline constexpr std::size_t maxWalkEntries = 200000;

// Every regular file (after following links) below `folder`, at any depth, whose extension is
// one of `extensions` (as File::hasFileExtension matches them, letter case ignored), in the
// order of the walk, hidden ones included. Nothing when `folder` is no folder. Once
// `maxEntries` entries are read, what lies further in the walk's order is left out.
std::vector<juce::File> regularFilesBelow (const juce::File& folder, const juce::String& extensions,
                                           std::size_t maxEntries = maxWalkEntries);
} // namespace vantor
