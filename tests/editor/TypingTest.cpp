// Typing into the effect's own editor in a real window, the way a musician does: the save
// dialog (click save, type a name, press Return) and the random amount's label. The keys go
// wherever JUCE's keyboard focus is, as the window's key events do.
#include "EditorTestSupport.h"
#include "ScreenLock.h"
#include "XErrorHandler.h"

using namespace drevane::test;

namespace
{
struct Typing : ::testing::Test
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

    vantor::EditorBase& frame() { return dynamic_cast<vantor::EditorBase&> (*editor); }
    vantor::PresetBar& presetBar() { return frame().getPresetBar(); }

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
    // focus, through its window; with nothing focused, to the editor's window.
    void press (const juce::KeyPress& key)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        auto* peer = focused != nullptr ? focused->getPeer() : editor->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            press (juce::KeyPress ((int) c, {}, c));
    }

    ~Typing() override
    {
        editor.reset();
        pumpMessages (100);
    }
};
} // namespace

TEST_F (Typing, TheSaveDialogTakesTheNameAndSavesItWithReturn)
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

// Under a window manager that focuses the window clicked, a click inside the editor first sends
// the focus to the host's window, which hands it back to the editor's window. When the click
// gives a text field the focus before the window has heard that the focus is back, the window
// then hands it to the component that had it before; the keys must still reach the field.
TEST_F (Typing, FocusTakenWhileTheWindowIsAwayStaysWithTheTextField)
{
    open ({ 624, 496 });
    auto* peer = editor->getPeer();
    auto& label = frame().getRandomBar().getAmountLabel();

    struct Case
    {
        const char* what;
        std::function<juce::Component*()> click; // what the click does; the field that gets the keys
        const char* typed;
        std::function<void()> check;
    };
    const auto preset = home.presetFolder.getChildFile ("Dawn Chorus.cvpreset");
    const Case cases[] = {
        { "the amount label, double-clicked", [&]() -> juce::Component* { label.showEditor(); return label.getCurrentTextEditor(); },
          "77", [&] { EXPECT_NEAR (processor.getRandomAmount(), 0.77f, 1e-6f); } },
        { "the save button", [&]() -> juce::Component* { presetBar().showSaveDialog(); return presetBar().getSaveDialog()->getTextEditor ("name"); },
          "Dawn Chorus", [&] { EXPECT_TRUE (pumpUntil ([&] { return preset.existsAsFile(); }, 2000)); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        label.grabKeyboardFocus(); // as the click's mouse-down does
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &label);
        peer->handleFocusLoss();   // the window manager gives the host's window the focus
        auto* field = c.click();   // the host has handed it back: the field takes it
        ASSERT_NE (field, nullptr);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), field);
        peer->handleFocusGain();   // and now the window hears that it has the focus again
        pumpMessages (100);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), field);
        type (c.typed);
        press (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages (100);
        c.check();
    }
}

// Why the editor guards its keys: JUCE 7.0.5 itself, when its window gets the focus back, gives
// it to the component that had it when the window lost it, even when another has taken it since
// (with no focus-lost call for that one). Should a JUCE upgrade change this, the editor's key
// focus guard may no longer be needed.
TEST (JuceWindowFocus, TheWindowGivesTheFocusBackToTheComponentOfBefore)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
    ASSERT_TRUE (installXErrorHandler());
    ScreenLock screen;
    juce::Component window;
    juce::TextEditor before, since;
    for (auto* field : { &before, &since })
        window.addAndMakeVisible (field);
    before.setBounds (10, 10, 100, 24);
    since.setBounds (10, 50, 100, 24);
    window.setBounds (80, 80, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }, 2000));
    pumpMessages (200);

    before.grabKeyboardFocus();
    ASSERT_TRUE (before.hasKeyboardFocus (false));
    window.getPeer()->handleFocusLoss();
    since.grabKeyboardFocus();
    EXPECT_TRUE (since.hasKeyboardFocus (false));
    window.getPeer()->handleFocusGain();
    EXPECT_TRUE (before.hasKeyboardFocus (false));
    EXPECT_FALSE (since.hasKeyboardFocus (false));
    window.removeFromDesktop();
}
