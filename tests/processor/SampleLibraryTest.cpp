// The sound library folder: which files it finds, their order and their categories, and the
// import of dropped or chosen files into it.
#include "vantor/SampleLibrary.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#include <functional>
#include <optional>
#include <ostream>

namespace
{
using drevane::test::childNames;
using drevane::test::makeFifo;
#if ! JUCE_WINDOWS
using drevane::test::makeLink;
#endif
using drevane::test::TempFolder;
using drevane::test::writeWav;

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

#if ! JUCE_WINDOWS
// A large library is found whole: the walk's bound lies well above it. (Here only: under Wine
// making 50,000 files takes minutes.)
TEST (SampleLibrary, FindsEveryFileOfFiftyThousandSoundsInFiveHundredCategories)
{
    TempFolder temp;
    const auto root = temp.get().getChildFile ("Library");
    constexpr int sounds = 50000, categories = 500;
    for (int c = 0; c < categories; ++c)
        ASSERT_TRUE (root.getChildFile ("Category " + juce::String (c)).createDirectory());
    // One call a file each way: JUCE's create() and deleteRecursively() look at a file several
    // times, seconds over 50,000 of them.
    for (int i = 0; i < sounds; ++i)
    {
        const auto path = root.getFullPathName() + "/Category " + juce::String (i % categories) + "/sound " + juce::String (i) + ".wav";
        const int fd = ::open (path.toRawUTF8(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE (fd, 0) << path;
        ::close (fd);
    }

    vantor::SampleLibrary library (root);
    library.rescan();
    for (const auto& file : library.files())
        ::unlink (file.getFullPathName().toRawUTF8());

    ASSERT_EQ (library.files().size(), (size_t) sounds);
    // Natural order: Category 2 before Category 10, and sound 2 before sound 502 within one.
    EXPECT_EQ (library.files().front(), root.getChildFile ("Category 0/sound 0.wav"));
    EXPECT_EQ (library.files()[1], root.getChildFile ("Category 0/sound 500.wav"));
    EXPECT_EQ (library.files().back(), root.getChildFile ("Category 499/sound 49999.wav"));
    ASSERT_EQ (library.categories().size(), categories);
    EXPECT_EQ (library.categories()[2], "Category 2");
    EXPECT_EQ (library.categories()[10], "Category 10");
    const auto category = library.filesInCategory ("Category 7");
    ASSERT_EQ (category.size(), (size_t) (sounds / categories));
    EXPECT_EQ (category.front(), root.getChildFile ("Category 7/sound 7.wav"));
    EXPECT_EQ (category.back(), root.getChildFile ("Category 7/sound 49507.wav"));
}
#endif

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

//==============================================================================
// One import, of the paths a drop or the file chooser gives, for each row.
struct ImportCase
{
    const char* name;
    // Lays out files under $desk (a folder outside the library) and $lib (the library) and
    // returns the imported paths, in those terms.
    std::function<juce::StringArray (const juce::File& desk, const juce::File& lib)> setUp;
    // Where the first accepted file ended up and its category; an empty category means no
    // path was accepted.
    const char* category;
    const char* path;
    // The "User" folder's contents afterwards, names joined by '|'; null when it must not
    // exist. Plain text: the table outlives JUCE's leak detectors.
    const char* user;
};

void PrintTo (const ImportCase& c, std::ostream* os) { *os << c.name; }

class SampleLibraryImport : public ::testing::TestWithParam<ImportCase>
{
protected:
    TempFolder temp;
    juce::File desk = temp.get().getChildFile ("Desktop");
    juce::File lib = temp.get().getChildFile ("My Library");
};

// "$desk/a.wav" and "$lib/User/a.wav" as full paths of this system.
juce::String resolve (juce::String path, const juce::File& desk, const juce::File& lib)
{
    if (! path.startsWithChar ('$'))
        return path;
    return path.replace ("$desk", desk.getFullPathName())
        .replace ("$lib", lib.getFullPathName())
        .replaceCharacter ('/', juce::File::getSeparatorChar());
}

juce::File fileFromTestPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::StringArray paths (std::initializer_list<const char*> list, const juce::File& desk, const juce::File& lib)
{
    juce::StringArray out;
    for (auto* p : list)
        out.add (resolve (p, desk, lib));
    return out;
}

const ImportCase importCases[] = {
    { "CopiedIntoUser",
      [] (auto& desk, auto& lib) { writeWav (desk.getChildFile ("rain.wav"), 4800); return paths ({ "$desk/rain.wav" }, desk, lib); },
      "User", "$lib/User/rain.wav", "rain.wav" },
    { "SameNameAndSizeReused",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("rain.wav"), 4800);
          writeWav (lib.getChildFile ("User/rain.wav"), 4800);
          return paths ({ "$desk/rain.wav" }, desk, lib);
      },
      "User", "$lib/User/rain.wav", "rain.wav" },
    { "ClashGetsANewName",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("rain.wav"), 4800);
          writeWav (lib.getChildFile ("User/rain.wav"), 100);
          return paths ({ "$desk/rain.wav" }, desk, lib);
      },
      "User", "$lib/User/rain2.wav", "rain.wav|rain2.wav" },
    { "SecondClashCountsOn",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("rain.wav"), 4800);
          writeWav (lib.getChildFile ("User/rain.wav"), 100);
          writeWav (lib.getChildFile ("User/rain2.wav"), 200);
          return paths ({ "$desk/rain.wav" }, desk, lib);
      },
      "User", "$lib/User/rain3.wav", "rain.wav|rain2.wav|rain3.wav" },
    { "ClashOfANameEndingInADigit",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("take1.wav"), 4800);
          writeWav (lib.getChildFile ("User/take1.wav"), 100);
          return paths ({ "$desk/take1.wav" }, desk, lib);
      },
      "User", "$lib/User/take1_2.wav", "take1.wav|take1_2.wav" },
    { "ClashOfABracketedNumber",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("rain (2).wav"), 4800);
          writeWav (lib.getChildFile ("User/rain (2).wav"), 100);
          return paths ({ "$desk/rain (2).wav" }, desk, lib);
      },
      "User", "$lib/User/rain (3).wav", "rain (2).wav|rain (3).wav" },
