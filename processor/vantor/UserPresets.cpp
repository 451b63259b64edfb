#include "vantor/UserPresets.h"
#include "vantor/FolderWalk.h"
#include "vantor/NaturalOrder.h"
#include "vantor/PlatformFiles.h"
#include "vantor/OutsideXml.h"
#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <unordered_map>

namespace vantor::userpresets
{
const char* const extension = ".cvpreset";
const char* const rootCategory = "User";

namespace
{
// Far beyond any real preset (a few kilobytes); keeps a stray large file out of memory.
constexpr juce::int64 maxFileBytes = 1 << 20;

// A component made only of dots (".", "..") would walk the path instead of naming a file; one
// that names a device (on Windows "Aux" and the like, as "Aux.cvpreset") would lose the preset.
bool isUsableComponent (const juce::String& cleaned)
{
    return cleaned.trim().isNotEmpty() && ! cleaned.containsOnly (".") && ! namesADevice (cleaned);
}

// The order within one category. Names that differ only in letter case compare equal
// naturally; the exact comparison breaks the tie, and the path one between equal names, so
// the order stays strict.
bool nameComesBefore (const UserPreset& a, const UserPreset& b)
{
    if (const auto c = compareNaturally (a.name, b.name); c != 0)
        return c < 0;
    if (const auto c = a.name.compare (b.name); c != 0)
        return c < 0;
    return a.file.getFullPathName().compare (b.file.getFullPathName()) < 0;
}

// The presets of every category, none empty, one after another: the categories in natural
// order, each one's presets by name. One sort of them all by category, then name, gives the
// same order, but compares presets of different categories too: with 200,000 presets in 100
// categories, over half as many comparisons again.
std::vector<UserPreset> inListingOrder (std::vector<std::vector<UserPreset>> byCategory)
{
    std::vector<std::size_t> order (byCategory.size());
    std::iota (order.begin(), order.end(), (std::size_t) 0);
    std::sort (order.begin(), order.end(), [&byCategory] (std::size_t a, std::size_t b)
               { return naturallyBefore (byCategory[a].front().category, byCategory[b].front().category); });

    std::size_t total = 0;
    for (const auto& presets : byCategory)
        total += presets.size();
    std::vector<UserPreset> listed;
    listed.reserve (total);
    for (const auto index : order)
    {
        auto& presets = byCategory[index];
        std::sort (presets.begin(), presets.end(), nameComesBefore);
        std::move (presets.begin(), presets.end(), std::back_inserter (listed));
    }
    return listed;
}
} // namespace

std::vector<UserPreset> list (const juce::File& folder, std::size_t maxEntries)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return {};

    // Linked folders count, each once; a FIFO or a dangling link named like a preset is none.
    // The walk gives a folder's files one after another, so a folder's category is worked out
    // once, for all of them.
    std::vector<std::vector<UserPreset>> byCategory;
    std::unordered_map<juce::String, std::size_t> categoryIndex;
    juce::String folderPath, category;
    std::size_t folderBytes = 0, index = 0;
    for (auto& file : regularFilesBelow (folder, extension, maxEntries))
    {
        // The walk joins a folder's path and a name, so the path up to its last separator is
        // the folder's, byte for byte.
        const char* const path = file.getFullPathName().toRawUTF8();
        const char* const separator = std::strrchr (path, (char) juce::File::getSeparatorChar());
        const auto bytes = separator != nullptr ? (std::size_t) (separator - path) : 0;
        if (folderPath.isEmpty() || bytes != folderBytes || std::memcmp (path, folderPath.toRawUTF8(), bytes) != 0)
        {
            const auto parent = file.getParentDirectory();
            folderPath = parent.getFullPathName();
            folderBytes = bytes;
            category = folderPath.equalsIgnoreCase (folder.getFullPathName()) ? juce::String (rootCategory)
                                                                              : parent.getFileName();
            const auto known = categoryIndex.try_emplace (category, byCategory.size());
            if (known.second)
                byCategory.emplace_back();
            index = known.first->second;
        }
        byCategory[index].push_back ({ file.getFileNameWithoutExtension(), category, std::move (file) });
    }

    return inListingOrder (std::move (byCategory));
}

juce::File fileFor (const juce::File& folder, const juce::String& category, const juce::String& name)
{
    if (folder.getFullPathName().isEmpty())
        return {};

    const auto cleanName = juce::File::createLegalFileName (name);
    if (! isUsableComponent (cleanName))
        return {};

    auto parent = folder;
    const auto cleanCategory = juce::File::createLegalFileName (category);

    if (category != rootCategory && isUsableComponent (cleanCategory))
        parent = folder.getChildFile (cleanCategory);

    const auto file = parent.getChildFile (cleanName + extension);
    return file.isAChildOf (folder) ? file : juce::File();
}

juce::ValueTree read (const juce::File& file)
{
    // A FIFO or device reports size 0 and would block a read: refuse it before opening.
    if (! file.existsAsFile())
        return {};

    const auto size = file.getSize();
    if (size <= 0 || size > maxFileBytes)
        return {};

    // Parsed from text so that no external entity can make the parser open other files, and
    // only when it nests no deeper than a preset could.
    auto xml = parseOutsideXml (file.loadFileAsString());
    return xml != nullptr ? treeFromXml (*xml) : juce::ValueTree();
}
} // namespace vantor::userpresets
