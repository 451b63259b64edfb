// The sound-source strip on a real processor: its items, dropped and chosen files handed to
// the library's import and chosen (the import itself: SampleLibraryTest), stepping, categories, the sound menu, the information line, the
// "Folder" button, the file chooser's make-up and what late menu and chooser answers do.
#include "sablewake/SourceStrip.h"
#include "sablewake/GeneratedSounds.h"
#include "vantor/FolderOpener.h"
#include "IconButton.h"

#include "../processor/SoundTestSupport.h"
#include "ScreenLock.h"
#include "TestSupport.h"
#include "XErrorHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace sablewake
{
void PrintTo (const SoundRef& ref, std::ostream* os)
{
    *os << "{\"" << ref.category << "\", \"" << ref.sound << "\"}";
}
} // namespace sablewake

namespace juce
{
void PrintTo (const StringArray& names, std::ostream* os)
{
    *os << "[" << names.joinIntoString (" | ") << "]";
}
} // namespace juce

namespace
{
using drevane::test::childNames;
using drevane::test::LoaderGate;
using drevane::test::makeFifo;
using drevane::test::pumpUntil;
using drevane::test::ScopedHome;
using drevane::test::TempFolder;
using drevane::test::writeWav;
using sablewake::SablewakeProcessor;
using sablewake::SoundRef;
using sablewake::SourceStrip;

// Replaces the folder opener for the lifetime of the object and records what it was asked.
class RecordingOpener
{
public:
    RecordingOpener()
    {
        previous = vantor::setFolderOpener ([this] (const juce::File& f) { opened.push_back (f); });
    }
    ~RecordingOpener() { vantor::setFolderOpener (std::move (previous)); }

    std::vector<juce::File> opened;

private:
    vantor::FolderOpener previous;
};

// A processor and its strip with HOME in a fresh folder (or empty, for no Documents folder).
class StripFixture : public ::testing::Test
{
protected:
    explicit StripFixture (bool withHome = true)
        : scopedHome (withHome ? home.get() : juce::File())
    {
    }

    void SetUp() override
    {
        processor = std::make_unique<SablewakeProcessor>();
    }

    void TearDown() override
    {
        strip.reset();
        drevane::test::waitForLoader();
        processor.reset();
    }

    SourceStrip& makeStrip()
    {
        strip = std::make_unique<SourceStrip>(*processor);
        strip->setSize (700, 40);
        return *strip;
    }

    juce::File library() const { return processor->libraryFolder(); }
    juce::File userFolder() const { return library().getChildFile ("User"); }
    juce::File desktop() const { return home.get().getChildFile ("Desktop"); }

    SoundRef current() const { return processor->currentSound(); }

    bool loaded() { return pumpUntil ([this] { return ! processor->isLoading(); }, 10000); }

    juce::String text (const juce::String& id) const
    {
        auto* w = strip->find (id);
        if (auto* b = dynamic_cast<juce::Button*> (w))
            return b->getButtonText();
        if (auto* l = dynamic_cast<juce::Label*> (w))
            return l->getText();
        return {};
    }

    juce::ComboBox& categoryBox() const { return *dynamic_cast<juce::ComboBox*> (strip->find ("category")); }

    // Picks a category in the box as the user would: the box's own change notification.
    void pickCategory (const juce::String& name)
    {
        auto& box = categoryBox();
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == name)
                box.setSelectedId (box.getItemId (i), juce::sendNotificationSync);
    }

    TempFolder home;
    ScopedHome scopedHome;
    std::unique_ptr<SablewakeProcessor> processor;
    std::unique_ptr<SourceStrip> strip;
};

//==============================================================================
using SourceStripItems = StripFixture;

