// The editor frame on a fixture subclass: limits and aspect of a solved layout, the content
// area and help bar at several scales, both header arrangements, the section dice, the file
// drop, and the painting at several scales and densities.
#include "EditorTestSupport.h"
#include "Backdrop.h"
#include "KitResources.h"
#include "PixelProbe.h"
#include "vantor/FramePainting.h"
#include "Theme.h"
#include "layout/Rounding.h"

#include <cmath>
#include <vector>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace drevane::test;

namespace
{
// Rounds half to even, the same rule the frame uses, so 1562.5 gives 1562 and 1563.5 gives 1564.
// Expected pixels then land exactly where the frame puts them.
int roundEven (double v) { return (int) cv::layout::roundHalfEven (v); }

using FrameTest = EffectFixture;

// The width of the header title at the given text height, light weight and 0.3 kerning. It tells
// where the title, and so the header text, ends.
float titleWidth (float height)
{
    return cv::font (height, cv::FontWeight::light).withExtraKerningFactor (0.3f).getStringWidthFloat ("DREVANE");
}

// The width of the subtitle at the given height, regular weight and 0.26 kerning. It is added to
// the title's end when a design is wide enough to show the subtitle.
float subtitleWidth (float height)
{
    return cv::font (height, cv::FontWeight::regular).withExtraKerningFactor (0.26f).getStringWidthFloat ("REACTIVE TEXTURE");
}

// Where the subtitle and the wordmark's letters are drawn in the middle of a header w wide at
// scale s; the wordmark is probed left of where the brand mark alone would be drawn.
struct HeaderAreas
{
    // Both rectangles are in window pixels. Vertically each spans the middle 40 percent of the
    // header.
    juce::Rectangle<float> subtitle, wordmark;
};

HeaderAreas headerAreas (float w, float s)
{
    // u is the header height in pixels, 36 units. At s = 1 the areas span y = 10.8 to 25.2.
    const float u = 36.0f * s;
    const float subtitleX = 14.0f * s + titleWidth (juce::jmin (u / 2, 17.0f * s)) + 14.0f * s;
    // bh is the brand mark's height: at s = 1, 0.42 * 36 = 15.12 loses to 12.5.
    const float bh = juce::jmin (0.42f * u, 12.5f * s);
    // The wordmark probe starts 3 * bh right of the brand's left edge. It ends 12 units from the
    // right edge, minus a further 2.3 * 14 + 2 units.
    const float wordmarkX = w - 12.0f * s - cv::brandWidth (bh) + 3.0f * bh;
    return { { subtitleX, 0.3f * u, subtitleWidth (10.0f * s), 0.4f * u },
             { wordmarkX, 0.3f * u, w - 12.0f * s - 2.3f * 14.0f * s - 2.0f * s - wordmarkX, 0.4f * u } };
}

// The brightest blue of the pixels in an area: light text on the dark header.
int headerInk (const juce::Image& image, juce::Rectangle<float> area)
{
    return mostOf (image, area.getSmallestIntegerContainer(), [] (juce::Colour c) { return (int) c.getBlue(); });
}

struct HeaderProbes
{
    // The brightest blue value, from 0 to 255, read in each area.
    int subtitle, wordmark;
};

// Windows draws small text lighter than FreeType does: how bright the header's shown texts
// read at the least.
#if JUCE_WINDOWS
constexpr bool windowsText = true;
#else
constexpr bool windowsText = false;
#endif
// A shown subtitle must read above this: 95, or 88 on Windows.
constexpr int litSubtitle = windowsText ? 88 : 95;

HeaderProbes headerProbes (const juce::Image& image, float w, float s)
{
    const auto areas = headerAreas (w, s);
    return { headerInk (image, areas.subtitle), headerInk (image, areas.wordmark) };
}
} // namespace

// A new frame has its 800 x 500 design size but no pixel size until a layout or setSize gives one.
// The Advanced button exists but only becomes a child when a caller adds it.
TEST_F (FrameTest, ConstructionAddsTheBarsAndSetsNoSize)
{
    FrameFixture editor (processor);
    EXPECT_EQ (editor.getWidth(), 0);
    EXPECT_EQ (editor.getDesignWidth(), 800);
    EXPECT_EQ (editor.getDesignHeight(), 500);
    EXPECT_FALSE (editor.hasLayout());
    EXPECT_EQ (editor.getPresetBar().getParentComponent(), &editor);
    EXPECT_EQ (editor.getRandomBar().getParentComponent(), &editor);
    EXPECT_EQ (editor.getHelpBar().getParentComponent(), &editor);
    EXPECT_EQ (editor.getAdvancedButton().getParentComponent(), nullptr); // owned, not added
    EXPECT_EQ (editor.getAdvancedButton().getName(), "Advanced");
    EXPECT_EQ (editor.getAdvancedButton().getButtonText(), "Advanced");
    EXPECT_TRUE (cv::isOnDark (&editor.getPresetBar()));
    EXPECT_TRUE (cv::isOnDark (&editor.getRandomBar()));
    EXPECT_EQ (editor.getHelpBar().getIdleText(), "reactive texture layer");
    EXPECT_EQ (&editor.getPresetBar().getLookAndFeel(), &editor.getFrameLookAndFeel());
    EXPECT_TRUE (editor.getSectionDice().getDice().empty());
}

