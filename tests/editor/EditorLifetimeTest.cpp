// Editors opened and closed in real windows: many cycles, two at once, and closing while the
// preset menu, the save dialog or the import dialog is open, and a component that delivers
// messages while it goes. Run under ASan, these catch use after free.
#include "EditorTestSupport.h"
#include "ScreenLock.h"
#include "XErrorHandler.h"
#include "sablewake/SablewakeEditor.h"
#include "sablewake/SourceStrip.h"

using namespace drevane::test;

namespace
{
struct LifetimeTest : ::testing::Test
{
    ScreenLock screen;
    EditorHome home;
    sablewake::SablewakeProcessor processor;
    cv::layout::Result layout = emptyLayout (624, 496);

    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
        ASSERT_TRUE (installXErrorHandler());
    }

    std::unique_ptr<FrameFixture> open (int x = 60)
    {
        auto editor = std::make_unique<FrameFixture> (processor);
        editor->initialiseLayout (layout);
        editor->setTopLeftPosition (x, 60);
        // The frame paints every pixel; on Windows JUCE gives a title bar only to an opaque
        // window (see-through ones are layered windows).
        editor->setOpaque (true);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        return editor;
    }

    static int modalCount() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }
};
} // namespace

TEST_F (LifetimeTest, TwentyOpenAndCloseCycles)
{
    for (int i = 0; i < 20; ++i)
    {
        // Every other cycle the editor the processor itself opens, with its widgets.
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        if (i % 2 == 0)
        {
            editor = open();
        }
        else
        {
            editor.reset (processor.createEditor());
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }
        ASSERT_TRUE (editor->isOnDesktop());
        pumpMessages (i % 5 == 0 ? 300 : 30); // now and then long enough for the bars' timers
        processor.setCurrentProgram (i % processor.getNumPrograms()); // change messages in flight
        editor.reset();
        pumpMessages (10);
    }
    pumpMessages (300);
}

TEST_F (LifetimeTest, TwoEditorsClosedInEitherOrder)
{
    for (const bool firstGoesFirst : { true, false })
    {
        SCOPED_TRACE (firstGoesFirst ? "first closed first" : "second closed first");
        auto a = open (40), b = open (700);
        pumpMessages (100);
        processor.randomize();
        pumpMessages (50);
        EXPECT_EQ (a->getPresetBar().getNameButton().getButtonText(), b->getPresetBar().getNameButton().getButtonText());
        (firstGoesFirst ? a : b).reset();
        processor.setCurrentProgram (1);
        pumpMessages (300);
        auto& left = firstGoesFirst ? b : a;
        EXPECT_EQ (left->getPresetBar().getNameButton().getButtonText(), processor.getProgramName (1));
        left.reset();
        pumpMessages (50);
    }
}

TEST_F (LifetimeTest, ClosingWithThePresetMenuOpen)
{
    auto editor = open();
    pumpMessages (50);
    const int before = modalCount();
    editor->getPresetBar().showMenu();
    ASSERT_TRUE (pumpUntil ([&] { return modalCount() > before; }, 2000));
    editor.reset();
    pumpMessages (300);
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpUntil ([&] { return modalCount() == before; }, 2000));
    EXPECT_EQ (processor.getCurrentPresetName(), "Init");
}

TEST_F (LifetimeTest, ClosingWithTheSaveDialogOpenClosesItAndSavesNothing)
{
    auto editor = open();
    pumpMessages (50);
    editor->getPresetBar().showSaveDialog();
    juce::Component::SafePointer<juce::AlertWindow> dialog (editor->getPresetBar().getSaveDialog());
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Orphan");
    pumpMessages (100);
    editor.reset();
    EXPECT_TRUE (pumpUntil ([&] { return dialog == nullptr && modalCount() == 0; }, 2000));
    pumpMessages (100);
    EXPECT_FALSE (home.presetFolder.getChildFile ("Orphan.cvpreset").exists());
}

namespace
{
// A component that delivers messages while it goes, as an open Windows file dialog does (its
// destructor waits for the dialog's thread), and notes whether its editor's refresh was still
// running then.
struct MessagesWhileGoing : juce::Component
{
    explicit MessagesWhileGoing (const juce::Timer& editorTimer, bool& refreshRunning) : timer (editorTimer), running (refreshRunning) {}
    ~MessagesWhileGoing() override
    {
        running = timer.isTimerRunning();
        pumpMessages (150);
    }
    const juce::Timer& timer;
    bool& running;
};

struct EditorWithAComponentThatDeliversMessages : sablewake::SablewakeEditor
{
    EditorWithAComponentThatDeliversMessages (sablewake::SablewakeProcessor& p, bool& refreshRunning)
        : sablewake::SablewakeEditor (p)
    {
        addMapped ("messages-while-going", std::make_unique<MessagesWhileGoing> (*this, refreshRunning));
    }
};
} // namespace

TEST_F (LifetimeTest, TheRefreshStopsBeforeAnyComponentGoes)
{
    bool refreshRunning = true;
    auto editor = std::make_unique<EditorWithAComponentThatDeliversMessages> (processor, refreshRunning);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (100);
    ASSERT_TRUE (editor->isTimerRunning());
    editor.reset();
    EXPECT_FALSE (refreshRunning);
}

#if JUCE_WINDOWS
// The import dialog is Windows' own, on a thread of its own; closing the editor closes it.
TEST_F (LifetimeTest, ClosingWithTheImportDialogOpen)
{
    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    pumpMessages (100);
    auto* strip = dynamic_cast<sablewake::SablewakeEditor&> (*editor).getSourceStrip().find ("import");
    auto* import = dynamic_cast<juce::Button*> (strip);
    ASSERT_NE (import, nullptr);
    const auto sound = processor.currentSound();
    import->triggerClick();
    pumpMessages (1500); // the dialog opens on its own thread
    editor.reset();
    pumpMessages (300);
    EXPECT_EQ (processor.currentSound(), sound);
    EXPECT_EQ (modalCount(), 0);
}
#endif
