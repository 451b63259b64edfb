// The save dialog of the effect's own editor in a real window, driven the way a musician
// drives it: click save, type a name, press Return. The keys go wherever JUCE's keyboard
// focus is, as the window's key events do.
#include "EditorTestSupport.h"
#include "ScreenLock.h"
#include "XErrorHandler.h"

using namespace drevane::test;

namespace
{
struct SaveDialog : ::testing::Test
{
    ScreenLock screen;
    EditorHome home;
    sablewake::SablewakeProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
        ASSERT_TRUE (installXErrorHandler());
    }

    vantor::PresetBar& presetBar() { return dynamic_cast<vantor::EditorBase&> (*editor).getPresetBar(); }

    void open (juce::Point<int> size)
    {
        editor.reset (processor.createEditor());
        editor->setSize (size.x, size.y);
        editor->setTopLeftPosition (80, 80);
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_TRUE (pumpUntil ([&] { return editor->getPeer() != nullptr && editor->isShowing(); }, 2000));
        pumpMessages (300);
    }

    // What a key pressed on the keyboard does: it goes to the component that has JUCE's
    // focus, through its window; with nothing focused, to the window the dialog is in.
    void press (const juce::KeyPress& key)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        auto* peer = focused != nullptr ? focused->getPeer() : presetBar().getSaveDialog()->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            press (juce::KeyPress ((int) c, {}, c));
    }

    ~SaveDialog() override
    {
        editor.reset();
        pumpMessages (100);
    }
};
} // namespace

TEST_F (SaveDialog, TypedNameIsSavedWithReturn)
{
    for (const auto size : { juce::Point<int> (624, 496), juce::Point<int> (375, 298), juce::Point<int> (1560, 1240) })
    {
        SCOPED_TRACE (size.toString());
        home.presetFolder.deleteRecursively();
        open (size);
        processor.setCurrentProgram (3);
        const auto oldName = processor.getProgramName (3);
        ASSERT_TRUE (pumpUntil ([&] { return presetBar().getNameButton().getButtonText() == oldName; }, 2000));

        presetBar().getSaveButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return presetBar().getSaveDialog() != nullptr; }, 2000));
        pumpMessages (300);
        auto* dialog = presetBar().getSaveDialog();
        auto* name = dialog->getTextEditor ("name");
        ASSERT_NE (name, nullptr);

        // The name field has the focus with its whole text selected.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        EXPECT_EQ (focused, name) << (focused != nullptr ? typeid (*focused).name() + juce::String (" ") + focused->getName() : juce::String ("nothing"));
        EXPECT_EQ (name->getText(), oldName);
        EXPECT_EQ (name->getHighlightedRegion(), juce::Range<int> (0, oldName.length()));

        // The dialog lies over the editor, in front of it, drawn in the editor's own window:
        // neither a window manager nor a host can put it elsewhere or behind.
        EXPECT_EQ (dialog->getPeer(), editor->getPeer());
        const auto area = dialog->getScreenBounds();
        EXPECT_TRUE (editor->getScreenBounds().contains (area))
            << area.toString() << " outside " << editor->getScreenBounds().toString();
        EXPECT_TRUE (dialog->isShowing());
        auto* atCentre = juce::Desktop::getInstance().findComponentAt (area.getCentre());
        EXPECT_TRUE (atCentre == dialog || dialog->isParentOf (atCentre));

        // Typing replaces the name; Tab goes on to the category, whose text is selected too.
        type ("Dawn Chorus");
        press (juce::KeyPress (juce::KeyPress::tabKey));
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), dialog->getTextEditor ("category"));
        type ("Wet");
        press (juce::KeyPress (juce::KeyPress::returnKey));

        const auto file = home.presetFolder.getChildFile ("Wet/Dawn Chorus.cvpreset");
        EXPECT_TRUE (pumpUntil ([&] { return presetBar().getSaveDialog() == nullptr; }, 2000));
        EXPECT_TRUE (pumpUntil ([&] { return file.existsAsFile(); }, 2000));
        EXPECT_FALSE (home.presetFolder.getChildFile (oldName + ".cvpreset").exists());
        EXPECT_EQ (home.presetFolder.findChildFiles (juce::File::findFiles, true).size(), file.existsAsFile() ? 1 : 0);
        EXPECT_EQ (processor.getCurrentPresetName(), "Dawn Chorus");
        editor.reset();
        pumpMessages (100);
    }
}
