// The preset bar: its buttons over the preset list, the menu and its results, the save dialog
// and the save step's failures, the folder button's way out, and both arrangements.
#include "ChangeCounter.h"
#include "EditorTestSupport.h"
#include "ScreenLock.h"
#include "XErrorHandler.h"
#include "Theme.h"
#include "layout/Rounding.h"
#include "vantor/FolderOpener.h"
#include "vantor/PresetBar.h"

#include <map>
#include <vector>

using namespace drevane::test;

namespace
{
struct PresetBarTest : BarFixture<vantor::PresetBar>
{
    juce::StringArray failures;

    PresetBarTest()
    {
        bar.onSaveFailed = [this] (const juce::String& m) { failures.add (m); };
    }
};

struct MenuItem
{
    int id;
    juce::String text;
    bool ticked;
};

// The items of each sub-menu of the preset menu, by the sub-menu's title.
std::map<juce::String, std::vector<MenuItem>> subMenusOf (const juce::PopupMenu& menu)
{
    std::map<juce::String, std::vector<MenuItem>> subs;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (const auto* sub = it.getItem().subMenu.get())
            for (juce::PopupMenu::MenuItemIterator s (*sub); s.next();)
                subs[it.getItem().text].push_back ({ s.getItem().itemID, s.getItem().text, s.getItem().isTicked });
    return subs;
}

// The texts of one sub-menu's items, joined by '|'.
juce::String textsOf (const std::vector<MenuItem>& items)
{
    juce::StringArray texts;
    for (const auto& item : items)
        texts.add (item.text);
    return texts.joinIntoString ("|");
}
} // namespace

TEST_F (PresetBarTest, ThePreviousAndNextButtonsStepTheList)
{
    const auto last = processor.getProgramName (processor.getNumPrograms() - 1);
    bar.getNextButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return processor.getCurrentPresetName() == processor.getProgramName (1); }, 2000));
    bar.getPrevButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return processor.getCurrentPresetName() == "Init"; }, 2000));
    bar.getPrevButton().triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return processor.getCurrentPresetName() == last; }, 2000));
}

TEST_F (PresetBarTest, MenuHoldsSectionsSortedCategoriesTicksAndFixedItems)
{
    home.writePreset ("Zed/One.cvpreset", processor);
    home.writePreset ("Lo-fi/Two.cvpreset", processor);
    home.writePreset ("Plain.cvpreset", processor);
    home.writePreset ("Lo-fi/Init.cvpreset", processor);
    processor.setCurrentPresetName ("Init");

    const auto list = bar.getList().entries();
    auto menu = bar.buildMenu (list);

    struct Top { juce::String text; int id; bool header, separator, hasSub; };
    std::vector<Top> top;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        top.push_back ({ item.text, item.itemID, item.isSectionHeader, item.isSeparator, item.subMenu != nullptr });
    }
    auto subs = subMenusOf (menu);

    const std::vector<Top> expectedTop = {
        { "Factory", 0, true, false, false }, { "Factory", 0, false, false, true },
        { "User", 0, true, false, false },    { "Lo-fi", 0, false, false, true },
        { "User", 0, false, false, true },    { "Zed", 0, false, false, true },
        { "", 0, false, true, false },
        { "Save as...", vantor::PresetBar::saveAsItemId, false, false, false },
        { "Open preset folder", vantor::PresetBar::openFolderItemId, false, false, false },
    };
    ASSERT_EQ (top.size(), expectedTop.size());
    for (size_t i = 0; i < top.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (top[i].text, expectedTop[i].text);
        EXPECT_EQ (top[i].header, expectedTop[i].header);
        EXPECT_EQ (top[i].separator, expectedTop[i].separator);
        EXPECT_EQ (top[i].hasSub, expectedTop[i].hasSub);
        if (expectedTop[i].id != 0)
        {
            EXPECT_EQ (top[i].id, expectedTop[i].id);
        }
    }

    const auto& factory = subs["Factory"];
    ASSERT_EQ ((int) factory.size(), processor.getNumPrograms());
    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        EXPECT_EQ (factory[(size_t) i].id, i + 1);
        EXPECT_EQ (factory[(size_t) i].text, processor.getProgramName (i));
        EXPECT_EQ (factory[(size_t) i].ticked, i == 0); // only "Init" is current
    }

    // Each user item's id leads back to its own file; the factory and the user "Init" both tick.
    auto checkUser = [&] (const juce::String& category, std::vector<std::pair<juce::String, bool>> expected)
    {
        SCOPED_TRACE (category);
        const auto& items = subs[category];
        ASSERT_EQ (items.size(), expected.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            const auto& [id, text, ticked] = items[i];
            EXPECT_EQ (text, expected[i].first);
            EXPECT_EQ (ticked, expected[i].second);
            ASSERT_TRUE (id >= 1 && id <= (int) list.size());
            EXPECT_EQ (list[(size_t) id - 1].name, text);
            EXPECT_EQ (list[(size_t) id - 1].file.getParentDirectory().getFileName(),
                       category == "User" ? juce::String ("Sablewake") : category);
        }
    };
    checkUser ("Lo-fi", { { "Init", true }, { "Two", false } });
    checkUser ("User", { { "Plain", false } });
    checkUser ("Zed", { { "One", false } });
}

