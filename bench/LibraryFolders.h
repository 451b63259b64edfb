#pragma once
// The folders the library and preset benchmarks read: a large sound library of their own, a
// small one with a category that is a link to the root folder of the machine, and a large
// user-preset folder.
#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace drevane::bench
{
// `files` files named `stem` N `extension`, spread evenly over `folders` sub-folders
// "Category N" below `root`, each holding `text`. One call a file: JUCE's create() looks at a
// file several times, seconds over hundreds of thousands of them.
inline bool writeFolders (const juce::File& root, int files, int folders, const juce::String& stem,
                          const juce::String& extension, const char* text = "")
{
    for (int c = 0; c < folders; ++c)
        if (! root.getChildFile ("Category " + juce::String (c)).createDirectory())
            return false;
    const auto length = std::strlen (text);
    for (int i = 0; i < files; ++i)
    {
        const auto path = root.getFullPathName() + "/Category " + juce::String (i % folders) + "/" + stem + " "
                          + juce::String (i) + extension;
        const int fd = ::open (path.toRawUTF8(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool written = ::write (fd, text, length) == (ssize_t) length;
        ::close (fd);
        if (! written)
            return false;
    }
    return true;
}

// `sounds` files spread evenly over `categories` folders below `library`. The files are empty:
// the scan and the editor never read a sound they do not play.
inline bool writeLibrary (const juce::File& library, int sounds, int categories)
{
    return writeFolders (library, sounds, categories, "sound", ".wav");
}

// A library of a few sounds in one category, beside a category "Everything" that is a link
// to "/": a sample drive linked into the library, at its largest.
inline bool writeLibraryLinkingTheRoot (const juce::File& library)
{
    return writeLibrary (library, 20, 1)
           && ::symlink ("/", library.getChildFile ("Everything").getFullPathName().toRawUTF8()) == 0;
}

// `presets` user presets in `categories` category folders below `folder`, each the smallest
// preset that loads (every parameter at its default).
inline bool writePresets (const juce::File& folder, int presets, int categories)
{
    return writeFolders (folder, presets, categories, "Preset", ".cvpreset", "<PARAMS/>");
}
} // namespace drevane::bench