#if ! JUCE_WINDOWS
    { "FifoInUserIsNoEarlierCopy",
      [] (auto& desk, auto& lib)
      {
          // An empty file: a FIFO's size is 0 too.
          desk.getChildFile ("rain.wav").create();
          makeFifo (lib.getChildFile ("User/rain.wav"));
          return paths ({ "$desk/rain.wav" }, desk, lib);
      },
      "User", "$lib/User/rain2.wav", "rain.wav|rain2.wav" },
#endif
    { "NamesOfDotsStayInUser",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("..wav"), 4800);
          writeWav (lib.getChildFile ("User/..wav"), 100);
          return paths ({ "$desk/..wav" }, desk, lib);
      },
      "User", "$lib/User/.2.wav", "..wav|.2.wav" },
    { "HiddenNameListedInUser",
      [] (auto& desk, auto& lib) { writeWav (desk.getChildFile (".rain.wav"), 4800); return paths ({ "$desk/.rain.wav" }, desk, lib); },
      "User", "$lib/User/.rain.wav", ".rain.wav" },
    { "FileInAHiddenFolderUsedInPlace",
      [] (auto& desk, auto& lib) { writeWav (lib.getChildFile (".cache/drops.wav"), 4800); return paths ({ "$lib/.cache/drops.wav" }, desk, lib); },
      ".cache", "$lib/.cache/drops.wav", nullptr },
    { "FailedCopyPlaysTheSourceUnderUser",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("rain.wav"), 4800);
          lib.createDirectory();
          lib.getChildFile ("User").replaceWithText ("a file where the folder should be");
          return paths ({ "$desk/rain.wav" }, desk, lib);
      },
      "User", "$desk/rain.wav", "" },
    { "LibraryFileUsedInPlace",
      [] (auto& desk, auto& lib) { writeWav (lib.getChildFile ("Rain/drops.wav"), 4800); return paths ({ "$lib/Rain/drops.wav" }, desk, lib); },
      "Rain", "$lib/Rain/drops.wav", nullptr },
    { "FileAtTheLibraryRootUsedInPlace",
      [] (auto& desk, auto& lib) { writeWav (lib.getChildFile ("loose.wav"), 4800); return paths ({ "$lib/loose.wav" }, desk, lib); },
      "Uncategorised", "$lib/loose.wav", nullptr },
    { "FileAlreadyInUserUsedInPlace",
      [] (auto& desk, auto& lib) { writeWav (lib.getChildFile ("User/mine.wav"), 4800); return paths ({ "$lib/User/mine.wav" }, desk, lib); },
      "User", "$lib/User/mine.wav", "mine.wav" },
    { "SeveralFilesSelectTheFirst",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("a.wav"), 4800);
          writeWav (desk.getChildFile ("b.flac"), 4900);
          writeWav (desk.getChildFile ("c.AIFF"), 5000);
          return paths ({ "$desk/a.wav", "$desk/b.flac", "$desk/c.AIFF" }, desk, lib);
      },
      "User", "$lib/User/a.wav", "a.wav|b.flac|c.AIFF" },
    { "SkippedPathsBeforeTheFirstAcceptedOne",
      [] (auto& desk, auto& lib)
      {
          desk.getChildFile ("loops.wav").createDirectory();
          desk.getChildFile ("notes.txt").replaceWithText ("x");
          makeFifo (desk.getChildFile ("pipe.wav"));
          writeWav (desk.getChildFile ("b.wav"), 4800);
          return paths ({ "$desk/loops.wav", "$desk/notes.txt", "$desk/missing.wav", "$desk/pipe.wav", "$desk/nul.wav",
                          "", "b.wav", "$desk/b.wav" },
                        desk, lib);
      },
      "User", "$lib/User/b.wav", "b.wav" },