// The menu is made from the list it is given, itself one listing of the preset folder: what
// changes on disk after that listing changes neither the items nor their categories, so each
// item's id leads to the entry it shows. And a list in any order puts each entry into its own
// category's sub-menu, in list order.
TEST_F (PresetBarTest, MenuComesFromTheListAloneWhateverChangesOnDiskAfterIt)
{
    const auto gone = home.writePreset ("Lo-fi/Gone.cvpreset", processor);
    const auto moved = home.writePreset ("Lo-fi/Moved.cvpreset", processor);
    home.writePreset ("Zed/Kept.cvpreset", processor);
    const auto list = bar.getList().entries();

    ASSERT_TRUE (gone.deleteFile());
    ASSERT_TRUE (moved.moveFileTo (home.presetFolder.getChildFile ("Zed/Moved.cvpreset")));
    home.writePreset ("Zed/Added.cvpreset", processor);

    const auto subs = subMenusOf (bar.buildMenu (list));
    ASSERT_EQ (subs.count ("Lo-fi"), 1u);
    EXPECT_EQ (textsOf (subs.at ("Lo-fi")), "Gone|Moved");
    EXPECT_EQ (textsOf (subs.at ("Zed")), "Kept");
    for (const auto& [category, items] : subs)
        for (const auto& item : items)
        {
            ASSERT_TRUE (item.id >= 1 && item.id <= (int) list.size()) << item.text;
            const auto& entry = list[(size_t) item.id - 1];
            EXPECT_EQ (entry.name, item.text);
            EXPECT_TRUE (category == "Factory" ? entry.program >= 0 : entry.category == category) << item.text;
        }

    // Factory programs and two categories, mixed.
    const juce::File none;
    const std::vector<vantor::PresetBar::Entry> mixed = {
        { "Init", 0, none, {} },   { "b one", -1, none, "B" }, { "a one", -1, none, "A" },
        { "Second", 1, none, {} }, { "b two", -1, none, "B" }, { "a two", -1, none, "A" },
    };
    const auto mixedSubs = subMenusOf (bar.buildMenu (mixed));
    auto ids = [&] (const char* title)
    {
        juce::StringArray result;
        for (const auto& item : mixedSubs.at (title))
            result.add (juce::String (item.id) + " " + item.text);
        return result.joinIntoString ("|");
    };
    ASSERT_EQ (mixedSubs.size(), 3u);
    EXPECT_EQ (ids ("Factory"), "1 Init|4 Second");
    EXPECT_EQ (ids ("A"), "3 a one|6 a two");
    EXPECT_EQ (ids ("B"), "2 b one|5 b two");
}

TEST_F (PresetBarTest, MenuWithoutUserPresetsHasNoUserSection)
{
    auto menu = bar.buildMenu (bar.getList().entries());
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    EXPECT_EQ (texts, juce::StringArray ({ "Factory", "Factory", "", "Save as...", "Open preset folder" }));
}

