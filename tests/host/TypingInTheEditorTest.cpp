// Typing into the editor as a musician does, through the built bundle in the host program: real
// X mouse clicks and key presses (xdotool, through XTest) on a display of the test's own, with
// no window manager and with openbox, which gives the focus to the window clicked. The random
// amount is typed into the compact label, a preset name into the save dialog.
#include "HostTestSupport.h"
#include "OwnDisplay.h"
#include "PixelProbe.h"
#include "TestSupport.h"
#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
// The save button in the picture of the editor's header: the preset bar ends where the random
// bar's part of the header begins (design x 311.8 for a 624-unit design, whose header shows
// only the brand mark), and its rightmost light glyph is the save icon.
juce::Point<int> saveButtonIn (const juce::Image& picture)
{
    const float s = (float) picture.getWidth() / 624.0f;
    const int top = juce::roundToInt (9.0f * s), bottom = juce::roundToInt (27.0f * s);
    for (int x = (int) (311.0f * s); x > 0; --x)
        for (int y = top; y < bottom; ++y)
            if (lightness (picture.getPixelAt (x, y)) > 160)
                return { x - juce::roundToInt (5.0f * s), juce::roundToInt (18.0f * s) };
    return {};
}

struct TypingInTheEditor : ::testing::Test
{
    TempFolder folder;

    void SetUp() override
    {
        for (auto* program : { "xvfb-run", "xdotool", "openbox" })
            if (! onPath (program))
                GTEST_SKIP() << program << " is missing (make deps installs it)";
    }
};
} // namespace

TEST_F (TypingInTheEditor, TheAmountLabelAndTheSaveDialogTakeTheKeys)
{
    for (const bool windowManager : { false, true })
    {
        SCOPED_TRACE (windowManager ? "openbox" : "no window manager");
        TempFolder home;
        OwnDisplay display (home.get());
        ASSERT_TRUE (display.ok());

        juce::ChildProcess wm;
        if (windowManager)
        {
            const auto ready = home.get().getChildFile ("wm-ready");
            ASSERT_TRUE (wm.start (display.on ({ "openbox", "--sm-disable", "--startup", "touch " + ready.getFullPathName() }), 0));
            ASSERT_TRUE (waitForFile (ready, 20000));
        }

        const auto png = home.get().getChildFile ("editor.png");
        HeldEditor editor (display, home.get().getChildFile ("hold"), png);
        ASSERT_TRUE (editor.ready()) << editor.output();
        juce::Thread::sleep (300);
        const auto& window = editor.window();
        const auto picture = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (picture.isValid());
        ASSERT_EQ (picture.getWidth(), 624);

        auto click = [&] (juce::Point<int> at, int clicks)
        {
            EXPECT_TRUE (display.run ({ "xdotool", "mousemove", "--window", window, juce::String (at.x), juce::String (at.y),
                                        "sleep", "0.2", "click", "--repeat", juce::String (clicks), "--delay", "80", "1" }));
            juce::Thread::sleep (400);
        };
        auto type = [&] (const juce::String& text)
        {
            EXPECT_TRUE (display.run ({ "xdotool", "type", "--delay", "60", text }));
            EXPECT_TRUE (display.run ({ "xdotool", "key", "Return" }));
            juce::Thread::sleep (400);
        };

        // The amount label at the random bar's right end (design 532..568 x 7..29); a double
        // click opens its editor with the text selected.
        click ({ 550, 18 }, 2);
        type ("77");

        const auto save = saveButtonIn (picture);
        ASSERT_NE (save, juce::Point<int>());
        click (save, 1);
        type ("Dawn Chorus");

        const auto preset = home.get().getChildFile ("Documents/Corvane Sounds/Presets/Sablewake/Dawn Chorus.cvpreset");
        EXPECT_TRUE (waitForFile (preset, 3000));

        EXPECT_TRUE (editor.close());
        if (windowManager)
            wm.kill();

        juce::MemoryBlock saved;
        ASSERT_TRUE (editor.folder().getChildFile ("state").loadFileAsData (saved));
        const auto chunk = HostState::fromSaved (saved).chunk();
        ASSERT_NE (chunk, nullptr);
        EXPECT_NEAR (chunk->getDoubleAttribute ("randomAmount"), 0.77, 1e-6);
        EXPECT_EQ (chunk->getStringAttribute ("presetName"), "Dawn Chorus");
    }
}
