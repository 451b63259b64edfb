/*
 * Tests user presets: where their folders sit under the home folder, how a tree of preset files is
 * listed by category and name, what loading a preset file does to a processor, and how a category
 * and a name map to a file. Each test builds a PresetHome, so the home is a fresh temporary
 * folder, and only then constructs the processor, whose folders follow the home in force at that
 * moment. One undo reverts a load. Files that are not presets load nothing and leave no undo step.
 */
#include "StateHelpers.h"
#include "sablewake/Product.h"
#include <gtest/gtest.h>
#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace drevane::test;

namespace
{
// A temporary home with the user preset folder inside it.
struct PresetHome
{
    // Members initialise in declaration order: the temporary folder exists first, then the home
    // points at it, and only then is the preset folder resolved, so that folder lies inside the
    // temporary home.
    TempFolder home;
    ScopedHome scoped { home.get() };
    juce::File folder = vantor::userfolders::presets (sablewake::thisProduct());

    // Makes any missing parent folders, so nested paths such as "Deep/Nested/x.cvpreset" can be
    // written in one call; the default content is a bare PARAMS element.
    juce::File write (const juce::String& relativePath, const juce::String& content = "<PARAMS/>")
    {
        auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (content);
        return file;
    }
};

// Gives the snapshot as XML text, the form a preset file holds, so one processor can write a file
// that another loads.
juce::String presetText (vantor::BaseProcessor& source)
{
    juce::MemoryOutputStream out;
    source.captureSnapshot().createXml()->writeTo (out);
    return out.toString();
}
} // namespace

// The brand folder sits in the temporary home's Documents folder. Library and Presets sit inside
// it, and each ends in the product's own folder.
TEST (UserPresets, FoldersFollowTheDocumentsFolder)
{
    PresetHome h;
    const sablewake::SablewakeProcessor p;
    const auto documents = h.home.get().getChildFile ("Documents");
    EXPECT_EQ (p.brandFolder(), documents.getChildFile ("Corvane Sounds"));
    EXPECT_EQ (p.libraryFolder(), documents.getChildFile ("Corvane Sounds/Library/Sablewake"));
    EXPECT_EQ (p.userPresetFolder(), documents.getChildFile ("Corvane Sounds/Presets/Sablewake"));
    EXPECT_EQ (h.folder, documents.getChildFile ("Corvane Sounds/Presets/Sablewake"));
}

// Files at the root fall in the "User" category, and a file in a folder takes its nearest folder's
// name ("Deep/Nested/x" lists as "Nested"). The extension matches in any letter case, and other
// files, such as "notes.txt" or ".cvpreset.bak", are left out.
TEST (UserPresets, ListingCategoriesAndNaturalOrder)
{
    PresetHome h;
    for (const auto* path : { "Warm.cvpreset", "Pad 10.cvpreset", "Pad 2.cvpreset", "Lo-fi/Warm.cvpreset",
                              "Take 10/a.cvpreset", "Take 2/b.cvpreset", "Deep/Nested/x.cvpreset",
                              "Loud.CVPRESET", "notes.txt", "Lo-fi/Warm.cvpreset.bak" })
        h.write (path);
#if ! JUCE_WINDOWS // JUCE 7.0.5 makes symbolic links on Windows only when built with MSVC
    // A link from Lo-fi back to the preset folder itself: the listing must still end, and the
    // exact count below shows nothing is listed twice.
    ASSERT_TRUE (h.folder.createSymbolicLink (h.folder.getChildFile ("Lo-fi/Loop"), true)); // a cycle
#endif

    struct Expected { const char* category; const char* name; };
    // Sorting is natural on digits: "Take 2" comes before "Take 10" and "Pad 2" before "Pad 10".
    const Expected expected[] = {
        { "Lo-fi", "Warm" }, { "Nested", "x" }, { "Take 2", "b" }, { "Take 10", "a" },
        { "User", "Loud" }, { "User", "Pad 2" }, { "User", "Pad 10" }, { "User", "Warm" },
    };

    const auto presets = sablewake::SablewakeProcessor().userPresets();
    ASSERT_EQ (presets.size(), std::size (expected));
    for (size_t i = 0; i < presets.size(); ++i)
    {
        EXPECT_EQ (presets[i].category, expected[i].category) << i;
        EXPECT_EQ (presets[i].name, expected[i].name) << i;
        EXPECT_TRUE (presets[i].file.isAChildOf (h.folder)) << i;
    }
    EXPECT_EQ (presets[0].file, h.folder.getChildFile ("Lo-fi/Warm.cvpreset"));
}

