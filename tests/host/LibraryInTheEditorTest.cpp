// The sound library as the editor shows it through the built bundle in the host program, driven
// with real X clicks and key presses on a display of the test's own: a library whose category
// is a link to "/" (a whole drive linked in) still opens, and its own sounds are there to pick.
#include "HostTestSupport.h"
#include "OwnDisplay.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <gtest/gtest.h>

#include <unistd.h>

using namespace drevane::test;

TEST (LibraryInTheEditor, ACategoryLinkingToTheRootOpensAndShowsTheLibrarysOwnSounds)
{
    for (auto* program : { "xvfb-run", "xdotool" })
        if (! onPath (program))
            GTEST_SKIP() << program << " is missing (make deps installs it)";

    TempFolder home;
    const auto library = home.get().getChildFile ("Documents/Corvane Sounds/Library/Sablewake");
    // "A Rain" sorts first, so it follows "Generated" in the category box.
    const auto drops = writeWav (library.getChildFile ("A Rain/drops.wav"), 4800);
    ASSERT_EQ (::symlink ("/", library.getChildFile ("Everything").getFullPathName().toRawUTF8()), 0);

    OwnDisplay display (home.get());
    ASSERT_TRUE (display.ok());
    HeldEditor editor (display, home.get().getChildFile ("hold"), home.get().getChildFile ("editor.png"));
    ASSERT_TRUE (editor.ready()) << editor.output();
    const auto& window = editor.window();
    juce::Thread::sleep (300);

    // The category box (design 20..122 x 58..78): its menu opens on "Generated", the next
    // category is the library's own; then ">" (design 312..330) takes that category's first sound.
    auto click = [&] (int x, int y)
    {
        EXPECT_TRUE (display.run ({ "xdotool", "mousemove", "--window", window, juce::String (x), juce::String (y), "sleep", "0.2",
                                    "click", "1" }));
        juce::Thread::sleep (800);
    };
    click (70, 68);
    EXPECT_TRUE (display.run ({ "xdotool", "key", "Down" }));
    juce::Thread::sleep (300);
    EXPECT_TRUE (display.run ({ "xdotool", "key", "Return" }));
    juce::Thread::sleep (500);
    click (321, 68);

    EXPECT_TRUE (editor.close());

    juce::MemoryBlock saved;
    ASSERT_TRUE (editor.folder().getChildFile ("state").loadFileAsData (saved));
    const auto chunk = HostState::fromSaved (saved).chunk();
    ASSERT_NE (chunk, nullptr);
    const auto* extra = chunk->getChildByName ("EXTRA");
    ASSERT_NE (extra, nullptr);
    EXPECT_EQ (extra->getStringAttribute ("category"), "A Rain");
    EXPECT_EQ (extra->getStringAttribute ("sound"), drops.getFullPathName());
}