TEST_F (FrameTest, LayoutGivesLimitsAspectAndCompactBars)
{
    struct Case { int w, h, minW, minH, maxW, maxH; };
    // The limits are 0.6 and 2.5 times the design size, rounded half to even. For example, 624 *
    // 0.6 = 374.4 gives 374, 496 * 0.6 = 297.6 gives 298, and 468 * 0.6 = 280.8 gives 281.
    const Case cases[] = {
        { 624, 496, 374, 298, 1560, 1240 },
        { 625, 497, 375, 298, 1562, 1242 }, // 2.5 x 625 = 1562.5 rounds to the even 1562
        { 900, 468, 540, 281, 2250, 1170 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        const auto layout = emptyLayout (c.w, c.h);
        FrameFixture editor (processor);
        editor.initialiseLayout (layout);
        auto* constrainer = editor.getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        // The last argument is the design's aspect, width over height.
        expectLimits (*constrainer, c.minW, c.minH, c.maxW, c.maxH, (double) c.w / (double) c.h);
        EXPECT_EQ (editor.getWidth(), c.w);
        EXPECT_EQ (editor.getHeight(), c.h);
        EXPECT_TRUE (editor.isResizable());
        // A solved layout makes both bars compact and keeps the Advanced button hidden.
        EXPECT_TRUE (editor.getPresetBar().isCompact());
        EXPECT_TRUE (editor.getRandomBar().isCompact());
        EXPECT_FALSE (editor.getAdvancedButton().isVisible());

        // The host's size check keeps the aspect within the limits.
        juce::Rectangle<int> big (0, 0, 3000, 2000), tiny (0, 0, 100, 100);
        // The four flags stretch the bottom and right edges only, as when a host drags the corner.
        // The 3000 x 2000 request must then shrink to the maximum while keeping the aspect.
        constrainer->checkBounds (big, editor.getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true), false, false, true, true);
        EXPECT_LE (big.getWidth(), c.maxW);
        EXPECT_LE (big.getHeight(), c.maxH);
        // A tolerance of 0.01 leaves room for the whole-pixel rounding of the clamped width and
        // height.
        EXPECT_NEAR ((double) big.getWidth() / big.getHeight(), (double) c.w / c.h, 0.01);
        constrainer->checkBounds (tiny, editor.getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true), false, false, true, true);
        EXPECT_GE (tiny.getWidth(), c.minW);
        EXPECT_GE (tiny.getHeight(), c.minH);
    }
}

TEST_F (FrameTest, ContentAreaDarkTopAndHelpBarAtSeveralScales)
{
    const auto layout = emptyLayout (624, 496);
    struct Case { int w, h; };
    // Each size is tried with a solved layout and with only designWidth set. The help bar height
    // rounds half to even on the layout path and truncates on the plain one.
    for (const bool withLayout : { true, false })
    {
        for (const auto& c : { Case { 374, 298 }, Case { 624, 496 }, Case { 936, 744 }, Case { 1560, 1240 }, Case { 1000, 300 } })
        {
            SCOPED_TRACE (juce::String (withLayout ? "layout " : "plain ") + juce::String (c.w));
            FrameFixture editor (processor);
            if (withLayout)
                editor.initialiseLayout (layout);
            else
                editor.designWidth = 624;
            // The constrainer's smallest size is 375 x 298 here: set the size directly.
            editor.setSize (c.w, c.h);
            // For example, at 936 pixels s = 1.5, so the top is 54, the bottom 39, and the content
            // is 0, 54, 936, 651.
            const double s = c.w / 624.0;
            const int top = (int) (36.0f * (float) s), bottom = (int) (26.0f * (float) s);
            // The content height is clamped at zero so that very short windows never give a
            // negative height.
            const juce::Rectangle<int> content (0, top, c.w, juce::jmax (0, c.h - top - bottom));
            EXPECT_EQ (editor.contentArea(), content);
            EXPECT_EQ (editor.laidOut, content);
            // darkTop always rounds half to even while the content top truncates. At 374 pixels,
            // 36 * 0.5994 = 21.58 gives darkTop 22 but a content top of 21.
            EXPECT_EQ ((int) editor.getProperties()[cv::property::darkTop], roundEven (36.0 * s));
            // At 374 pixels, 26 * 0.5994 = 15.58, so the help bar is 16 high with a layout and 15
            // without.
            const int hb = withLayout ? roundEven (26.0 * s) : (int) (26.0f * (float) s);
            EXPECT_EQ (editor.getHelpBar().getBounds(), juce::Rectangle<int> (0, c.h - hb, c.w, hb));
            EXPECT_FLOAT_EQ (editor.getHelpBar().scale, (float) s);
            if (withLayout)
            {
                // Only the layout path gives the look-and-feel a UI scale. The plain path leaves
                // it unset.
                ASSERT_TRUE (editor.getFrameLookAndFeel().getUiScale().has_value());
                EXPECT_FLOAT_EQ (*editor.getFrameLookAndFeel().getUiScale(), (float) s);
            }
            else
            {
                EXPECT_FALSE (editor.getFrameLookAndFeel().getUiScale().has_value());
            }
        }
    }

    // The smallest size of a 624 x 496 design: dark top 22 while the content starts at 21;
    // the help bar 16 high while the content ends 15 above the bottom.
    FrameFixture editor (processor);
    editor.initialiseLayout (layout);
    editor.setSize (374, 298);
    EXPECT_EQ ((int) editor.getProperties()[cv::property::darkTop], 22);
    EXPECT_EQ (editor.contentArea().getY(), 21);
    EXPECT_EQ (editor.getHelpBar().getHeight(), 16);
    EXPECT_EQ (editor.contentArea().getBottom(), 298 - 15);

    // Tiny and degenerate sizes never give negative sizes.
    editor.setSize (10, 10);
    EXPECT_GE (editor.contentArea().getHeight(), 0);
    // A design width of zero must not divide: the scale falls back to 1.
    editor.designWidth = 0;
    EXPECT_FLOAT_EQ (editor.scale(), 1.0f);
}