// A category is a folder's name, so one category gathers the presets of folders in several
// places: they list together, by name, as if sorted in one go; categories and names that
// differ only in letter case keep apart in a fixed order, and equal names go by their paths.
TEST (UserPresets, ACategoryOfSeveralFoldersListsTogetherByName)
{
    PresetHome h;
    for (const auto* path : { "A/Lo-fi/b.cvpreset", "B/Lo-fi/a.cvpreset", "A/Lo-fi/Pad.cvpreset", "B/Lo-fi/pad.cvpreset",
                              "A/Lo-fi/a.cvpreset", "lo-fi/c.cvpreset", "Lo-fi 2/x.cvpreset", "z.cvpreset" })
        h.write (path);

    // The two "a" presets share category and name, so their paths decide: A/ comes before B/.
    // "Pad" and "pad" differ only in case and keep the order shown.
    const char* const expected[] = { "Lo-fi: A/Lo-fi/a", "Lo-fi: B/Lo-fi/a", "Lo-fi: A/Lo-fi/b", "Lo-fi: A/Lo-fi/Pad",
                                     "Lo-fi: B/Lo-fi/pad", "lo-fi: lo-fi/c", "Lo-fi 2: Lo-fi 2/x", "User: z" };
    juce::StringArray listed;
    // The relative path gets forward slashes so the expected strings hold on every platform, and
    // it is cut at the last dot to drop the extension.
    for (const auto& preset : vantor::userpresets::list (h.folder))
        listed.add (preset.category + ": "
                    + preset.file.getRelativePathFrom (h.folder).replaceCharacter ('\\', '/').upToLastOccurrenceOf (".", false, false));
    EXPECT_EQ (listed, juce::StringArray (expected, (int) std::size (expected)));
}

// JUCE 7.0.5 makes symbolic links on Windows only when built with MSVC, and Windows has no
// FIFOs.
#if ! JUCE_WINDOWS
TEST (UserPresets, ListingTakesRegularFilesAndEachLinkedFolderOnce)
{
    PresetHome h;
    const auto warm = h.write ("Warm.cvpreset");
    // Linked.cvpreset links to a regular file and is listed. Gone.cvpreset links to nothing and
    // Pipe.cvpreset is a FIFO, so neither is listed.
    ASSERT_TRUE (warm.createSymbolicLink (h.folder.getChildFile ("Linked.cvpreset"), true));
    ASSERT_TRUE (h.folder.getChildFile ("missing").createSymbolicLink (h.folder.getChildFile ("Gone.cvpreset"), true));
    ASSERT_EQ (::mkfifo (h.folder.getChildFile ("Pipe.cvpreset").getFullPathName().toRawUTF8(), 0600), 0);

    // A folder outside the preset folder, linked twice and holding a link to itself.
    const auto shared = h.home.get().getChildFile ("Shared");
    ASSERT_TRUE (shared.createDirectory());
    ASSERT_TRUE (shared.getChildFile ("Dust.cvpreset").replaceWithText ("<PARAMS/>"));
    ASSERT_TRUE (shared.createSymbolicLink (shared.getChildFile ("again"), true));
    // Ext A and Ext B reach the same folder, so Dust is listed once, under whichever link the walk
    // meets first. The "again" link inside Shared is not followed round.
    ASSERT_TRUE (shared.createSymbolicLink (h.folder.getChildFile ("Ext A"), true));
    ASSERT_TRUE (shared.createSymbolicLink (h.folder.getChildFile ("Ext B"), true));

    const auto presets = sablewake::SablewakeProcessor().userPresets();
    juce::StringArray listed;
    for (const auto& preset : presets)
        listed.add (preset.category + "/" + preset.name);
    // Exactly Dust, Linked and Warm. The joined listing is printed when the count is wrong.
    ASSERT_EQ (presets.size(), 3u) << listed.joinIntoString (", ");
    EXPECT_EQ (presets[0].name, "Dust");
    EXPECT_TRUE (presets[0].category == "Ext A" || presets[0].category == "Ext B") << presets[0].category;
    EXPECT_EQ (listed[1], "User/Linked");
    EXPECT_EQ (listed[2], "User/Warm");
}
#endif