TEST_F (PresetBarTest, MenuResults)
{
    const auto file = home.writePreset ("Mine.cvpreset", processor);
    const auto list = bar.getList().entries();
    ChangeCounter changes (processor);

    int opened = 0;
    juce::File openedFolder;
    const auto previous = vantor::setFolderOpener ([&] (const juce::File& f) { ++opened; openedFolder = f; });

    processor.setCurrentPresetName ("Untouched");
    bar.handleMenuResult (0, list);
    bar.handleMenuResult ((int) list.size() + 1, list);
    pumpMessages (30);
    EXPECT_EQ (processor.getCurrentPresetName(), "Untouched");
    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (bar.getSaveDialog(), nullptr);

    bar.handleMenuResult (3, list);
    EXPECT_EQ (processor.getCurrentPresetName(), processor.getProgramName (2));
    bar.handleMenuResult ((int) list.size(), list);
    EXPECT_EQ (processor.getCurrentPresetName(), "Mine");

    // The folder item makes a missing folder and hands it to the opener.
    home.presetFolder.deleteRecursively();
    bar.handleMenuResult (vantor::PresetBar::openFolderItemId, list);
    EXPECT_EQ (opened, 1);
    EXPECT_EQ (openedFolder, home.presetFolder);
    EXPECT_TRUE (home.presetFolder.isDirectory());
    vantor::setFolderOpener (previous);

    if (! hasDisplay())
        GTEST_SKIP() << "the save dialog is a window: needs an X server";
    ScreenLock screen; // the dialog takes the keyboard focus from other tests' windows
    ASSERT_TRUE (installXErrorHandler());
    bar.handleMenuResult (vantor::PresetBar::saveAsItemId, list);
    ASSERT_NE (bar.getSaveDialog(), nullptr);
    EXPECT_EQ (bar.getSaveDialog()->getName(), "Save preset");
    bar.getSaveDialog()->exitModalState (0);
    EXPECT_TRUE (pumpUntil ([&] { return bar.getSaveDialog() == nullptr; }, 2000));
}

TEST_F (PresetBarTest, TheSaveDialogWritesAPresetThatLoadsBack)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the save dialog is a window: needs an X server";
    ScreenLock screen; // the dialog takes the keyboard focus from other tests' windows
    ASSERT_TRUE (installXErrorHandler());

    processor.setCurrentPresetName ("Init");
    processor.setCurrentProgram (3); // a framework edit, so the history has entries
    auto* texture = processor.parameters().getParameter ("texture");
    texture->setValueNotifyingHost (0.42f);
    const int historySize = processor.getUndoHistorySize();
    ChangeCounter changes (processor);

    bar.showSaveDialog();
    auto* dialog = bar.getSaveDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTextEditor ("name")->getText(), processor.getProgramName (3));
    EXPECT_EQ (dialog->getTextEditor ("category")->getText(), "User");
    dialog->getTextEditor ("name")->setText ("  Night Rain  ");
    dialog->getTextEditor ("category")->setText ("Wet");
    auto* save = findButton (*dialog, "Save");
    ASSERT_NE (save, nullptr);
    // The program change's own change message goes first, so that the one counted next is the
    // save's (on Windows the click can come before it otherwise).
    ASSERT_TRUE (pumpUntil ([&] { return changes.count > 0; }, 3000));
    const int changesBefore = changes.count;
    save->triggerClick();

    const auto file = home.presetFolder.getChildFile ("Wet/Night Rain.cvpreset");
    // Generous: Wine without a window manager waits seconds for a closed window to go.
    ASSERT_TRUE (pumpUntil ([&] { return file.existsAsFile() && bar.getSaveDialog() == nullptr && changes.count > changesBefore; }, 10000));
    EXPECT_TRUE (failures.isEmpty());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text.substring (0, 60);
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Night Rain");
    EXPECT_EQ (bar.getNameButton().getButtonText(), "Night Rain");
    EXPECT_EQ (processor.getUndoHistorySize(), historySize); // saving records no snapshot

    texture->setValueNotifyingHost (0.9f);
    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_NEAR (texture->getValue(), 0.42f, 1e-6f);
}