TEST_F (FrameTest, LayoutHeaderPlacesThePresetBarBetweenTextAndRandomBar)
{
    struct Case { int designW, designH, w; };
    const Case cases[] = { { 624, 496, 624 }, { 624, 496, 1248 }, { 760, 500, 760 }, { 1000, 600, 1000 }, { 1000, 600, 700 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.designW) + " at " + juce::String (c.w));
        const auto layout = emptyLayout (c.designW, c.designH);
        FrameFixture editor (processor);
        editor.initialiseLayout (layout);
        editor.setSize (c.w, juce::roundToInt (c.w * (double) c.designH / c.designW));
        const double s = (double) c.w / c.designW;
        const double D = c.designW;

        // textEnd in design units is the 14-unit margin, the title at 17, and a 20-unit gap. From
        // 900 units on, the subtitle and a 14-unit gap come before that gap.
        double textEnd = 14.0 + titleWidth (17.0f) + 20.0;
        if (D >= 900.0)
            textEnd += 14.0 + subtitleWidth (10.0f);
        // From 680 units the brand area holds the wordmark: the brand width at 12.5 plus 24. Below
        // 680 units it is a fixed 56.2.
        const double brandArea = D >= 680.0 ? cv::brandWidth (12.5f) + 24.0 : 56.2;

        const auto preset = editor.getPresetBar().getBounds();
        const auto random = editor.getRandomBar().getBounds();
        // The random bar is 248 units and ends where the brand area begins.
        EXPECT_EQ (random, juce::Rectangle<int> (roundEven ((D - brandArea - 248.0) * s), roundEven (7.0 * s),
                                                 roundEven (248.0 * s), roundEven (22.0 * s)));
        EXPECT_EQ (preset.getY(), roundEven (7.0 * s));
        EXPECT_EQ (preset.getHeight(), roundEven (22.0 * s));
        // Never over the header text, never closer than 8 units to the random bar.
        EXPECT_GE (preset.getX(), roundEven (textEnd * s) - 1);
        EXPECT_LE (preset.getRight(), random.getX() - (int) (8.0 * s) + 1);
        EXPECT_LE (preset.getWidth(), roundEven (244.0 * s));
        // Centred in the editor when the centred place is free.
        const double p = juce::jmin (D - brandArea - 256.0 - textEnd - 8.0, 244.0);
        const double centred = D / 2.0 - p / 2.0;
        // Centring is only required when a centred bar fits left of R. Otherwise the bar is pushed
        // aside and only the bounds above apply.
        if (centred + p <= D - brandArea - 256.0)
        {
            EXPECT_NEAR ((preset.getX() + preset.getWidth() / 2.0) / s, D / 2.0, 1.0);
        }
    }
}

TEST_F (FrameTest, LayoutHeaderHidesThePresetBarWhenNoRoomIsLeft)
{
    // Narrow enough that R - E - 8 is negative, so the bar gets no size: below 680 units the
    // brand area is 56.2, R = D - 56.2 - 256 and E = 14 + title + 20 (450 units with Linux's
    // text widths).
    const double textEnd = 14.0 + titleWidth (17.0f) + 20.0;
    // For x = 56.2 + 256 + textEnd + 8, a width of floor(x) - 2 makes R - E - 8 = width - x fall
    // between -3 and -2 units.
    const int width = (int) std::floor (56.2 + 256.0 + textEnd + 8.0) - 2;
    // Below 680 units the brand area is 56.2, as the sum above assumes.
    ASSERT_LT (width, 680);
    const auto layout = emptyLayout (width, 400);
    FrameFixture editor (processor);
    editor.initialiseLayout (layout);
    EXPECT_TRUE (editor.getPresetBar().getBounds().isEmpty());
}