TEST_F (SourceStripItems, EightItemsBecomeTheirWidgets)
{
    writeWav (library().getChildFile ("Rain/drops.wav"), 4800);
    auto& s = makeStrip();

    struct Row
    {
        const char* id;
        const char* text;
        cv::layout::WidgetKind kind;
        float width;
        int minWidth;
    };
    using Kind = cv::layout::WidgetKind;
    const Row rows[] = { { "category", "Category", Kind::comboBox, 104, 60 }, { "prev", "<", Kind::smallButton, 24, 60 },
                         { "sound", "Sound", Kind::nameButton, 150, 60 },      { "next", ">", Kind::smallButton, 24, 60 },
                         { "clear", "close", Kind::iconButton, 24, 60 },       { "import", "Import", Kind::button, 60, 60 },
                         { "folder", "Folder", Kind::button, 60, 60 },         { "info", "", Kind::view, 0, 100 } };

    const auto items = sablewake::makeSourceItems (*processor);
    ASSERT_EQ (items.size(), std::size (rows));
    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE (rows[i].id);
        EXPECT_EQ (items[i].id, rows[i].id);
        EXPECT_EQ (items[i].text, rows[i].text);
        EXPECT_EQ (items[i].kind, rows[i].kind);
        EXPECT_EQ (items[i].width, rows[i].width);
        EXPECT_EQ (items[i].minWidth, rows[i].minWidth);
        EXPECT_EQ (items[i].colourIndex, -1);
        EXPECT_EQ (items[i].items.isEmpty(), i != 0);
    }
    // The construction rescanned the library: the category box lists it.
    EXPECT_EQ (items[0].items, (juce::StringArray { "Generated", "Rain", "User" }));

    EXPECT_NE (dynamic_cast<juce::ComboBox*> (s.find ("category")), nullptr);
    for (auto* id : { "prev", "sound", "next", "import", "folder" })
        EXPECT_NE (dynamic_cast<juce::TextButton*> (s.find (id)), nullptr) << id;
    auto* clear = dynamic_cast<cv::IconButton*> (s.find ("clear"));
    ASSERT_NE (clear, nullptr);
    EXPECT_EQ (clear->getKind(), cv::IconButton::close);
    EXPECT_NE (dynamic_cast<juce::Label*> (s.find ("info")), nullptr);

    // Shown at once, without waiting for the editor's timer.
    EXPECT_EQ (text ("sound"), sablewake::generatedSoundName ("crackle"));
    EXPECT_EQ (categoryBox().getText(), "Generated");
}

//==============================================================================
using SourceStripImport = StripFixture;

// The strip's side of an import (the library's own is tested with it): the first accepted
// file becomes the sound at once, shown with its category and loading; a drop with none
// changes nothing.
TEST_F (SourceStripImport, DropChoosesWhatTheLibraryImportedFirst)
{
    writeWav (desktop().getChildFile ("rain.wav"), 4800);
    desktop().getChildFile ("notes.txt").replaceWithText ("x");
    writeWav (library().getChildFile ("Rain/drops.wav"), 4800);
    auto& s = makeStrip();

    struct Case
    {
        juce::StringArray dropped;
        SoundRef chosen; // empty: the sound does not change
    };
    const Case cases[] = {
        { { desktop().getChildFile ("notes.txt").getFullPathName(), desktop().getChildFile ("rain.wav").getFullPathName() },
          { "User", userFolder().getChildFile ("rain.wav").getFullPathName() } },
        { { library().getChildFile ("Rain/drops.wav").getFullPathName() },
          { "Rain", library().getChildFile ("Rain/drops.wav").getFullPathName() } },
        { { desktop().getChildFile ("notes.txt").getFullPathName(), desktop().getFullPathName() }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dropped.joinIntoString (" | "));
        const auto before = current();

        // Through the bar's own drop interface, as JUCE's drag and drop delivers it.
        s.filesDropped (c.dropped, 1, 1);

        if (c.chosen.sound.isEmpty())
        {
            EXPECT_EQ (current(), before);
            EXPECT_FALSE (processor->isLoading());
            continue;
        }
        EXPECT_EQ (current(), c.chosen);
        EXPECT_EQ (text ("sound"), juce::File (c.chosen.sound).getFileNameWithoutExtension());
        EXPECT_EQ (categoryBox().getText(), c.chosen.category);
        EXPECT_EQ (text ("info"), "Loading...");

        // The library was rescanned: the chosen file is in its category's list.
        bool listed = false;
        for (const auto& ref : processor->soundsInCategory (c.chosen.category))
            listed = listed || ref.sound == c.chosen.sound;
        EXPECT_TRUE (listed);
        EXPECT_TRUE (loaded());
    }
}

