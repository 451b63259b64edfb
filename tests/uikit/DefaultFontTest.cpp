// Text that JUCE's stock widgets draw in their default font comes out in the kit's faces while
// a kit look-and-feel exists, and JUCE's own default returns once none is left.
#include "PixelProbe.h"
#include "LookAndFeel.h"
#include "TestSupport.h"
#include "Theme.h"
#include "vantor/LookAndFeel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace drevane::test;

namespace
{
juce::Typeface* faceOf (const juce::Font& font) { return font.getTypefacePtr().get(); }

juce::Rectangle<int> lightInk (const juce::Image& image)
{
    return inkBounds (image, [] (juce::Colour c) { return c.getAlpha() > 0 && c.getBrightness() > 0.5f; });
}

// Width of the text's light ink when drawn on one line in that font.
int inkWidth (const juce::String& text, const juce::Font& font)
{
    auto image = blankImage (600, 60, juce::Colours::black);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawSingleLineText (text, 10, 40);
    return lightInk (image).getWidth();
}

bool isKitLookAndFeel (juce::LookAndFeel& lnf) { return dynamic_cast<cv::LookAndFeel*> (&lnf) != nullptr; }

const juce::String sample ("Quiet texture, warm follow");
} // namespace

TEST (DefaultFont, KitFacesStandInWhileAKitLookAndFeelExists)
{
    ASSERT_FALSE (isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel()));
    const auto* before = faceOf (juce::Font (14.0f));
    EXPECT_NE (before, cv::textTypeface().get());

    {
        auto first = std::make_unique<cv::LookAndFeel> (cv::colours::copper);
        EXPECT_TRUE (isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel()));
        EXPECT_EQ (faceOf (juce::Font (14.0f)), cv::textTypeface().get());

        vantor::LookAndFeel second (cv::colours::copper);
        first.reset();
        EXPECT_TRUE (isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel()));
        EXPECT_EQ (faceOf (juce::Font (14.0f, juce::Font::bold)), cv::textMediumTypeface().get());
    }

    EXPECT_FALSE (isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel()));
    EXPECT_NE (faceOf (juce::Font (14.0f)), cv::textTypeface().get());
}

// JUCE's Linux plug-in client builds and deletes the editor on the host's thread while it holds
// the message manager's lock; a kit look-and-feel made there installs the kit's default too.
// A thread without the lock leaves JUCE's default alone.
TEST (DefaultFont, AHostThreadHoldingTheMessageLockInstallsTheKitDefault)
{
    for (const bool locked : { true, false })
    {
        SCOPED_TRACE (locked ? "holding the lock" : "without the lock");
        std::atomic<bool> done { false };
        bool kitWhileAlive = ! locked, kitAfter = true;
        std::thread host ([&]
        {
            {
                std::optional<juce::MessageManagerLock> lock;
                if (locked)
                    lock.emplace();
                auto lnf = std::make_unique<cv::LookAndFeel> (cv::colours::copper);
                kitWhileAlive = isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel());
                lnf.reset();
                kitAfter = isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel());
            }
            done = true;
        });
        EXPECT_TRUE (pumpUntil ([&] { return done.load(); }, 10000));
        host.join();
        EXPECT_EQ (kitWhileAlive, locked);
        EXPECT_FALSE (kitAfter);
        EXPECT_FALSE (isKitLookAndFeel (juce::LookAndFeel::getDefaultLookAndFeel()));
    }
}

struct DefaultFontWidgets : ::testing::Test
{
    vantor::LookAndFeel lnf { cv::colours::copper };
    const int regularWidth = inkWidth (sample, cv::textFont (14.0f, false));
    const int mediumWidth = inkWidth (sample, cv::textFont (13.0f, true));

    void SetUp() override
    {
        // The comparison only means something if another face would measure differently.
        ASSERT_GT (std::abs (inkWidth (sample, juce::Font ("DejaVu Serif", 14.0f, juce::Font::plain)) - regularWidth), 8);
    }
};