TEST_F (FrameTest, PlainHeaderFromMeasuredWidths)
{
    struct Case { int designW, w, h; bool advanced; };
    const Case cases[] = { { 800, 800, 500, false }, { 900, 900, 468, false }, { 900, 1350, 702, true }, { 800, 400, 250, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + (c.advanced ? " with Advanced" : ""));
        FrameFixture editor (processor);
        // Without a layout, the frame measures text widths at run time and truncates every size to
        // whole pixels, as the sums below do.
        editor.designWidth = c.designW;
        if (c.advanced)
        {
            editor.addAndMakeVisible (editor.getAdvancedButton());
        }
        editor.setSize (c.w, c.h);
        const float s = (float) c.w / (float) c.designW;
        // The header is 36 units high, but never taller than the window.
        const int topH = juce::jmin (c.h, (int) (36.0f * s));
        // bh is at least 8. At 800 x 500, topH is 36 and 0.3 * 36 = 10.8 loses to 11, giving 10.8.
        // At 400 x 250, topH is 18, and 5.4 < 8 gives 8.
        const float bh = juce::jmin (juce::jmax (0.3f * (float) topH, 8.0f), 0.3f * (float) topH < 8.0f ? 8.0f : 11.0f * s);
        // F starts as the width left of the brand's area, clamped at zero.
        int F = c.w - juce::jmin (c.w, (int) (30.0f * s + cv::brandWidth (bh)));
        // T is the title block, the title text at 15.5 units plus 40 units. It never exceeds F.
        // The bars share what is left between T and the brand area.
        const int T = juce::jmin (F, (int) (cv::displayFont (15.5f * s).getStringWidthFloat ("Sablewake") + 40.0f * s));
        F -= T;
        // At s = 1 the bars sit at y = 7 and are 22 high. A header shorter than 2y gives height 0.
        const int y = (int) (7.0f * s), barH = juce::jmax (0, topH - 2 * y);

        const auto random = editor.getRandomBar().getBounds();
        EXPECT_EQ (random.getY(), y);
        EXPECT_EQ (random.getHeight(), barH);
        // The random bar takes up to 230 units from the right of the free span. Then a gap of up
        // to 12 units is taken off before the next item.
        EXPECT_EQ (random.getWidth(), juce::jmin (F, (int) (230.0f * s)));
        EXPECT_EQ (random.getRight(), T + F); // ends where the brand's area begins
        F -= random.getWidth();
        F -= juce::jmin (F, (int) (12.0f * s));
        if (c.advanced)
        {
            const auto adv = editor.getAdvancedButton().getBounds();
            // When added, the Advanced button takes up to 84 units just left of the random bar,
            // followed by another gap of up to 12 units.
            EXPECT_EQ (adv.getWidth(), juce::jmin (F, (int) (84.0f * s)));
            EXPECT_EQ (adv.getRight(), T + F);
            F -= adv.getWidth();
            F -= juce::jmin (F, (int) (12.0f * s));
        }
        const auto preset = editor.getPresetBar().getBounds();
        EXPECT_EQ (preset.getWidth(), juce::jmin (F, (int) (300.0f * s)));
        // The preset bar, up to 300 units, is centred in what is left between T and the last gap.
        EXPECT_EQ (preset.getX(), T + (F - preset.getWidth()) / 2);
        EXPECT_FALSE (editor.getPresetBar().isCompact());
        EXPECT_FALSE (editor.getRandomBar().isCompact());
    }
}

TEST_F (FrameTest, PlainHeaderAt900PutsThePresetBarOverTheSubtitle)
{
    // A known overlap of the plain arrangement: the painted subtitle reaches past the start of
    // the preset bar, so a long preset name covers it.
    FrameFixture editor (processor);
    editor.designWidth = 900;
    editor.setSize (900, 468);
    // The painted subtitle's right end in pixels at s = 1, worked out the way the layout path
    // measures it.
    const auto subtitleEnd = 14.0f + titleWidth (17.0f) + 14.0f + subtitleWidth (10.0f);
    EXPECT_GT (subtitleEnd, (float) editor.getPresetBar().getX());
    EXPECT_GT (editor.getPresetBar().getWidth(), 0);
}