// A drop of many files: the library is scanned once, after the copies, and the strip ends as
// it would after the same files dropped one at a time, each drop scanning the library after
// its file: the first accepted file chosen, the same category box and the same sounds in
// every category (copies of one name counted on in both: rain.wav, then rain2.wav).
TEST_F (SourceStripImport, ADropOfManyFilesIsScannedOnceAndEndsAsDropsOneAtATime)
{
    writeWav (library().getChildFile ("Rain/drops.wav"), 4800);
    writeWav (library().getChildFile ("loose.wav"), 4800);
    for (auto* name : { "a.wav", "b.flac", "rain.wav" })
        writeWav (desktop().getChildFile (name), 4800);
    writeWav (desktop().getChildFile ("other/rain.wav"), 9600);
    desktop().getChildFile ("notes.txt").replaceWithText ("x");
    auto onDesktop = [&] (const char* name) { return desktop().getChildFile (name).getFullPathName(); };
    const juce::StringArray dropped { onDesktop ("notes.txt"), onDesktop ("rain.wav"), onDesktop ("a.wav"),
                                      library().getChildFile ("Rain/drops.wav").getFullPathName(),
                                      onDesktop ("other/rain.wav"), onDesktop ("b.flac"), onDesktop ("a.wav") };
    auto& s = makeStrip();
    const auto& scanned = processor->getLibrary();

    // What the strip's box offers and each of its categories holds.
    auto shown = [&]
    {
        juce::StringArray lines;
        for (int i = 0; i < categoryBox().getNumItems(); ++i)
        {
            const auto category = categoryBox().getItemText (i);
            lines.add (category);
            for (const auto& ref : processor->soundsInCategory (category))
                lines.add ("  " + ref.category + ": " + ref.sound);
        }
        return lines;
    };

    SoundRef chosenFirst;
    for (const auto& path : dropped)
    {
        const int scans = scanned.scanCount();
        s.importFiles ({ path });
        if (chosenFirst.sound.isEmpty() && scanned.scanCount() > scans)
            chosenFirst = current();
    }
    const auto oneAtATime = shown();
    ASSERT_EQ (chosenFirst, (SoundRef { "User", userFolder().getChildFile ("rain.wav").getFullPathName() }));
    EXPECT_TRUE (oneAtATime.contains ("  User: " + userFolder().getChildFile ("rain2.wav").getFullPathName()));

    ASSERT_TRUE (userFolder().deleteRecursively());
    processor->chooseSound (SablewakeProcessor::defaultSound());
    const int scans = scanned.scanCount();
    s.filesDropped (dropped, 1, 1);
    EXPECT_EQ (scanned.scanCount(), scans + 1);
    EXPECT_EQ (current(), chosenFirst);
    EXPECT_EQ (categoryBox().getText(), "User");
    EXPECT_EQ (shown(), oneAtATime);
}

using SourceStripImportEdit = StripFixture;

TEST_F (SourceStripImportEdit, ImportIsOneUndoableChoiceAndRepeatDropsReuseTheCopy)
{
    writeWav (desktop().getChildFile ("rain.wav"), 4800);
    auto& s = makeStrip();
    const auto before = current();

    s.onWaveDrop ({ desktop().getChildFile ("rain.wav").getFullPathName() });
    const SoundRef imported { "User", userFolder().getChildFile ("rain.wav").getFullPathName() };
    EXPECT_EQ (current(), imported);
    ASSERT_TRUE (loaded());

    // The same file again: the copy is reused, no rain2.wav.
    s.onSourceBarDrop ({ desktop().getChildFile ("rain.wav").getFullPathName() }, "info");
    EXPECT_EQ (current(), imported);
    EXPECT_EQ (childNames (userFolder()), (juce::StringArray { "rain.wav" }));
    ASSERT_TRUE (loaded());

    // Another file of the same name but another size gets its own copy.
    writeWav (desktop().getChildFile ("other/rain.wav"), 9600);
    s.importFiles ({ desktop().getChildFile ("other/rain.wav").getFullPathName() });
    EXPECT_EQ (current(), (SoundRef { "User", userFolder().getChildFile ("rain2.wav").getFullPathName() }));
    ASSERT_TRUE (loaded());

    // Choosing the sound it already had recorded no step of its own.
    processor->undo();
    EXPECT_EQ (current(), imported);
    processor->undo();
    EXPECT_EQ (current(), before);
}

