#pragma once
// The sound libraries the library benchmarks scan: a large one of its own, and a small one
// with a category that is a link to the root folder of the machine.
#include <juce_core/juce_core.h>

#include <unistd.h>

namespace drevane::bench
{
// `sounds` files spread evenly over `categories` folders below `library`. The files are empty:
// the scan and the editor never read a sound they do not play.
inline bool writeLibrary (const juce::File& library, int sounds, int categories)
{
    for (int c = 0; c < categories; ++c)
        if (! library.getChildFile ("Category " + juce::String (c)).createDirectory())
            return false;
    for (int i = 0; i < sounds; ++i)
        if (! library.getChildFile ("Category " + juce::String (i % categories))
                  .getChildFile ("sound " + juce::String (i) + ".wav")
                  .create())
            return false;
    return true;
}

// A library of a few sounds in one category, beside a category "Everything" that is a link
// to "/": a sample drive linked into the library, at its largest.
inline bool writeLibraryLinkingTheRoot (const juce::File& library)
{
    return writeLibrary (library, 20, 1)
           && ::symlink ("/", library.getChildFile ("Everything").getFullPathName().toRawUTF8()) == 0;
}
} // namespace drevane::bench