#if ! JUCE_WINDOWS
    { "LinkToASoundIsCopied",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("real/take.wav"), 4800);
          makeLink (desk.getChildFile ("link.wav"), desk.getChildFile ("real/take.wav"));
          return paths ({ "$desk/link.wav" }, desk, lib);
      },
      "User", "$lib/User/link.wav", "link.wav" },
#endif
    { "FoldersChangeNothing",
      [] (auto& desk, auto& lib)
      {
          writeWav (desk.getChildFile ("loops.wav/inner.wav"), 4800);
          return paths ({ "$desk/loops.wav", "$desk" }, desk, lib);
      },
      "", "", nullptr },
    { "OtherExtensionsChangeNothing",
      [] (auto& desk, auto& lib)
      {
          for (auto* name : { "notes.txt", "voice.opus", "rain.wav.bak", "wav" })
              writeWav (desk.getChildFile (name), 4800);
          return paths ({ "$desk/notes.txt", "$desk/voice.opus", "$desk/rain.wav.bak", "$desk/wav" }, desk, lib);
      },
      "", "", nullptr },
#if JUCE_WINDOWS
    { "DeviceNamesAreSkippedWithoutHanging",
      [] (auto& desk, auto& lib)
      {
          desk.createDirectory();
          return paths ({ "$desk/nul.wav", "$desk/CON.flac", "$desk/COM1.mp3" }, desk, lib);
      },
      "", "", nullptr },
#else
    { "FifoIsSkippedWithoutHanging",
      [] (auto& desk, auto& lib)
      {
          makeFifo (desk.getChildFile ("pipe.wav"));
          makeLink (desk.getChildFile ("pipe-link.flac"), desk.getChildFile ("pipe.wav"));
          return paths ({ "$desk/pipe.wav", "$desk/pipe-link.flac" }, desk, lib);
      },
      "", "", nullptr },
#endif
};