//==============================================================================
TEST (SourceStripDrops, AcceptsWhenAnyPathIsASupportedFile)
{
    TempFolder temp;
    const auto dir = temp.get();
    writeWav (dir.getChildFile ("a.wav"), 100);
    dir.getChildFile ("notes.txt").replaceWithText ("x");
    dir.getChildFile ("folder.wav").createDirectory();
    makeFifo (dir.getChildFile ("pipe.ogg"));
    auto p = [&] (const char* name) { return dir.getChildFile (name).getFullPathName(); };

    struct Case
    {
        juce::StringArray paths;
        bool accepted;
    };
    const Case cases[] = {
        { {}, false },
        { { p ("a.wav") }, true },
        { { p ("notes.txt"), p ("a.wav") }, true },
        { { p ("notes.txt") }, false },
        { { p ("folder.wav") }, false },
        { { p ("pipe.ogg") }, false },
        { { p ("nul.ogg") }, false }, // the NUL device on Windows, in every folder
        { { p ("missing.wav") }, false },
        { { "", "a.wav" }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SourceStrip::acceptsAudioFiles (c.paths), c.accepted) << c.paths.joinIntoString (" | ");
}

//==============================================================================
using SourceStripStepping = StripFixture;

TEST_F (SourceStripStepping, PreviousAndNextWrapAndEnterTheCategory)
{
    for (auto* name : { "a", "b", "c" })
        writeWav (library().getChildFile (juce::String ("Rain/") + name + ".wav"), 4800);
    writeWav (library().getChildFile ("Field/owl.wav"), 4800);
    auto& s = makeStrip();
    auto rain = [&] (const char* name) { return SoundRef { "Rain", library().getChildFile (juce::String ("Rain/") + name + ".wav").getFullPathName() }; };
    const SoundRef owl { "Field", library().getChildFile ("Field/owl.wav").getFullPathName() };

    struct Case
    {
        SoundRef start;
        const char* button;
        SoundRef expected;
    };
    const Case cases[] = {
        { rain ("a"), "next", rain ("b") },
        { rain ("b"), "next", rain ("c") },
        { rain ("c"), "next", rain ("a") },
        { rain ("a"), "prev", rain ("c") },
        { rain ("b"), "prev", rain ("a") },
        { owl, "next", rain ("a") }, // not in the selected category: its first
        { owl, "prev", rain ("c") }, // ... or its last
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start.sound + " " + c.button);
        processor->chooseSound (c.start);
        s.refresh();
        pickCategory ("Rain");
        ASSERT_EQ (s.getSelectedCategory(), "Rain");

        s.onClick (c.button);
        EXPECT_EQ (current(), c.expected);
        EXPECT_EQ (text ("sound"), juce::File (c.expected.sound).getFileNameWithoutExtension());
        EXPECT_EQ (categoryBox().getText(), "Rain");
        ASSERT_TRUE (loaded());
    }

    // One step is one undoable choice.
    processor->chooseSound (rain ("a"));
    s.refresh();
    s.onClick ("next");
    processor->undo();
    EXPECT_EQ (current(), rain ("a"));
}

TEST_F (SourceStripStepping, GeneratedSoundsWrapAndEmptyCategoriesDoNothing)
{
    const auto& generated = sablewake::generatedSounds();
    auto gen = [] (const sablewake::GeneratedSound& g) { return SoundRef { "Generated", juce::String ("gen:") + g.id }; };
    auto& s = makeStrip();

    processor->chooseSound (gen (generated.back()));
    s.refresh();
    s.onClick ("next");
    EXPECT_EQ (current(), gen (generated.front()));
    s.onClick ("prev");
    EXPECT_EQ (current(), gen (generated.back()));

    // "User" has no files: neither button changes the sound or records an edit.
    pickCategory ("User");
    ASSERT_EQ (s.getSelectedCategory(), "User");
    const auto before = current();
    for (auto* button : { "next", "prev" })
    {
        s.onClick (button);
        EXPECT_EQ (current(), before) << button;
    }
    processor->undo();
    EXPECT_EQ (current(), gen (generated.front())) << "undo went back past the step, not past a no-op";
}