TEST_F (DefaultFontWidgets, LabelAndTextEditor)
{
    juce::Label label ({}, sample);
    label.setLookAndFeel (&lnf);
    label.setFont (juce::Font (14.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setSize (400, 30);
    EXPECT_EQ (faceOf (lnf.getLabelFont (label)), cv::textTypeface().get());
    auto reference = blankImage (400, 30);
    {
        juce::Graphics g (reference);
        g.setColour (juce::Colours::white);
        g.setFont (cv::textFont (14.0f, false));
        g.drawFittedText (sample, label.getBorderSize().subtractedFrom (label.getLocalBounds()),
                          label.getJustificationType(), 1);
    }
    EXPECT_EQ (lightInk (label.createComponentSnapshot (label.getLocalBounds())), lightInk (reference));

    juce::TextEditor editor;
    editor.setLookAndFeel (&lnf);
    editor.setSize (400, 30);
    editor.setText (sample, false);
    EXPECT_EQ (faceOf (editor.getFont()), cv::textTypeface().get());
    EXPECT_NEAR (lightInk (editor.createComponentSnapshot (editor.getLocalBounds())).getWidth(), regularWidth, 2);

    label.setLookAndFeel (nullptr);
    editor.setLookAndFeel (nullptr);
}

TEST_F (DefaultFontWidgets, PopupMenuItemsAndHeaders)
{
    EXPECT_EQ (faceOf (lnf.getPopupMenuFont()), cv::textTypeface().get());
    // JUCE draws section headers in the menu font made bold.
    EXPECT_EQ (faceOf (lnf.getPopupMenuFont().boldened()), cv::textMediumTypeface().get());

    auto item = blankImage (500, 30, juce::Colours::black);
    {
        juce::Graphics g (item);
        lnf.drawPopupMenuItem (g, item.getBounds(), false, true, false, false, false, sample, {}, nullptr, nullptr);
    }
    EXPECT_NEAR (lightInk (item).getWidth(), inkWidth (sample, cv::textFont (15.0f, false)), 1);

    auto header = blankImage (500, 30, juce::Colours::black);
    {
        juce::Graphics g (header);
        lnf.setColour (juce::PopupMenu::headerTextColourId, juce::Colours::white);
        lnf.drawPopupMenuSectionHeader (g, header.getBounds(), sample);
    }
    EXPECT_NEAR (lightInk (header).getWidth(), inkWidth (sample, cv::textFont (15.0f, true)), 1);
}

TEST_F (DefaultFontWidgets, Tooltip)
{
    // JUCE lays tooltips out in its default font at 13, bold.
    EXPECT_EQ (faceOf (juce::Font (13.0f, juce::Font::bold)), cv::textMediumTypeface().get());

    const auto bounds = lnf.getTooltipBounds (sample, { 0, 0 }, { 0, 0, 1000, 1000 });
    auto image = blankImage (bounds.getWidth(), bounds.getHeight());
    {
        juce::Graphics g (image);
        lnf.drawTooltip (g, sample, bounds.getWidth(), bounds.getHeight());
    }
    EXPECT_NEAR (lightInk (image).getWidth(), mediumWidth, 1);
}

TEST_F (DefaultFontWidgets, AlertWindowFonts)
{
    // An alert window puts itself on the desktop when constructed, which a bare X server
    // refuses, so its fonts are checked where it takes them from: the title, the message and
    // the text editors it adds all come from these.
    EXPECT_EQ (faceOf (lnf.getAlertWindowTitleFont()), cv::textMediumTypeface().get());
    EXPECT_EQ (faceOf (lnf.getAlertWindowMessageFont()), cv::textTypeface().get());
    EXPECT_EQ (faceOf (lnf.getAlertWindowFont()), cv::textTypeface().get());

    juce::TextButton button ("Save");
    button.setSize (80, 24);
    EXPECT_EQ (faceOf (lnf.getTextButtonFont (button, 24)), cv::textTypeface().get());
}