TEST_F (PresetBarTest, CancelAndBlankNamesSaveNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the save dialog is a window: needs an X server";
    ScreenLock screen; // the dialog takes the keyboard focus from other tests' windows
    ASSERT_TRUE (installXErrorHandler());

    for (const bool cancel : { true, false })
    {
        SCOPED_TRACE (cancel ? "cancel" : "blank name");
        bar.showSaveDialog();
        auto* dialog = bar.getSaveDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->getTextEditor ("name")->setText (cancel ? "Kept Out" : "   ");
        findButton (*dialog, cancel ? "Cancel" : "Save")->triggerClick();
        EXPECT_TRUE (pumpUntil ([&] { return bar.getSaveDialog() == nullptr; }, 3000));
        pumpMessages (20);
    }
    EXPECT_FALSE (home.presetFolder.exists() && home.presetFolder.findChildFiles (juce::File::findFiles, true).size() > 0);
    EXPECT_TRUE (failures.isEmpty());
    EXPECT_EQ (processor.getCurrentPresetName(), "Init");
}

TEST_F (PresetBarTest, AFailedSaveKeepsTheNameAndSaysSo)
{
    ChangeCounter changes (processor);
    processor.setCurrentPresetName ("Before");

    // A name that cleans down to nothing or dots would be the hidden ".cvpreset".
    for (const auto* name : { "???", "..", "...", "/" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (bar.savePreset (name, "User"));
    }
    EXPECT_FALSE (home.presetFolder.getChildFile (".cvpreset").exists());

    // A directory standing where the file must go: the write fails. (Wine's ReplaceFile moves
    // such a directory aside and writes the file, which Windows' refuses.)
    home.presetFolder.getChildFile ("Taken.cvpreset/inside").createDirectory();
    const bool replacesFolders = runningUnderWine();
    if (! replacesFolders)
    {
        EXPECT_FALSE (bar.savePreset ("Taken", "User"));
    }

    // A plain file standing where the category folder must go.
    home.presetFolder.getChildFile ("Blocked").replaceWithText ("x");
    EXPECT_FALSE (bar.savePreset ("Name", "Blocked"));

    ASSERT_EQ (failures.size(), replacesFolders ? 5 : 6);
    for (auto& m : failures)
        EXPECT_EQ (m, "The preset could not be saved.");
    pumpMessages (30);
    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (processor.getCurrentPresetName(), "Before");
    EXPECT_FALSE (bar.savePreset ("   ", "User")); // blank: nothing at all, not even a message
    EXPECT_EQ (failures.size(), replacesFolders ? 5 : 6);
}

// The message of a failed save lives in the editor's window, as the save dialog does, and
// closes with the bar: left open it would stay modal over the host after the editor closed.
TEST (PresetBarFailureBox, InTheEditorsWindowAndClosedWithTheBar)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the message is a window: needs an X server";
    ScreenLock screen; // the message takes the keyboard focus from other tests' windows
    ASSERT_TRUE (installXErrorHandler());

    TempFolder home;
    ScopedHome scoped (home.get());
    sablewake::SablewakeProcessor processor;
    struct HostEditor : juce::AudioProcessorEditor
    {
        explicit HostEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (624, 496); }
    } editor (processor);
    auto bar = std::make_unique<vantor::PresetBar> (processor);
    editor.addAndMakeVisible (*bar);
    editor.addToDesktop (0);
    editor.setVisible (true);

    for (const bool dismissed : { true, false })
    {
        SCOPED_TRACE (dismissed ? "dismissed" : "left open");
        EXPECT_FALSE (bar->savePreset ("..", "User"));
        auto* box = bar->getFailureBox();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getParentComponent(), &editor);
        EXPECT_TRUE (box->isCurrentlyModal());
        EXPECT_EQ (box->getName(), "Save preset");
        if (dismissed)
        {
            auto* ok = findButton (*box, "OK");
            ASSERT_NE (ok, nullptr);
            ok->triggerClick();
            EXPECT_TRUE (pumpUntil ([&] { return bar->getFailureBox() == nullptr; }, 3000));
        }
    }

    bar.reset();
    EXPECT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 3000));
    EXPECT_EQ (editor.getNumChildComponents(), 0);
}