//==============================================================================
using SourceStripCategories = StripFixture;

TEST_F (SourceStripCategories, BoxFollowsTheSoundAndKeepsTheUsersChoice)
{
    writeWav (library().getChildFile ("Rain/drops.wav"), 4800);
    writeWav (library().getChildFile ("Field/owl.wav"), 4800);
    auto& s = makeStrip();
    auto& box = categoryBox();

    const auto categories = processor->soundCategories();
    ASSERT_EQ (categories, (juce::StringArray { "Generated", "Field", "Rain", "User" }));
    ASSERT_EQ (box.getNumItems(), categories.size());
    for (int i = 0; i < categories.size(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), categories[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }
    EXPECT_EQ (box.getSelectedId(), 1);

    // The user's category stays while the sound stays, tick after tick.
    const auto sound = current();
    pickCategory ("Rain");
    EXPECT_EQ (current(), sound);
    for (int tick = 0; tick < 3; ++tick)
        s.refresh();
    EXPECT_EQ (box.getText(), "Rain");
    EXPECT_EQ (s.getSelectedCategory(), "Rain");

    // A sound change from elsewhere (a preset, undo) moves the box to the sound's category.
    const SoundRef owl { "Field", library().getChildFile ("Field/owl.wav").getFullPathName() };
    processor->chooseSound (owl);
    s.refresh();
    EXPECT_EQ (box.getText(), "Field");

    // A sound without a category leaves the choice as it was.
    pickCategory ("Rain");
    processor->chooseSound ({});
    s.refresh();
    EXPECT_EQ (s.getSelectedCategory(), "Rain");
    EXPECT_EQ (text ("sound"), "No sound");

    // An index outside the list changes nothing but still refreshes.
    s.onCategoryChosen ("category", 99);
    s.onCategoryChosen ("category", -1);
    EXPECT_EQ (s.getSelectedCategory(), "Rain");

    // A category that went away leaves the box with nothing selected, showing its placeholder.
    library().getChildFile ("Rain").deleteRecursively();
    processor->getLibrary().rescan();
    s.refresh();
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getText(), "");
    EXPECT_EQ (box.getTextWhenNothingSelected(), "Category");
    EXPECT_EQ (box.getNumItems(), 3);
}

// A pick from the box's menu is announced asynchronously; the editor's refresh ticks that come
// before the announcement keep it.
TEST_F (SourceStripCategories, APickSurvivesTheTicksBeforeItsAnnouncement)
{
    writeWav (library().getChildFile ("Rain/drops.wav"), 4800);
    writeWav (library().getChildFile ("Field/owl.wav"), 4800);
    auto& s = makeStrip();
    auto& box = categoryBox();
    const auto sound = current();

    for (auto* name : { "Rain", "Field", "Generated" })
    {
        SCOPED_TRACE (name);
        const int id = processor->soundCategories().indexOf (name) + 1;
        box.setSelectedId (id, juce::sendNotificationAsync); // as the box's menu does
        s.refresh();
        s.refresh();
        EXPECT_TRUE (pumpUntil ([&] { return s.getSelectedCategory() == name; }, 2000));
        s.refresh();
        EXPECT_EQ (box.getText(), name);
    }
    EXPECT_EQ (current(), sound);

    // A sound change before the announcement still moves the box to the sound's category.
    box.setSelectedId (processor->soundCategories().indexOf ("Rain") + 1, juce::sendNotificationAsync);
    processor->chooseSound ({ "Field", library().getChildFile ("Field/owl.wav").getFullPathName() });
    s.refresh();
    drevane::test::pumpMessages (100);
    EXPECT_EQ (s.getSelectedCategory(), "Field");
    EXPECT_EQ (box.getText(), "Field");
}

//==============================================================================
using SourceStripMenu = StripFixture;

struct ShownMenu
{
    int shown = 0;
    juce::PopupMenu menu;
    juce::Component* target = nullptr;
    SourceStrip::MenuAnswer answer;
};

