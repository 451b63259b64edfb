// The menus the editor pops up wear the kit's look in a real host, through the built bundle:
// JUCE's Linux plug-in client builds the editor on the host's thread under the message
// manager's lock, and a menu of its own window takes JUCE's default look-and-feel.
#include "HostTestSupport.h"
#include "OwnDisplay.h"
#include "PixelProbe.h"
#include "TestSupport.h"
#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
// How many of the area's pixels have exactly this colour.
int pixelsOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    area = area.getIntersection (image.getBounds());
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getARGB() == colour.getARGB() ? 1 : 0;
    return count;
}
} // namespace

TEST (EditorMenus, ThePresetMenuHasTheKitsBackgroundAndOutline)
{
    for (auto* program : { "xvfb-run", "xdotool" })
        if (! onPath (program))
            GTEST_SKIP() << program << " is missing (make deps installs it)";

    TempFolder home;
    OwnDisplay display (home.get());
    ASSERT_TRUE (display.ok());

    HeldEditor editor (display, home.get().getChildFile ("hold"), home.get().getChildFile ("editor.png"));
    ASSERT_TRUE (editor.ready()) << editor.output();
    const auto& window = editor.window();
    const auto& hold = editor.folder();

    auto grabScreen = [&]
    {
        const auto grab = hold.getChildFile ("grab"), screen = hold.getChildFile ("screen.png");
        screen.deleteFile();
        grab.create();
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000;
        while (grab.exists() && juce::Time::getMillisecondCounterHiRes() < end)
            juce::Thread::sleep (20);
        return juce::ImageFileFormat::loadFrom (screen);
    };

    juce::Thread::sleep (300);
    const auto before = grabScreen();
    ASSERT_TRUE (before.isValid());

    // The preset's name, "Init", in the header's preset bar (design 207..222 x 14..22).
    ASSERT_TRUE (display.run ({ "xdotool", "mousemove", "--window", window, "215", "18", "sleep", "0.2", "click", "1" }));
    juce::Thread::sleep (800);
    const auto after = grabScreen();
    ASSERT_TRUE (after.isValid());

    // The menu: where the screen changed to the kit's menu background (the live displays and
    // the help bar change too).
    const juce::Colour menuBackground (0xff18191d), outline (0xff2d2e33), stockBackground (0xff323e44);
    const auto menu = boundsWhere (after.getBounds(), [&] (int x, int y)
                                   { return after.getPixelAt (x, y) != before.getPixelAt (x, y)
                                            && after.getPixelAt (x, y) == menuBackground; });
    ASSERT_GT (menu.getWidth(), 60) << "no menu in the kit's colours";
    ASSERT_GT (menu.getHeight(), 40) << "no menu in the kit's colours";
    EXPECT_GT (pixelsOf (after, menu, menuBackground), menu.getWidth() * menu.getHeight() / 2) << "menu at " << menu.toString();
    EXPECT_GT (pixelsOf (after, menu.expanded (1), outline), menu.getHeight()) << "menu at " << menu.toString();
    EXPECT_EQ (pixelsOf (after, differenceBounds (before, after, before.getBounds()), stockBackground), 0);

    ASSERT_TRUE (display.run ({ "xdotool", "key", "Escape" }));
    EXPECT_TRUE (editor.close());
}