TEST_F (FrameTest, SectionDiceRandomiseTheirSectionAndSitInTheirCells)
{
    // One panel with two parameter cells and a 16 x 16 dice cell at (200, 50) in design units.
    cv::layout::Result layout = emptyLayout (624, 496);
    cv::layout::Panel panel;
    panel.name = "filter-section";
    panel.title = "Filter";
    panel.cellIds = { "hp", "lp" };
    panel.diceCellId = "filter-dice";
    layout.panels.push_back (panel);
    layout.cells.push_back ({ "hp", 40, 80, 60, 60 });
    layout.cells.push_back ({ "lp", 120, 80, 60, 60 });
    layout.cells.push_back ({ "filter-dice", 200, 50, 16, 16 });

    FrameFixture editor (processor);
    // The components are matched to cells by their parameterID property. other's "width" is in no
    // panel.
    juce::Component hp, lp, other;
    hp.getProperties().set (cv::property::parameterID, "hp");
    lp.getProperties().set (cv::property::parameterID, "lp");
    other.getProperties().set (cv::property::parameterID, "width");
    for (auto* c : { &hp, &lp, &other })
        editor.addAndMakeVisible (*c);
    processor.excludeFromRandom ("lp");
    editor.initialiseLayout (layout);

    const auto& dice = editor.getSectionDice().getDice();
    ASSERT_EQ (dice.size(), 1u);
    auto& die = *dice[0].button;
    EXPECT_EQ (die.getParentComponent(), &editor);
    EXPECT_EQ (die.getProperties()[cv::property::helpText].toString(), vantor::EditorBase::diceHelpText);

    editor.setSize (936, 744); // s = 1.5
    // The dice cell is scaled by 1.5: 200 becomes 300, 50 becomes 75, and 16 becomes 24.
    EXPECT_EQ (die.getBounds(), juce::Rectangle<int> (300, 75, 24, 24));

    // A full random amount makes a roll likely to move hp.
    processor.setRandomAmount (1.0f);
    const auto before = [&] (const char* id) { return processor.parameters().getParameter (id)->getValue(); };
    const float hp0 = before ("hp"), lp0 = before ("lp"), width0 = before ("width");
    const int history = processor.getUndoHistorySize();
    bool moved = false;
    // A single roll may leave hp where it was, so up to ten clicks are tried. Each is followed by
    // 20 ms of message pumping, so anything the click posted runs before the check.
    for (int i = 0; i < 10 && ! moved; ++i)
    {
        die.triggerClick();
        pumpMessages (20);
        moved = before ("hp") != hp0;
    }
    EXPECT_TRUE (moved);
    EXPECT_EQ (before ("lp"), lp0);       // excluded from the randomiser
    EXPECT_EQ (before ("width"), width0); // in no section of this dice
    // Each roll adds to the undo history.
    EXPECT_GT (processor.getUndoHistorySize(), history);
}

TEST_F (FrameTest, FileDropNeedsAHandlerAndAnAudioFile)
{
    TempFolder files;
    // Each file holds only "x". The drop check accepts a.wav anyway, so it goes by name, place and
    // kind, not content.
    auto make = [&] (const char* name) { auto f = files.get().getChildFile (name); f.replaceWithText ("x"); return f.getFullPathName(); };
    const auto wav = make ("a.wav"), upper = make ("b.FLAC"), text = make ("c.txt");
    const auto folder = files.get().getChildFile ("d.wav");
    folder.createDirectory();
    // gone.mp3 is never created, so this names a missing file.
    const auto missing = files.get().getChildFile ("gone.mp3").getFullPathName();
    // A pipe named like a sound blocks whoever opens it (Windows has none, but device names,
    // which name a device in every folder); "~/..." names a file in the home folder.
#if JUCE_WINDOWS
    const auto fifo = files.get().getChildFile ("nul.ogg").getFullPathName();
#else
    const auto fifo = files.get().getChildFile ("pipe.ogg").getFullPathName();
    ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0600), 0);
#endif
    // The "~/home.wav" case below must be refused even though this file exists.
    ASSERT_TRUE (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("home.wav").replaceWithText ("x"));

    FrameFixture editor (processor);
    editor.setSize (800, 500);
    // Without a dropHandler, the frame takes no interest even in a WAV file.
    EXPECT_FALSE (editor.isInterestedInFileDrag ({ wav }));

    juce::File dropped;
    juce::Point<int> where;
    editor.dropHandler = [&] (const juce::File& f, juce::Point<int> p) { dropped = f; where = p; };

    struct Case { juce::StringArray files; bool interested; juce::String first; };
    // The first acceptable file in list order is passed on: text, missing, upper, wav gives upper.
    // Folders, missing files, relative or "~" paths, pipes and empty lists are refused.
    const Case cases[] = {
        { { wav }, true, wav },
        { { upper }, true, upper },
        { { text, folder.getFullPathName(), missing }, false, {} },
        { { text, missing, upper, wav }, true, upper },
        { { "relative.wav" }, false, {} },
        { { fifo }, false, {} },
        { { "~/home.wav" }, false, {} },
        { { fifo, "~/home.wav", wav }, true, wav },
        { {}, false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.files.joinIntoString (","));
        EXPECT_EQ (editor.isInterestedInFileDrag (c.files), c.interested);
        dropped = juce::File();
        // filesDropped is called even for refused lists, where dropped must stay empty.
        editor.filesDropped (c.files, 30, 40);
        EXPECT_EQ (dropped.getFullPathName(), c.first);
        if (c.interested)
        {
            EXPECT_EQ (where, juce::Point<int> (30, 40));
        }
    }
}

