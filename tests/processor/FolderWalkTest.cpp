// The walk below the library and the preset folder: how far it goes, in what order it leaves
// the rest out, and which names it takes.
#include "vantor/AudioFiles.h"
#include "vantor/FolderWalk.h"
#include "vantor/SampleLibrary.h"
#include "vantor/UserPresets.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
using drevane::test::TempFolder;

juce::File touchFile (const juce::File& file)
{
    EXPECT_TRUE (file.getParentDirectory().createDirectory());
    EXPECT_TRUE (file.replaceWithText ("<PARAMS/>"));
    return file;
}

// "Big" holds ten files and a folder "more", four levels down, each holding ten files and the
// next "more" (the last one none); "Small" beside it holds three files. So the walk reads 2
// entries at the top, 14 one level down (Big's 11, Small's 3), then 11, 11 and 10: 48.
juce::StringArray writeTree (const juce::File& root, const juce::String& extension)
{
    juce::StringArray all;
    juce::String folder = "Big";
    for (int level = 0; level < 4; ++level)
    {
        for (int i = 0; i < 10; ++i)
            all.add (folder + "/file " + juce::String (i) + extension);
        folder += "/more";
    }
    for (int i = 0; i < 3; ++i)
        all.add ("Small/file " + juce::String (i) + extension);
    for (const auto& path : all)
        touchFile (root.getChildFile (path));
    return all;
}

juce::String nativePath (const juce::String& path)
{
    return path.replaceCharacter ('/', juce::File::getSeparatorChar());
}

// The files below "Big" at exactly this many levels of "more", and all of "Small".
std::set<juce::String> expectedUpTo (int levels, const juce::StringArray& all)
{
    std::set<juce::String> expected;
    for (const auto& path : all)
        if (path.startsWith ("Small/") || juce::StringArray::fromTokens (path, "/", {}).size() <= levels + 2)
            expected.insert (nativePath (path));
    return expected;
}

struct BoundCase
{
    size_t bound;
    int fullLevels;    // levels below "Big" found whole (-1: none, and nothing of "Small")
    int extraDeeper;   // files found one level further down
};

const BoundCase boundCases[] = {
    { 0, -1, 0 },   // nothing read
    { 2, -1, 0 },   // only the two folders at the top
    { 16, 0, 0 },   // one level down: Big's own files and all of Small, before anything deeper
    { 27, 1, 0 },
    { 38, 2, 0 },
    { 43, 2, 5 },   // five entries into the deepest folder, which holds only files
    { 48, 3, 0 },   // every entry read
    { 1000, 3, 0 },
};

// What the walk keeps of the tree, relative to the root.
template <typename Files>
std::set<juce::String> relativeTo (const juce::File& root, const Files& files)
{
    std::set<juce::String> paths;
    for (const auto& file : files)
        paths.insert (file.getRelativePathFrom (root));
    return paths;
}

void checkCut (const BoundCase& c, const std::set<juce::String>& found, const juce::StringArray& all)
{
    SCOPED_TRACE ("bound " + juce::String ((int) c.bound).toStdString());
    if (c.fullLevels < 0)
    {
        EXPECT_TRUE (found.empty());
        return;
    }

    const auto whole = expectedUpTo (c.fullLevels, all);
    const auto deeper = expectedUpTo (c.fullLevels + 1, all);
    ASSERT_EQ (found.size(), whole.size() + (size_t) c.extraDeeper);
    for (const auto& path : found)
        EXPECT_TRUE (whole.count (path) == 1 || (c.extraDeeper > 0 && deeper.count (path) == 1)) << path;
    for (const auto& path : whole)
        EXPECT_EQ (found.count (path), 1u) << path;
}

TEST (FolderWalk, StopsAtTheBoundFolderByFolderLevelByLevel)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    const auto all = writeTree (root, ".wav");
    for (const auto& c : boundCases)
        checkCut (c, relativeTo (root, vantor::regularFilesBelow (root, vantor::audioFileExtensions, c.bound)), all);

    // The library scan takes the same cut, and sorts what it kept.
    vantor::SampleLibrary library (root);
    library.rescan (16);
    checkCut (boundCases[2], relativeTo (root, library.files()), all);
    EXPECT_EQ (library.categories(), (juce::StringArray { "Big", "Small" }));
}

TEST (FolderWalk, ThePresetListingStopsAtTheBoundTheSameWay)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Presets");
    const auto all = writeTree (root, vantor::userpresets::extension);
    for (const auto& c : boundCases)
    {
        std::vector<juce::File> files;
        for (const auto& preset : vantor::userpresets::list (root, c.bound))
            files.push_back (preset.file);
        checkCut (c, relativeTo (root, files), all);
    }
}

// Folders whose natural order (letter case ignored, numbers by value) is neither the order of
// their names' bytes nor an order they are made in below, each holding two sounds. In the
// nested tree, each top folder holds two folders in turn, and only those hold sounds.
const juce::StringArray flatFolders { "alpha 2", "Alpha 10", "beta", "Gamma 1", "gamma 3" };
const juce::StringArray nestedFolders { "a/x 9", "a/x 10", "B/x 9", "B/x 10" };

// A walk bound and the folders it finds whole, named as the trees above name them.
struct NaturalCutCase
{
    bool nested;
    size_t bound;
    const char* kept; // joined by '|'
};

