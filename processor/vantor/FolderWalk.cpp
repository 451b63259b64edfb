#include "vantor/FolderWalk.h"
#include "vantor/NaturalOrder.h"
#include "vantor/PlatformFiles.h"

#include <algorithm>
#include <deque>
#include <set>

namespace vantor
{
namespace
{
// File::hasFileExtension's test on a bare name, with the list split once: the name ends with
// one of the extensions (letter case ignored), either given with its dot or following one.
class ExtensionTest
{
public:
    explicit ExtensionTest (const juce::String& extensions)
    {
        for (const auto& extension : juce::StringArray::fromTokens (extensions, ";", {}))
            if (extension.trim().isNotEmpty())
                wanted.add (extension.trim());
    }

    bool matches (const juce::String& name) const
    {
        // Every match holds a dot; most names in a large tree hold none.
        if (! name.containsChar ('.'))
            return false;
        for (const auto& extension : wanted)
            if (name.endsWithIgnoreCase (extension))
            {
                const int dot = name.length() - extension.length() - 1;
                if (extension[0] == '.' || (dot >= 0 && name[dot] == '.'))
                    return true;
            }
        return false;
    }

private:
    juce::StringArray wanted;
};
} // namespace

std::vector<juce::File> regularFilesBelow (const juce::File& folder, const juce::String& extensions, std::size_t maxEntries)
{
    std::vector<juce::File> found;
    const ExtensionTest test (extensions);
    std::set<FolderIdentity> visited;
    // The folders still to read, in the order they were met; each was an entry read, so the
    // queue never holds more than the bound.
    std::deque<juce::File> pending { folder };
    std::size_t entriesRead = 0;

    while (! pending.empty() && entriesRead < maxEntries)
    {
        const auto current = std::move (pending.front());
        pending.pop_front();

        FolderListing listing (current);
        if (! listing.identity() || ! visited.insert (*listing.identity()).second)
            continue;

        const auto parent = juce::File::addTrailingSeparator (current.getFullPathName());
        std::vector<juce::File> subFolders;
        FolderEntry entry;
        while (entriesRead < maxEntries && listing.next (entry))
        {
            ++entriesRead;
            using Kind = FolderEntry::Kind;
            const bool wanted = test.matches (entry.name);

            // Only regular files (or links to them) are taken: a FIFO with a wanted name blocks
            // whoever opens it. A link is followed to see whether it leads to a folder.
            auto kind = entry.kind;
            if (kind == Kind::link || (kind == Kind::file && wanted))
                kind = listing.kindFollowingLinks (entry);

            // A listed name has no separator, so the path needs no parsing.
            if (kind == Kind::folder)
                subFolders.push_back (juce::File::createFileWithoutCheckingPath (parent + entry.name));
            else if (kind == Kind::regularFile && wanted)
                found.push_back (juce::File::createFileWithoutCheckingPath (parent + entry.name));
        }

        // Queued in the library's natural order, not in the order the file system lists them:
        // which folders the bound leaves out, and which of two links to one folder is walked,
        // are then the same on every file system.
        std::sort (subFolders.begin(), subFolders.end(), pathNaturallyBefore);
        for (auto& subFolder : subFolders)
            pending.push_back (std::move (subFolder));
    }
    return found;
}
} // namespace vantor