void recordMenus (SourceStrip& s, ShownMenu& out)
{
    s.showMenu = [&out] (const juce::PopupMenu& m, const juce::PopupMenu::Options& o, SourceStrip::MenuAnswer a)
    {
        ++out.shown;
        out.menu = m;
        out.target = o.getTargetComponent();
        out.answer = std::move (a);
    };
}

struct MenuRow
{
    int id;
    juce::String text;
    bool ticked;
};

std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        rows.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isTicked });
    return rows;
}

TEST_F (SourceStripMenu, ItemsTicksAndAnswers)
{
    for (auto* name : { "a", "b", "c" })
        writeWav (library().getChildFile (juce::String ("Rain/") + name + ".wav"), 4800);
    auto& s = makeStrip();
    ShownMenu shown;
    recordMenus (s, shown);

    // Generated: every generated sound by name, the current one ticked, at the sound button.
    s.onClick ("sound");
    ASSERT_EQ (shown.shown, 1);
    EXPECT_EQ (shown.target, s.find ("sound"));
    const auto& generated = sablewake::generatedSounds();
    auto rows = rowsOf (shown.menu);
    ASSERT_EQ (rows.size(), generated.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].id, (int) i + 1);
        EXPECT_EQ (rows[i].text, generated[i].name);
        EXPECT_EQ (rows[i].ticked, juce::String (generated[i].id) == "crackle") << generated[i].id;
    }

    // Dismissed, or out of range: nothing.
    for (int r : { 0, -1, (int) generated.size() + 1 })
    {
        shown.answer (r);
        EXPECT_EQ (current(), (SoundRef { "Generated", "gen:crackle" })) << r;
    }
    shown.answer (3);
    EXPECT_EQ (current(), (SoundRef { "Generated", juce::String ("gen:") + generated[2].id }));
    EXPECT_EQ (text ("sound"), generated[2].name);

    // A file category: names without extension, the playing file ticked.
    processor->chooseSound ({ "Rain", library().getChildFile ("Rain/b.wav").getFullPathName() });
    s.refresh();
    s.menu();
    rows = rowsOf (shown.menu);
    ASSERT_EQ (rows.size(), 3u);
    EXPECT_EQ (rows[0].text, "a");
    EXPECT_EQ (rows[1].text, "b");
    EXPECT_EQ (rows[2].text, "c");
    EXPECT_FALSE (rows[0].ticked);
    EXPECT_TRUE (rows[1].ticked);
    EXPECT_FALSE (rows[2].ticked);
    shown.answer (1);
    EXPECT_EQ (current(), (SoundRef { "Rain", library().getChildFile ("Rain/a.wav").getFullPathName() }));

    // An empty category gives an empty menu.
    pickCategory ("User");
    s.menu();
    EXPECT_TRUE (rowsOf (shown.menu).empty());
    shown.answer (1);
    EXPECT_EQ (current().category, "Rain");
}

//==============================================================================
using SourceStripInfo = StripFixture;