TEST_F (FrameTest, DragHighlightFollowsTheProviderAndIsPaintedOnlyWhenNotEmpty)
{
    FrameFixture editor (processor);
    editor.setSize (800, 500);
    editor.dropHandler = [] (const juce::File&, juce::Point<int>) {};
    const juce::StringArray files { "/tmp/x.wav" };
    const auto accent = juce::Colour (processor.product().accentColour);

    // Paints only what goes over the children, on a transparent image. It returns how many pixels
    // have alpha above 100, with the image.
    auto accentPixels = [&]
    {
        juce::Image image (juce::Image::ARGB, 800, 500, true);
        juce::Graphics g (image);
        editor.paintOverChildren (g);
        int n = 0;
        for (int y = 0; y < 500; y += 1)
            for (int x = 0; x < 800; x += 1)
                if (image.getPixelAt (x, y).getAlpha() > 100)
                    ++n;
        return std::make_pair (n, image);
    };

    // Without a dropAreaProvider, the highlight is the whole content area.
    editor.fileDragMove (files, 100, 100);
    EXPECT_EQ (editor.getDropHighlight(), editor.contentArea());
    auto [n, image] = accentPixels();
    EXPECT_GT (n, 0);
    // On the outline, one unit in from the content area's edge; nothing in the middle.
    const auto area = editor.contentArea();
    // One pixel into the content area, at the middle column.
    const auto onEdge = image.getPixelAt (400, area.getY() + 1);
    EXPECT_GT (onEdge.getAlpha(), 100);
    EXPECT_NEAR (onEdge.getRed(), accent.getRed(), 30);
    EXPECT_EQ (image.getPixelAt (400, 250).getAlpha(), 0);

    // A zero-width area is kept as the highlight but draws nothing.
    editor.dropAreaProvider = [] (juce::Point<int> p) { return juce::Rectangle<int> (p.x, p.y, 0, 50); };
    editor.fileDragMove (files, 10, 60);
    EXPECT_EQ (editor.getDropHighlight(), juce::Rectangle<int> (10, 60, 0, 50));
    EXPECT_EQ (accentPixels().first, 0); // zero width draws nothing

    editor.dropAreaProvider = [] (juce::Point<int> p) { return juce::Rectangle<int> (p.x, p.y, 60, 40); };
    editor.fileDragMove (files, 200, 200);
    EXPECT_EQ (editor.getDropHighlight(), juce::Rectangle<int> (200, 200, 60, 40));
    // Leaving the drag clears the highlight, and so does a drop.
    editor.fileDragExit (files);
    EXPECT_TRUE (editor.getDropHighlight().isEmpty());
    EXPECT_EQ (accentPixels().first, 0);

    editor.fileDragMove (files, 200, 200);
    editor.filesDropped (files, 200, 200);
    EXPECT_TRUE (editor.getDropHighlight().isEmpty());
}

TEST_F (FrameTest, PaintsBackdropHeaderTitleAndBrandAtEveryScale)
{
    const auto layout = emptyLayout (624, 496);
    struct Case { double uiScale; float density; };
    for (const auto& c : { Case { 1.0, 1.0f }, Case { 1.5, 1.0f }, Case { 2.5, 1.0f }, Case { 1.0, 2.0f } })
    {
        SCOPED_TRACE (juce::String (c.uiScale) + "x, density " + juce::String (c.density));
        FrameFixture editor (processor);
        editor.initialiseLayout (layout);
        // The window sizes round half to even: 624 * 2.5 = 1560 and 496 * 2.5 = 1240.
        const int w = roundEven (624 * c.uiScale), h = roundEven (496 * c.uiScale);
        editor.setSize (w, h);
        const auto s = (float) c.uiScale;
        // The density is the snapshot's scale factor, so the image is density times the window
        // size.
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, c.density);
        ASSERT_EQ (image.getWidth(), roundEven (w * c.density));
        // Converts window coordinates to the snapshot's physical pixels.
        auto at = [&] (float x, float y) { return image.getPixelAt ((int) (x * c.density), (int) (y * c.density)); };
        auto light = [] (juce::Colour col) { return (col.getRed() + col.getGreen() + col.getBlue()) / 3; };

        // The fixture records the area it was asked to paint, which must be the content area.
        EXPECT_EQ (editor.painted, editor.contentArea());
        // The backdrop was asked for at the physical pixel size.
        bool found = false;
        // The kit's backdrop cache lists the sizes it made. At density 2 a 624 x 496 window must
        // have asked for 1248 x 992.
        for (auto& e : cv::KitResources().backdrop().entries())
            found = found || (e.width == roundEven (w * c.density) && e.height == roundEven (h * c.density));
        EXPECT_TRUE (found);

        // Opaque everywhere; the header band darker than the body just below it.
        EXPECT_EQ (at (w / 2.0f, h / 2.0f).getAlpha(), 255);
        const auto u = 36.0f * s;
        int headerLight = 0, bodyLight = 0;
        // Samples every 7 pixels across the middle 40 percent of the width: 3 units into the
        // header, and 12 units below it.
        for (float x = 0.3f * w; x < 0.7f * w; x += 7.0f)
        {
            headerLight += light (at (x, 3.0f * s));
            bodyLight += light (at (x, u + 12.0f * s));
        }
        EXPECT_LT (headerLight, bodyLight);

        // The title's letters: some pixel near the text colour in its box, none on its left.
        int titleInk = 0;
        // Steps of half a pixel catch thin strokes, also at density 2.
        for (float y = u * 0.3f; y < u * 0.7f; y += 0.5f)
            for (float x = 14.0f * s; x < 14.0f * s + titleWidth (juce::jmin (u / 2, 17.0f * s)); x += 0.5f)
                titleInk = juce::jmax (titleInk, light (at (x, y)));
        EXPECT_GT (titleInk, 180);
        // This point, 6 units in, lies left of the title's 14-unit margin, so it must stay dark.
        EXPECT_LT (light (at (6.0f * s, u / 2)), 90);

        // A 624-unit design shows the brand mark only: copper-coloured strokes at the right end.
        int markInk = 0;
        // A box 14 units high at the header's middle, from 12 + 2.3 * 14 units in from the right
        // edge to 12 units. A red lead of 40 over blue picks out the copper strokes.
        for (float y = u / 2 - 7.0f * s; y < u / 2 + 7.0f * s; y += 0.5f)
            for (float x = w - 12.0f * s - 2.3f * 14.0f * s; x < w - 12.0f * s; x += 0.5f)
            {
                const auto p = at (x, y);
                if (p.getRed() > p.getBlue() + 40)
                    markInk = juce::jmax (markInk, (int) p.getRed());
            }
        EXPECT_GT (markInk, 150);

        // The frame line lights the outer edge a little above its neighbour inside.
        EXPECT_GT (light (at (0.2f, h / 2.0f)), light (at (4.0f * s, h / 2.0f)) - 2);
    }
}

