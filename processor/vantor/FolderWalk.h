#pragma once
#include <juce_core/juce_core.h>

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

// Every regular file (after following links) below `folder`, at any depth, whose extension is
// one of `extensions` (as File::hasFileExtension matches them, letter case ignored), in the
// order the folders are walked, hidden ones included. Nothing when `folder` is no folder.
std::vector<juce::File> regularFilesBelow (const juce::File& folder, const juce::String& extensions);
} // namespace vantor