TEST_F (SourceStripInfo, InformationLineInEveryState)
{
    const auto dir = desktop();
    writeWav (dir.getChildFile ("48k.wav"), 8 * 48000, 2, 48000.0);
    writeWav (dir.getChildFile ("44k.wav"), 110250, 1, 44100.0);
    writeWav (dir.getChildFile ("tiny.wav"), 2);
    dir.getChildFile ("junk.wav").replaceWithText ("this is no audio file at all, only text");
    auto& s = makeStrip();

    struct Case
    {
        SoundRef ref;
        juce::String info;
    };
    auto file = [&] (const char* name) { return SoundRef { "User", dir.getChildFile (name).getFullPathName() }; };
    const Case cases[] = {
        { file ("48k.wav"), "48.0 kHz  8.0 s" },
        { file ("44k.wav"), "44.1 kHz  2.5 s" },
        { file ("missing.wav"), "File not found: missing.wav" },
        { file ("junk.wav"), "Unsupported or unreadable file" },
        { file ("tiny.wav"), "File is empty" },
        { { "Generated", "gen:no-such-noise" }, "Unknown generated sound" },
        { {}, "Drop audio here" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ref.sound);
        processor->chooseSound (c.ref);
        ASSERT_TRUE (loaded());
        s.refresh();
        EXPECT_EQ (text ("info"), c.info);
        EXPECT_EQ (text ("sound"), SablewakeProcessor::soundDisplayName (c.ref));
    }

    // While the loader holds the file, the line says so; then it shows the sample.
    {
        LoaderGate gate;
        processor->chooseSound (file ("44k.wav"));
        s.refresh();
        EXPECT_EQ (text ("info"), "Loading...");
        gate.open();
        ASSERT_TRUE (loaded());
    }
    s.refresh();
    EXPECT_EQ (text ("info"), "44.1 kHz  2.5 s");

    // "clear" empties the slot as an undoable choice.
    s.onClick ("clear");
    EXPECT_EQ (current(), SoundRef {});
    EXPECT_EQ (text ("sound"), "No sound");
    EXPECT_EQ (text ("info"), "Drop audio here");
    processor->undo();
    ASSERT_TRUE (loaded());
    s.refresh();
    EXPECT_EQ (current(), file ("44k.wav"));
    EXPECT_EQ (text ("info"), "44.1 kHz  2.5 s");
}

//==============================================================================
using SourceStripFolder = StripFixture;

TEST_F (SourceStripFolder, CreatesTheUserFolderAndOpensIt)
{
    RecordingOpener opener;
    auto& s = makeStrip();
    ASSERT_FALSE (userFolder().exists());

    s.onClick ("folder");
    EXPECT_TRUE (userFolder().isDirectory());
    ASSERT_EQ (opener.opened.size(), 1u);
    EXPECT_EQ (opener.opened[0], userFolder());

    s.onClick ("folder");
    EXPECT_EQ (opener.opened.size(), 2u);

    // Items without a button action do nothing.
    const auto sound = current();
    for (auto* id : { "info", "category", "Folder", "" })
        s.onClick (id);
    EXPECT_EQ (opener.opened.size(), 2u);
    EXPECT_EQ (current(), sound);

    // A "User" that cannot be a folder (a file holds the name) is not opened.
    userFolder().deleteRecursively();
    userFolder().replaceWithText ("in the way");
    s.onClick ("folder");
    EXPECT_EQ (opener.opened.size(), 2u);
}

//==============================================================================
using SourceStripChooser = StripFixture;

struct ShownChooser
{
    int shown = 0;
    SourceStrip::ChooserSpec spec;
    SourceStrip::ChooserAnswer answer;
};

void recordChoosers (SourceStrip& s, ShownChooser& out)
{
    s.showChooser = [&out] (juce::FileChooser&, const SourceStrip::ChooserSpec& spec, SourceStrip::ChooserAnswer a)
    {
        ++out.shown;
        out.spec = spec;
        out.answer = std::move (a);
    };
}

TEST_F (SourceStripChooser, MadeForSeveralSoundFilesFromTheMusicFolder)
{
    auto& s = makeStrip();
    ShownChooser shown;
    recordChoosers (s, shown);

    // No Music folder yet: JUCE names ~/Music anyway, the dialog starts nowhere in particular.
    s.onClick ("import");
    ASSERT_EQ (shown.shown, 1);
    EXPECT_EQ (shown.spec.title, "Import sounds");
    EXPECT_EQ (shown.spec.startFolder, juce::File());
    EXPECT_EQ (shown.spec.pattern, "*.wav;*.aif;*.aiff;*.flac;*.ogg;*.mp3");
    EXPECT_EQ (shown.spec.flags, 21);
    EXPECT_EQ (shown.spec.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                                     | juce::FileBrowserComponent::canSelectMultipleItems);

    const auto music = home.get().getChildFile ("Music");
    ASSERT_TRUE (music.createDirectory());
    s.importDialog();
    ASSERT_EQ (shown.shown, 2);
    EXPECT_EQ (shown.spec.startFolder, music);

    // Cancelled: no results, only a refresh.
    const auto before = current();
    shown.answer ({});
    EXPECT_EQ (current(), before);
    EXPECT_FALSE (userFolder().exists());

    // Chosen files are imported in their order; the first becomes the sound.
    writeWav (music.getChildFile ("one.wav"), 4800);
    writeWav (music.getChildFile ("two.ogg"), 4800);
    shown.answer ({ music.getChildFile ("two.ogg"), music.getChildFile ("one.wav"), music.getChildFile ("sub") });
    EXPECT_EQ (current(), (SoundRef { "User", userFolder().getChildFile ("two.ogg").getFullPathName() }));
    EXPECT_EQ (childNames (userFolder()), (juce::StringArray { "one.wav", "two.ogg" }));
}