const NaturalCutCase naturalCutCases[] = {
    { false, 5, "" }, // the five folders themselves
    { false, 7, "alpha 2" },
    { false, 9, "alpha 2|Alpha 10" },
    { false, 13, "alpha 2|Alpha 10|beta|Gamma 1" },
    { false, 15, "alpha 2|Alpha 10|beta|Gamma 1|gamma 3" },
    { true, 6, "" }, // two folders, then their four
    { true, 8, "a/x 9" },
    { true, 10, "a/x 9|a/x 10" },
    { true, 12, "a/x 9|a/x 10|B/x 9" },
};

// The walk queues each folder's sub-folders in the library's natural order, so its bound keeps
// the same folders whatever order the file system lists them in: the trees are made in three
// orders here, and every one keeps the folders that come first naturally, level by level.
TEST (FolderWalk, TheBoundKeepsTheFoldersThatComeFirstNaturallyWhateverTheirListingOrder)
{
    TempFolder temp;
    for (const bool nested : { false, true })
    {
        const auto& folders = nested ? nestedFolders : flatFolders;
        std::vector<juce::StringArray> creationOrders { folders, folders, {} };
        creationOrders[1].sort (false);
        std::reverse (creationOrders[1].begin(), creationOrders[1].end()); // bytes, descending
        for (const int i : { 2, 0, 3, 1 })
            if (i < folders.size())
                creationOrders[2].add (folders[i]);
        for (int i = 0; i < folders.size(); ++i)
            creationOrders[2].addIfNotAlreadyThere (folders[i]);

        for (size_t order = 0; order < creationOrders.size(); ++order)
        {
            const auto root = temp.get().getChildFile ((nested ? "Nested " : "Flat ") + juce::String ((int) order));
            for (const auto& folder : creationOrders[order])
                for (const char* sound : { "one.wav", "two.wav" })
                    touchFile (root.getChildFile (folder).getChildFile (sound));

            for (const auto& c : naturalCutCases)
            {
                if (c.nested != nested)
                    continue;
                SCOPED_TRACE ((nested ? "nested, made in order " : "flat, made in order ") + juce::String ((int) order)
                              + ", bound " + juce::String ((int) c.bound));
                std::set<juce::String> expected;
                for (const auto& folder : juce::StringArray::fromTokens (c.kept, "|", {}))
                    for (const char* sound : { "/one.wav", "/two.wav" })
                        expected.insert (nativePath (folder + sound));
                EXPECT_EQ (relativeTo (root, vantor::regularFilesBelow (root, vantor::audioFileExtensions, c.bound)), expected);
            }
        }
    }
}

TEST (FolderWalk, NamesMatchTheExtensionsAsJuceMatchesThem)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Names");
    juce::StringArray names { "a.wav", "b.WAV", "c.Wav.bak", "wav", ".wav", "d.aif", "e.aiff", "f.AIFF", "g.flac",
                              "h.ogg", "i.mp3", "j.mp4", "k.xwav", "l..wav", "n", "o.opus", "p.cvpreset",
                              "q.CVPRESET", ".cvpreset", "r.cvpreset.bak", "scvpreset", "t.flac.ogg" };
#if ! JUCE_WINDOWS // names Windows does not keep: a trailing dot or space
    names.addArray ({ "m.wav.", "u.wav ", "v. wav" });
#endif
    for (const auto& name : names)
        touchFile (root.getChildFile (name));

    for (const auto* extensions : { vantor::audioFileExtensions, vantor::userpresets::extension })
    {
        SCOPED_TRACE (extensions);
        std::set<juce::String> expected;
        for (const auto& name : names)
            if (root.getChildFile (name).hasFileExtension (extensions))
                expected.insert (name);
        EXPECT_FALSE (expected.empty());
        EXPECT_EQ (relativeTo (root, vantor::regularFilesBelow (root, extensions)), expected);
    }
}

// JUCE 7.0.5 makes symbolic links on Windows only when built with MSVC.
#if ! JUCE_WINDOWS
// A category that is a link to "/": the walk ends at its bound, and what lies one level down,
// the library's own sounds, comes first.
TEST (FolderWalk, ALinkToTheRootEndsAtTheBoundWithTheFoldersOwnFiles)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    for (const char* path : { "Rain/a.wav", "Rain/b.wav", "Wind/c.flac", "loose.ogg" })
        touchFile (root.getChildFile (path));
    drevane::test::makeLink (root.getChildFile ("Everything"), juce::File ("/"));

    vantor::SampleLibrary library (root);
    library.rescan();
    const auto& files = library.files();
    EXPECT_LE (files.size(), vantor::maxWalkEntries);
    const auto found = relativeTo (root, files);
    for (const char* path : { "Rain/a.wav", "Rain/b.wav", "Wind/c.flac", "loose.ogg" })
        EXPECT_EQ (found.count (path), 1u) << path;
    for (const char* category : { "Rain", "Wind", "Uncategorised" })
        EXPECT_TRUE (library.categories().contains (category)) << category;

    const auto presets = temp.get().getChildFile ("Presets");
    touchFile (presets.getChildFile ("Warm.cvpreset"));
    touchFile (presets.getChildFile ("Lo-fi/Dust.cvpreset"));
    drevane::test::makeLink (presets.getChildFile ("Everything"), juce::File ("/"));
    const auto listed = vantor::userpresets::list (presets);
    EXPECT_LE (listed.size(), vantor::maxWalkEntries);
    std::set<juce::String> names;
    for (const auto& preset : listed)
        names.insert (preset.category + "/" + preset.name);
    EXPECT_EQ (names.count ("User/Warm"), 1u);
    EXPECT_EQ (names.count ("Lo-fi/Dust"), 1u);
}
#endif
} // namespace