TEST (PresetBarFolders, ReadOnlyOrMissingPresetFolderFailsVisibly)
{
#if JUCE_WINDOWS
    // A file where the brand folder must go: no preset folder can be made below it. (Wine
    // runs as the Linux user, for whom no folder is read-only when that is root.)
    TempFolder home;
    ScopedHome scoped (home.get());
    ASSERT_TRUE (vantor::userfolders::brand (sablewake::thisProduct()).replaceWithText ("in the way"));
#else
    // /proc refuses new folders even to root: no preset folder can be made below it.
    ScopedHome readOnly (juce::File ("/proc"));
#endif
    sablewake::SablewakeProcessor processor;
    vantor::PresetBar bar (processor);
    juce::StringArray failures;
    bar.onSaveFailed = [&] (const juce::String& m) { failures.add (m); };

    processor.setCurrentPresetName ("Before");
    EXPECT_FALSE (bar.savePreset ("New", "User"));
    EXPECT_EQ (failures, juce::StringArray ("The preset could not be saved."));
    EXPECT_EQ (processor.getCurrentPresetName(), "Before");

    // The folder item opens nothing when the folder cannot be made.
    int opened = 0;
    const auto previous = vantor::setFolderOpener ([&] (const juce::File&) { ++opened; });
    bar.handleMenuResult (vantor::PresetBar::openFolderItemId, bar.getList().entries());
    vantor::setFolderOpener (previous);
    EXPECT_EQ (opened, 0);
}

TEST_F (PresetBarTest, NormalArrangement)
{
    struct Case { int w, h; };
    for (const auto& c : { Case { 300, 22 }, Case { 180, 30 }, Case { 40, 22 }, Case { 0, 22 } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        bar.setBounds (0, 0, c.w, c.h);
        int right = c.w;
        auto take = [&right] (int want) { want = juce::jlimit (0, right, want); right -= want; return want; };
        const int saveW = take (c.h);
        EXPECT_EQ (bar.getSaveButton().getBounds(), juce::Rectangle<int> (right, 0, saveW, c.h));
        take (c.h / 3);
        const int nextW = take (2 * c.h / 3);
        EXPECT_EQ (bar.getNextButton().getBounds(), juce::Rectangle<int> (right, 0, nextW, c.h));
        const int prevW = take (2 * c.h / 3);
        EXPECT_EQ (bar.getPrevButton().getBounds(), juce::Rectangle<int> (right, 0, prevW, c.h));
        take (c.h / 4);
        EXPECT_EQ (bar.getNameButton().getBounds(), juce::Rectangle<int> (0, 0, right, c.h));
    }
}

TEST_F (PresetBarTest, CompactArrangementCentresAGroupSizedByTheName)
{
    bar.setCompact (true);
    EXPECT_TRUE (bar.getNameButton().compact);

    struct Case { juce::String name; int w, h; };
    const Case cases[] = {
        { "Init", 244, 22 },
        { "A much longer preset name than fits", 244, 22 }, // the group grows to the bar's width
        { "Wide", 300, 33 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        bar.setBounds (0, 0, c.w, c.h);
        processor.setCurrentPresetName (c.name);
        bar.refreshName(); // also re-arranges: the name's width decides the group
        const auto x = (float) c.h / 22.0f;
        const auto textW = cv::fontWithTypeface (cv::textMediumTypeface(), 12.5f * x, juce::Font::bold)
                               .getStringWidthFloat (c.name);
        const int n = (int) cv::layout::roundHalfEven (textW + 16.0 * x);
        const int group = juce::jmin (n + 3 * c.h + c.h / 4, c.w);
        const int x0 = (c.w - group) / 2;

        EXPECT_EQ (bar.getPrevButton().getBounds(), juce::Rectangle<int> (x0, 0, c.h, c.h));
        EXPECT_EQ (bar.getSaveButton().getRight(), x0 + group);
        EXPECT_EQ (bar.getSaveButton().getWidth(), c.h);
        EXPECT_EQ (bar.getSaveButton().getX() - bar.getNextButton().getRight(), c.h / 4);
        EXPECT_EQ (bar.getNextButton().getWidth(), c.h);
        EXPECT_EQ (bar.getNameButton().getX(), bar.getPrevButton().getRight());
        EXPECT_EQ (bar.getNameButton().getRight(), bar.getNextButton().getX());
        if (group < c.w)
        {
            EXPECT_EQ (bar.getNameButton().getWidth(), n);
        }
        else
        {
            EXPECT_LT (bar.getNameButton().getWidth(), n);
        }
    }
}

TEST_F (PresetBarTest, NameFollowsChangeMessages)
{
    processor.setCurrentProgram (2);
    EXPECT_TRUE (pumpUntil ([&] { return bar.getNameButton().getButtonText() == processor.getProgramName (2); }, 2000));
}
