// The sound library folder: which files it finds, their order and their categories.
#include "vantor/SampleLibrary.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <sys/stat.h>
#endif

namespace
{
using drevane::test::TempFolder;

juce::File touch (const juce::File& root, const juce::String& relativePath)
{
    const auto file = root.getChildFile (relativePath);
    EXPECT_TRUE (file.getParentDirectory().createDirectory());
    EXPECT_TRUE (file.replaceWithText ("x"));
    return file;
}

// Paths below the library written with '/', as they read on this system.
juce::String native (const juce::String& path)
{
    return path.replaceCharacter ('/', juce::File::getSeparatorChar());
}

juce::StringArray native (const juce::StringArray& paths)
{
    juce::StringArray result;
    for (const auto& p : paths)
        result.add (native (p));
    return result;
}

juce::StringArray relativePaths (const vantor::SampleLibrary& library)
{
    juce::StringArray paths;
    for (const auto& f : library.files())
        paths.add (f.getRelativePathFrom (library.root()));
    return paths;
}

// A leading dot hides a file here; on Windows an attribute does (Wine sets it for dot files
// too, Windows itself does not).
void hide (const juce::File& file)
{
#if JUCE_WINDOWS
    const auto path = file.getFullPathName();
    SetFileAttributesW (path.toWideCharPointer(), GetFileAttributesW (path.toWideCharPointer()) | FILE_ATTRIBUTE_HIDDEN);
#else
    juce::ignoreUnused (file);
#endif
}

TEST (SampleLibrary, FindsAudioFilesRecursivelyInNaturalOrder)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    for (const char* path : { "Rain/rain 10.wav", "Rain/rain 2.wav", "Rain/Rain 3.FLAC", "hum.MP3", "Field/Birds/owl.aif",
                              "Field/Birds/lark.AIFF", "vinyl.ogg", "notes.txt", "Rain/cover.jpg", "Rain/.hidden.wav",
                              ".Trash/old.wav" })
        touch (root, path);
    hide (root.getChildFile ("Rain/.hidden.wav"));
    hide (root.getChildFile (".Trash"));
#if ! JUCE_WINDOWS
    // Named like a sound, but a pipe: never offered. (Windows has no FIFOs.)
    ASSERT_EQ (::mkfifo (root.getChildFile ("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);
#endif

    vantor::SampleLibrary library (root);
    EXPECT_TRUE (library.files().empty()) << "the first scan is asked for, not made on construction";

    library.rescan();
    // Hidden files and folders are listed like the rest (a name's dot sorts before letters).
    const juce::StringArray expected { ".Trash/old.wav", "Field/Birds/lark.AIFF", "Field/Birds/owl.aif", "hum.MP3",
                                       "Rain/.hidden.wav", "Rain/rain 2.wav", "Rain/Rain 3.FLAC", "Rain/rain 10.wav",
                                       "vinyl.ogg" };
    EXPECT_EQ (relativePaths (library), native (expected));

    // A rescan sees what changed since, and does not keep what went away.
    root.getChildFile ("vinyl.ogg").deleteFile();
    touch (root, "User/import.wav");
    library.rescan();
    const juce::StringArray after { ".Trash/old.wav", "Field/Birds/lark.AIFF", "Field/Birds/owl.aif", "hum.MP3",
                                    "Rain/.hidden.wav", "Rain/rain 2.wav", "Rain/Rain 3.FLAC", "Rain/rain 10.wav",
                                    "User/import.wav" };
    EXPECT_EQ (relativePaths (library), native (after));
}

TEST (SampleLibrary, CategoriesComeFromSubFolders)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    vantor::SampleLibrary library (root);

    struct Case
    {
        const char* path;
        const char* category;
    };
    // Nested folders are joined with the system's separator: Field\Birds on Windows.
    for (const auto& c : { Case { "crackle.wav", "Uncategorised" }, Case { "Rain/drops.wav", "Rain" },
                           Case { "Field/Birds/owl.wav", "Field/Birds" }, Case { "User/mine.wav", "User" } })
        EXPECT_EQ (library.categoryOf (root.getChildFile (c.path)), native (c.category)) << c.path;

    // The root compares without regard to letter case.
    const vantor::SampleLibrary lowerCase (temp.get().getChildFile ("library"));
    EXPECT_EQ (lowerCase.categoryOf (temp.get().getChildFile ("LIBRARY/x.wav")), "Uncategorised");
}

TEST (SampleLibrary, NoFolderOnDiskGivesNoFiles)
{
    TempFolder temp;
    vantor::SampleLibrary library (temp.get().getChildFile ("not there"));
    library.rescan();
    EXPECT_TRUE (library.files().empty());

    // A plain file where the folder should be is no library either.
    const auto file = temp.get().getChildFile ("file.wav");
    ASSERT_TRUE (file.replaceWithText ("x"));
    vantor::SampleLibrary onFile (file);
    onFile.rescan();
    EXPECT_TRUE (onFile.files().empty());
}

// JUCE 7.0.5 makes symbolic links on Windows only when built with MSVC.
#if ! JUCE_WINDOWS
TEST (SampleLibrary, LinkedFoldersAreScannedOnceAndLoopsEnd)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    touch (root, "Rain/a.wav");
    touch (temp.get(), "Elsewhere/b.wav");
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("Rain/loop"), true));           // back to the root
    ASSERT_TRUE (root.getChildFile ("Rain").createSymbolicLink (root.getChildFile ("Rain/self"), true));
    ASSERT_TRUE (temp.get().getChildFile ("Elsewhere").createSymbolicLink (root.getChildFile ("Linked"), true));

    vantor::SampleLibrary library (root);
    library.rescan();
    const juce::StringArray expected { "Linked/b.wav", "Rain/a.wav" };
    EXPECT_EQ (relativePaths (library), expected);
}

TEST (SampleLibrary, ALoopThroughAFolderElsewhereEndsAndTwoLinksToItScanItOnce)
{
    // A link whose target lies outside the library, and which holds a link to itself, is
    // where a check of link targets against the paths walked so far falls short.
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    touch (root, "Rain/a.wav");
    const auto elsewhere = temp.get().getChildFile ("Elsewhere");
    touch (elsewhere, "b.wav");
    ASSERT_TRUE (elsewhere.createSymbolicLink (elsewhere.getChildFile ("again"), true));
    ASSERT_TRUE (elsewhere.createSymbolicLink (root.getChildFile ("Linked A"), true));
    ASSERT_TRUE (elsewhere.createSymbolicLink (root.getChildFile ("Linked B"), true));

    vantor::SampleLibrary library (root);
    library.rescan();
    const auto paths = relativePaths (library);
    ASSERT_EQ (paths.size(), 2) << paths.joinIntoString (", ");
    EXPECT_TRUE (paths[0] == "Linked A/b.wav" || paths[0] == "Linked B/b.wav") << paths[0];
    EXPECT_EQ (paths[1], "Rain/a.wav");
}
#endif
} // namespace