TEST (UserPresets, LoadingAppliesTheSnapshotAndCanBeUndone)
{
    PresetHome h;
    sablewake::SablewakeProcessor source;
    setPlain (source, "rise", 640.0f);
    setPlain (source, "routing", 1.0f);
    source.vary().setRange (source.vary().indexOf ("hp"), 0.3f);
    source.selectSound ({ "Generated", "gen:pink" });
    // The source moves values away from their defaults, sets a range on "hp" and picks a generated
    // sound, and its snapshot becomes the preset.
    const auto file = h.write ("Lo-fi/Slow Pink.cvpreset", presetText (source));

    sablewake::SablewakeProcessor p;
    // The target's state before loading: a factory program, a random amount and a width of 180.
    p.setCurrentProgram (5);
    p.setRandomAmount (0.55f);
    setPlain (p, "width", 180.0f);

    // Every value comes from the snapshot, including those the source left at their defaults, so
    // width goes from 180 to 100 and hp to 20. The program number and the random amount stay as
    // they were.
    ASSERT_TRUE (p.loadUserPreset (file));
    EXPECT_NEAR (plainOf (p, "rise"), 640.0f, 0.05f);
    EXPECT_EQ (plainOf (p, "routing"), 1.0f);
    EXPECT_NEAR (plainOf (p, "width"), 100.0f, 1e-3f);
    EXPECT_NEAR (plainOf (p, "hp"), 20.0f, 1e-3f); // "Static Pulse" had 600
    EXPECT_EQ (p.vary().getRange (p.vary().indexOf ("hp")), 0.3f);
    EXPECT_EQ (p.currentSound().sound, "gen:pink");
    // The preset name is the file name without its extension.
    EXPECT_EQ (p.getCurrentPresetName(), "Slow Pink");
    EXPECT_EQ (p.getCurrentProgram(), 5);
    EXPECT_EQ (p.getRandomAmount(), 0.55f);

    // One undo restores the values and the sound from before the load, while the preset name
    // stays.
    p.undo();
    EXPECT_NEAR (plainOf (p, "width"), 180.0f, 1e-3f);
    EXPECT_NEAR (plainOf (p, "hp"), 600.0f, 0.05f);
    EXPECT_EQ (p.currentSound().sound, "gen:static");
    EXPECT_EQ (p.getCurrentPresetName(), "Slow Pink");
}

TEST (UserPresets, UnknownIdsAndOutOfRangeValues)
{
    PresetHome h;
    // The root element's name and the children's element names don't matter, and an unknown id is
    // ignored.
    const auto file = h.write ("odd.cvpreset",
                               "<anything><PARAM id=\"bogus\" value=\"5\"/><PARAM id=\"rise\" value=\"99999\"/>"
                               "<other id=\"fall\" value=\"-40\"/><PARAM id=\"sens\" value=\"nan\"/></anything>");
    sablewake::SablewakeProcessor p;
    // Setting sens to 30 first shows that the unreadable "nan" resets it to the default of 12
    // rather than leaving it alone.
    setPlain (p, "sens", 30.0f);
    ASSERT_TRUE (p.loadUserPreset (file));
    EXPECT_NEAR (plainOf (p, "rise"), 2000.0f, 1e-2f); // clamped
    EXPECT_NEAR (plainOf (p, "fall"), 1.0f, 1e-4f);   // any child type counts
    EXPECT_NEAR (plainOf (p, "sens"), 12.0f, 1e-4f);  // not a number: back to the default
    // The file names no sound, so the sound returns to the default.
    EXPECT_EQ (p.currentSound(), sablewake::SablewakeProcessor::defaultSound());
}

TEST (UserPresets, FilesThatAreNotPresetsLoadNothing)
{
    PresetHome h;
    h.folder.createDirectory();
#if JUCE_WINDOWS
    const auto fifo = h.folder.getChildFile ("nul.cvpreset"); // the NUL device, in every folder
#else
    const auto fifo = h.folder.getChildFile ("pipe.cvpreset");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
#endif

    // Each entry fails differently: unparsable XML, an empty file, plain text, a missing file, a
    // folder, a FIFO and an empty File.
    const juce::File files[] = {
        h.write ("bad.cvpreset", "this is <<< not xml"),
        h.write ("empty.cvpreset", ""),
        h.write ("text.cvpreset", "just words"),
        h.folder.getChildFile ("missing.cvpreset"),
        h.folder,
        fifo, // would block a reader forever
        juce::File(),
    };

    sablewake::SablewakeProcessor p;
    setPlain (p, "rise", 77.0f);
    // After all seven attempts fail, the saved state must equal this one, and no undo step may be
    // recorded.
    const auto before = saveState (p);
    for (const auto& file : files)
        EXPECT_FALSE (p.loadUserPreset (file)) << file.getFullPathName();
    EXPECT_EQ (saveState (p), before);
    EXPECT_EQ (p.getUndoHistorySize(), 0);
}