//==============================================================================
using SourceStripLifetime = StripFixture;

TEST_F (SourceStripLifetime, LateMenuAndChooserAnswersDoNothing)
{
    writeWav (desktop().getChildFile ("rain.wav"), 4800);
    auto& s = makeStrip();
    ShownMenu menu;
    ShownChooser chooser;
    recordMenus (s, menu);
    recordChoosers (s, chooser);
    s.menu();
    s.importDialog();
    ASSERT_TRUE (menu.answer != nullptr);
    ASSERT_TRUE (chooser.answer != nullptr);

    const auto before = current();
    strip.reset();

    menu.answer (2);
    chooser.answer ({ desktop().getChildFile ("rain.wav") });
    EXPECT_EQ (current(), before);
    EXPECT_FALSE (userFolder().exists());
}

TEST_F (SourceStripLifetime, RealMenuClosedWithTheStrip)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
    ASSERT_TRUE (drevane::test::installXErrorHandler());
    drevane::test::ScreenLock screen;

    auto window = std::make_unique<juce::Component>();
    window->setBounds (0, 0, 720, 60);
    auto& s = makeStrip();
    window->addAndMakeVisible (s);
    window->addToDesktop (0);
    window->setVisible (true);

    const int before = juce::Desktop::getInstance().getNumComponents();
    s.menu();
    ASSERT_TRUE (pumpUntil ([&] { return juce::Desktop::getInstance().getNumComponents() > before; }, 5000));

    const auto sound = current();
    strip.reset();
    window.reset();
    pumpUntil ([&] { return juce::Desktop::getInstance().getNumComponents() < before; }, 2000);
    juce::PopupMenu::dismissAllActiveMenus();
    drevane::test::pumpMessages (50);
    EXPECT_EQ (current(), sound);
}

//==============================================================================
class SourceStripNoLibrary : public StripFixture
{
protected:
    SourceStripNoLibrary() : StripFixture (false) {}
};

TEST_F (SourceStripNoLibrary, FilesPlayWhereTheyLieAndNothingIsCreated)
{
    ASSERT_EQ (library(), juce::File());
    TempFolder elsewhere;
    const auto source = writeWav (elsewhere.get().getChildFile ("rain.wav"), 48000, 2, 48000.0);
    // "User" at the root of the file system (of the current drive on Windows).
#if JUCE_WINDOWS
    const juce::File rootUser (juce::File::getCurrentWorkingDirectory().getFullPathName().substring (0, 3) + "User");
#else
    const juce::File rootUser ("/User");
#endif
    const bool rootUserBefore = rootUser.exists();
    RecordingOpener opener;
    auto& s = makeStrip();

    EXPECT_EQ (categoryBox().getNumItems(), 2); // "Generated" and "User"

    s.filesDropped ({ source.getFullPathName() }, 1, 1);
    EXPECT_EQ (current(), (SoundRef { "User", source.getFullPathName() }));
    ASSERT_TRUE (loaded());
    s.refresh();
    EXPECT_EQ (text ("info"), "48.0 kHz  1.0 s");
    EXPECT_EQ (text ("sound"), "rain");
    EXPECT_EQ (categoryBox().getText(), "User");
    EXPECT_EQ (childNames (elsewhere.get()), (juce::StringArray { "rain.wav" }));

    s.onClick ("folder");
    EXPECT_TRUE (opener.opened.empty());
    EXPECT_EQ (rootUser.exists(), rootUserBefore);
    EXPECT_FALSE (home.get().getChildFile ("User").exists());
    EXPECT_TRUE (childNames (home.get()).isEmpty());
}
} // namespace