TEST_F (FrameTest, SubtitleAndWordmarkDependOnTheDesignWidthNotTheWindow)
{
    for (const bool wide : { true, false })
    {
        const auto layout = emptyLayout (wide ? 1000 : 640, 600);
        // Window widths overlap between the two designs: 1000 at 0.6 is 600 pixels and 640 at 2 is
        // 1280. So only the design width can explain the result.
        for (const double scale : { 0.6, 1.0, 2.0 })
        {
            SCOPED_TRACE (juce::String (wide ? "wide " : "narrow ") + juce::String (scale));
            FrameFixture editor (processor);
            editor.initialiseLayout (layout);
            const int w = roundEven (layout.width * scale);
            editor.setSize (w, roundEven (600 * scale));
            // The bars are hidden so they cannot cover the probed areas.
            editor.getPresetBar().setVisible (false);
            editor.getRandomBar().setVisible (false);
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
            const auto [subtitle, wordmark] = headerProbes (image, (float) w, (float) scale);
            if (wide)
            {
                EXPECT_GT (subtitle, litSubtitle);
                EXPECT_GT (wordmark, windowsText ? 100 : 140);
            }
            else
            {
                EXPECT_LT (subtitle, 80);
                EXPECT_LT (wordmark, 80);
            }
        }
    }
}