TEST_P (SampleLibraryImport, CopiesOrUsesInPlaceAndGivesTheFirstAcceptedFile)
{
    const auto& c = GetParam();
    const auto dropped = c.setUp (desk, lib);
    vantor::SampleLibrary library (lib);
    const auto userFolder = lib.getChildFile ("User");
    ASSERT_EQ (library.userFolder(), userFolder);

    const auto imported = library.importFiles (dropped);
    // One scan after all the copies, and none when nothing was accepted.
    EXPECT_EQ (library.scanCount(), imported.has_value() ? 1 : 0);

    if (juce::String (c.category).isEmpty())
        EXPECT_FALSE (imported.has_value());
    else
    {
        const auto path = resolve (c.path, desk, lib);
        ASSERT_TRUE (imported.has_value());
        EXPECT_EQ (imported->category, c.category);
        EXPECT_EQ (imported->file.getFullPathName(), path);

        // A file inside the library is in its list (rescanned), hidden names too. One that
        // plays where it lies is not listed.
        bool listed = false;
        for (const auto& file : library.files())
            listed = listed || file.getFullPathName() == path;
        EXPECT_EQ (listed, juce::File (path).isAChildOf (lib));
    }

    if (c.user != nullptr)
        EXPECT_EQ (childNames (userFolder), juce::StringArray::fromTokens (c.user, "|", {}));
    else
        EXPECT_FALSE (userFolder.exists());

    // Every copy lies inside "User" and holds the source's bytes.
    for (const auto& path : dropped)
    {
        const auto source = fileFromTestPath (path);
        if (! userFolder.isDirectory() || ! vantor::isSupportedAudioFile (source) || source.isAChildOf (lib))
            continue;
        bool found = false;
        for (const auto& copy : userFolder.findChildFiles (juce::File::findFiles, false, "*"))
            found = found || (vantor::isRegularFileFollowingLinks (copy) && copy.hasIdenticalContentTo (source));
        EXPECT_TRUE (found) << path;
    }
}

// The same paths imported one at a time, each import scanning the library after its file, as
// every import once did after each file, into a twin of the row's folders: the same first
// file and category, the same list of files and the same categories.
TEST_P (SampleLibraryImport, OneScanAfterTheCopiesListsWhatAScanAfterEachFileDid)
{
    const auto& c = GetParam();
    vantor::SampleLibrary library (lib);
    const auto imported = library.importFiles (c.setUp (desk, lib));

    TempFolder twin;
    const auto twinDesk = twin.get().getChildFile ("Desktop"), twinLib = twin.get().getChildFile ("My Library");
    vantor::SampleLibrary fileByFile (twinLib);
    std::optional<vantor::SampleLibrary::Imported> first;
    for (const auto& path : c.setUp (twinDesk, twinLib))
        if (auto one = fileByFile.importFiles ({ path }); one && ! first)
            first = one;

    // Paths in the two sets of folders, in terms of each one's own.
    auto relative = [] (const juce::File& file, const juce::File& deskFolder, const juce::File& libFolder)
    {
        return file.isAChildOf (libFolder) ? "$lib/" + file.getRelativePathFrom (libFolder)
                                           : "$desk/" + file.getRelativePathFrom (deskFolder);
    };
    ASSERT_EQ (imported.has_value(), first.has_value());
    if (imported)
    {
        EXPECT_EQ (relative (imported->file, desk, lib), relative (first->file, twinDesk, twinLib));
        EXPECT_EQ (imported->category, first->category);
    }
    ASSERT_EQ (library.files().size(), fileByFile.files().size());
    for (size_t i = 0; i < library.files().size(); ++i)
        EXPECT_EQ (relative (library.files()[i], desk, lib), relative (fileByFile.files()[i], twinDesk, twinLib));
    EXPECT_EQ (library.categories(), fileByFile.categories());
    for (const auto& category : library.categories())
        EXPECT_EQ (library.filesInCategory (category).size(), fileByFile.filesInCategory (category).size()) << category;
}

INSTANTIATE_TEST_SUITE_P (Table, SampleLibraryImport, ::testing::ValuesIn (importCases),
                          [] (const auto& row) { return std::string (row.param.name); });

TEST (SampleLibrary, WithoutALibraryFolderImportedFilesPlayWhereTheyLie)
{
    TempFolder temp;
    const auto source = writeWav (temp.get().getChildFile ("rain.wav"), 4800);
    vantor::SampleLibrary library { juce::File() };
    EXPECT_EQ (library.userFolder(), juce::File());

    const auto imported = library.importFiles ({ source.getFullPathName(), temp.get().getChildFile ("notes.txt").getFullPathName() });
    ASSERT_TRUE (imported.has_value());
    EXPECT_EQ (imported->file, source);
    EXPECT_EQ (imported->category, "User");
    EXPECT_TRUE (library.files().empty());
    EXPECT_EQ (childNames (temp.get()), (juce::StringArray { "rain.wav" }));
}
} // namespace