TEST (UserPresets, PresetPathsStayInsideTheFolder)
{
    PresetHome h;
    const sablewake::SablewakeProcessor p;
    struct Case { const char* category; const char* name; const char* expected; };
    // On Windows, a device name used as a preset name gives an empty File, and one used as a
    // category maps to the root; "Console" and "COM10" are not device names and pass.
    const Case cases[] = {
        { "", "Warm", "Warm.cvpreset" },
        { "User", "Warm", "Warm.cvpreset" },
        { "Lo-fi", "Warm", "Lo-fi/Warm.cvpreset" },
        { "Lo/fi", "W:a*rm?", "Lofi/Warm.cvpreset" },
        { "..", "Warm", "Warm.cvpreset" },
        { "../..", "Warm", "Warm.cvpreset" },
        { ".", "Warm", "Warm.cvpreset" },
        { "Pads", "../../evil", "Pads/....evil.cvpreset" },
        { "Pads", "..", nullptr },
        { "Pads", ".", nullptr },
        { "Pads", "...", nullptr },
        { "Pads", "", nullptr },
        { "Pads", "   ", nullptr },
        { "Pads", "/", nullptr },
#if JUCE_WINDOWS
        // Names of devices, which Windows finds in every folder and with any extension.
        { "Pads", "Aux", nullptr },
        { "Pads", "con", nullptr },
        { "Pads", "COM1", nullptr },
        { "Pads", "Nul.old", nullptr },
        { "Pads", "lpt9 ", nullptr },
        { "LPT1", "Warm", "Warm.cvpreset" },
        { "Pads", "Console", "Pads/Console.cvpreset" },
        { "Pads", "COM10", "Pads/COM10.cvpreset" },
#else
        { "Pads", "Aux", "Pads/Aux.cvpreset" },
#endif
    };

    // An empty or "User" category maps to the root, as does one left with only dots, such as
    // "../..". Characters not allowed in file names, slashes among them, are dropped, so "Lo/fi"
    // becomes "Lofi" and "../../evil" becomes "....evil". A name with nothing usable left, such as
    // "..", "   " or "/", gives an empty File.
    for (const auto& c : cases)
    {
        const auto file = p.userPresetFile (c.category, c.name);
        if (c.expected == nullptr)
        {
            EXPECT_EQ (file, juce::File()) << c.category << " | " << c.name;
            continue;
        }
        EXPECT_EQ (file, h.folder.getChildFile (c.expected)) << c.category << " | " << c.name;
        // Besides matching the expected path, every returned file must lie below the preset
        // folder.
        EXPECT_TRUE (file.isAChildOf (h.folder)) << c.category << " | " << c.name;
    }
}

TEST (UserPresets, AnEmptyHomeFailsNothingAndWritesNothing)
{
    // There is no fixture here, so nothing creates the preset folder. Listing, a failed load, a
    // program change and a state round trip must not create it either.
    TempFolder home;
    ScopedHome scoped (home.get());
    {
        sablewake::SablewakeProcessor p;
        EXPECT_TRUE (p.userPresets().empty());
        EXPECT_FALSE (p.loadUserPreset (p.userPresetFolder().getChildFile ("x.cvpreset")));
        p.setCurrentProgram (2);
        loadState (p, saveState (p));
        // The processor is destroyed at the end of this block, so the home is counted only after
        // it is gone.
        ASSERT_TRUE (waitForHistory (p));
    }
#if JUCE_WINDOWS
    // Only the Documents folder the test made for the shell, and nothing in it.
    EXPECT_EQ (home.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    EXPECT_EQ (home.get().getChildFile ("Documents").getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
#else
    // Nothing at all, not even an empty Documents folder.
    EXPECT_EQ (home.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
#endif
}

TEST (UserPresets, NoDocumentsFolderMeansNoLibraryAndNoPresets)
{
    // With an empty home, every folder is an empty File, the listing is empty and no preset file
    // can be named.
    ScopedHome scoped { juce::File() }; // HOME set but empty
    const sablewake::SablewakeProcessor p;
    EXPECT_EQ (p.brandFolder(), juce::File());
    EXPECT_EQ (p.libraryFolder(), juce::File());
    EXPECT_EQ (p.userPresetFolder(), juce::File());
    EXPECT_TRUE (p.userPresets().empty());
    EXPECT_EQ (p.userPresetFile ("User", "Warm"), juce::File());
}