TEST_F (FrameTest, SubtitleAndWordmarkHoldAtEveryWidthAndTheBarsLeaveRoomForThem)
{
    // Designs at each threshold and one unit below it, at every width the host may give.
    struct Case { int designW; bool subtitle, wordmark; std::vector<int> snapshotWidths; };
    // 900 and 680 are where the subtitle and the wordmark appear. For example, 540 is 0.6 * 900,
    // the smallest window for the 900-unit design.
    const Case cases[] = {
        { 900, true, true, { 540, 1000, 1080, 2000 } },
        { 899, false, true, {} },
        { 680, false, true, { 429, 683 } },
        { 679, false, false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.designW) + " units");
        const auto layout = emptyLayout (c.designW, 500);
        FrameFixture editor (processor);
        editor.initialiseLayout (layout);

        // Where the bars go when the header shows what this design shows.
        const double D = c.designW;
        double textEnd = 14.0 + titleWidth (17.0f) + 20.0;
        if (c.subtitle)
            textEnd += 14.0 + subtitleWidth (10.0f);
        const double brandArea = c.wordmark ? cv::brandWidth (12.5f) + 24.0 : 56.2;
        const double right = D - brandArea - 256.0;
        const double presetW = juce::jmin (right - textEnd - 8.0, 244.0);
        const double centred = D / 2.0 - presetW / 2.0;
        // The bar starts at textEnd when the text passes the centred place. Otherwise it is
        // centred, but never past right - presetW.
        const double presetX = textEnd > centred ? textEnd : juce::jmin (right - presetW, centred);
        ASSERT_GT (presetW, 0.0);

        juce::StringArray layoutWrong, paintWrong;
        // One image serves every width: wide enough for 2.5 * D, and 90 pixels high for a 36-unit
        // header at scale 2.5.
        juce::Image header (juce::Image::RGB, roundEven (2.5 * D), (int) std::ceil (36.0 * 2.5), true);
        // Every whole width the host may give. For 900 units that is 540 to 2250, or 1711 sizes.
        for (int w = roundEven (0.6 * D); w <= roundEven (2.5 * D); ++w)
        {
            editor.setSize (w, roundEven (w * 500.0 / D));
            const double s = w / D;
            const auto preset = editor.getPresetBar().getBounds();
            const auto random = editor.getRandomBar().getBounds();
            if (std::abs (preset.getX() - roundEven (presetX * s)) > 1 || std::abs (preset.getWidth() - roundEven (presetW * s)) > 1
                || std::abs (random.getX() - roundEven ((D - brandArea - 248.0) * s)) > 1)
                layoutWrong.add (juce::String (w));

            // The header's texts as the frame paints them at this size, on the dark header;
            // only what the probes read is cleared and drawn.
            const float fs = editor.scale();
            {
                const auto areas = headerAreas ((float) w, fs);
                juce::RectangleList<int> probed (areas.subtitle.getSmallestIntegerContainer());
                probed.add (areas.wordmark.getSmallestIntegerContainer());
                juce::Graphics g (header);
                // Only the probed rectangles are cleared and painted. Pixels left from earlier
                // widths lie outside what headerProbes reads.
                g.reduceClipRegion (probed);
                g.fillAll (juce::Colours::black);
                vantor::paintFrameHeaderText (g, processor.product(), (float) w, fs, editor.designUnits());
            }
            // Shown: clearly lit; not shown: dark but for the brand mark's edge next to it.
            const auto ink = headerProbes (header, (float) w, fs);
            // A shown text must read above 80. A hidden one must read below 20.
            auto wrong = [] (int probe, bool shown) { return shown ? probe <= 80 : probe >= 20; };
            if (wrong (ink.subtitle, c.subtitle) || wrong (ink.wordmark, c.wordmark))
                paintWrong.add (juce::String (w));
        }
        // For an empty list, layoutWrong[0] is an empty string, so the message still prints.
        EXPECT_TRUE (layoutWrong.isEmpty()) << layoutWrong.size() << " widths, from " << layoutWrong[0];
        EXPECT_TRUE (paintWrong.isEmpty()) << paintWrong.size() << " widths, from " << paintWrong[0];

        // The whole editor's own paint agrees, at sizes where a width in design units worked
        // out from the scale fell just short of the design width.
        editor.getPresetBar().setVisible (false);
        editor.getRandomBar().setVisible (false);
        for (const int w : c.snapshotWidths)
        {
            SCOPED_TRACE (w);
            editor.setSize (w, roundEven (w * 500.0 / D));
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
            const auto [subtitle, wordmark] = headerProbes (image, (float) w, editor.scale());
            // Values between 80 and the threshold fail the last two checks, as neither clearly lit
            // nor dark.
            EXPECT_EQ (subtitle > litSubtitle, c.subtitle) << subtitle;
            EXPECT_EQ (wordmark > 110, c.wordmark) << wordmark;
            EXPECT_TRUE (subtitle > litSubtitle || subtitle < 80) << subtitle;
            EXPECT_TRUE (wordmark > 110 || wordmark < 80) << wordmark;
        }
    }
}

TEST_F (FrameTest, TheCachedFrameMatchesDirectDrawing)
{
    const auto layout = emptyLayout (624, 496);
    struct Case { int w; float density; };
    for (const auto& c : { Case { 624, 1.0f }, Case { 936, 1.0f }, Case { 500, 2.0f } })
    {
        SCOPED_TRACE (juce::String (c.w) + " at density " + juce::String (c.density));
        FrameFixture editor (processor);
        editor.initialiseLayout (layout);
        editor.setSize (c.w, roundEven (c.w * 496.0 / 624.0));
        // With every child hidden, the snapshot is the frame alone, as paintFrame draws it.
        for (auto* child : editor.getChildren())
            child->setVisible (false);
        const auto w = (float) editor.getWidth(), h = (float) editor.getHeight(), s = editor.scale();

        // frameRedraws counts full draws of the frame. The first snapshot draws it, the second at
        // the same size and density copies the cache, and density * 1.5 draws it again.
        const int redrawsBefore = editor.frameRedraws();
        const auto first = editor.createComponentSnapshot (editor.getLocalBounds(), true, c.density);
        EXPECT_EQ (editor.frameRedraws(), redrawsBefore + 1);
        const auto second = editor.createComponentSnapshot (editor.getLocalBounds(), true, c.density);
        EXPECT_EQ (editor.frameRedraws(), redrawsBefore + 1); // the second paint is a copy
        // Another size or pixel scale draws afresh.
        editor.createComponentSnapshot (editor.getLocalBounds(), true, c.density * 1.5f);
        EXPECT_EQ (editor.frameRedraws(), redrawsBefore + 2);

        // The reference is drawn straight by paintFrame at the same pixel size and density
        // transform, so the frame's cache plays no part.
        juce::Image direct (juce::Image::ARGB, first.getWidth(), first.getHeight(), true);
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (c.density));
            vantor::paintFrame (g, processor.product(), w, h, s, editor.designUnits());
        }
        int worst = 0;
        // Every second pixel of both snapshots is checked. The largest difference in any colour
        // channel may be 2.
        for (const auto* image : { &first, &second })
            for (int y = 0; y < direct.getHeight(); y += 2)
                for (int x = 0; x < direct.getWidth(); x += 2)
                {
                    const auto a = image->getPixelAt (x, y), b = direct.getPixelAt (x, y);
                    worst = juce::jmax (worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                        std::abs (a.getBlue() - b.getBlue()));
                }
        EXPECT_LE (worst, 2);
    }
}
