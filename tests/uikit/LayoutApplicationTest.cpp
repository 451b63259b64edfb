// Applying a solved layout: components placed on their cells at any scale, and the panels,
// titles, page grooves, tabs and labels painted behind them.
#include "layout/PaintLayout.h"
#include "layout/Result.h"

#include "Colours.h"
#include "ComponentProperties.h"
#include "Fonts.h"
#include "PixelProbe.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "NullProcessor.h"
#include <gtest/gtest.h>

using namespace cv::layout;
using drevane::test::differenceBounds;
using drevane::test::inkBounds;
using drevane::test::renderImage;

namespace
{
// Builds a solved cell in design units. Page -1 marks a cell outside any paged section, and such a
// cell gets no page accent.
Cell cell (const char* id, float x, float y, float w, float h, int page = -1)
{
    Cell c;
    c.id = id;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.page = page;
    return c;
}

// An editor with nothing in it, there only as an editor-kind ancestor for place() to convert
// coordinates from.
struct PlainEditor : juce::AudioProcessorEditor
{
    explicit PlainEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (800, 600); }
};

// Renders a whole layout at scale s into an image rounded up to whole pixels; a 320 by 220 layout
// at 1.5 gives 480 by 330. An empty TabSelected draws every tab selected.
juce::Image render (const Result& r, float s, const TabSelected& selected = {})
{
    return renderImage ((int) std::ceil ((float) r.width * s), (int) std::ceil ((float) r.height * s),
                        [&] (juce::Graphics& g) { paintLayout (r, g, s, selected); }, cv::colours::background);
}
} // namespace

TEST (LayoutPlace, RoundsCellEdgesHalfToEvenAtEveryScale)
{
    struct Case
    {
        Cell cell;
        float s;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { cell ("a", 10, 0, 10.5f, 5), 1.5f, { 15, 0, 16, 8 } },   // edges 15, 30.75; 0, 7.5
        { cell ("b", 20.5f, 0, 10, 5), 1.5f, { 31, 0, 15, 8 } },   // edges 30.75, 45.75
        { cell ("a", 10, 0, 10.5f, 5), 1.0f, { 10, 0, 10, 5 } },   // 20.5 goes down to 20
        { cell ("b", 20.5f, 0, 10, 5), 1.0f, { 20, 0, 10, 5 } },   // 20.5 and 30.5 go to the even side
        { cell ("c", 12.25f, 3.25f, 10, 10), 2.0f, { 24, 6, 20, 20 } }, // 24.5, 6.5, 44.5, 26.5
        { cell ("d", 24, 120, 576, 48), 0.6f, { 14, 72, 346, 29 } },
        { cell ("e", 32, 171, 112, 104), 2.5f, { 80, 428, 280, 260 } },
    };

    for (const auto& c : cases)
    {
        Result r;
        r.cells = { c.cell };
        juce::Component component;
        r.place (component, c.cell.id, c.s);
        EXPECT_EQ (component.getBounds(), c.expected) << c.cell.id << " at " << c.s;
    }
}

// Left's right edge and right's left edge are both 20.5. Rounding the same value gives the same
// pixel at every scale from 0.6 to 2.5.
TEST (LayoutPlace, NeighbouringCellsMeetWithoutGapOrOverlap)
{
    Result r;
    r.cells = { cell ("left", 10, 7.25f, 10.5f, 33.3f), cell ("right", 20.5f, 7.25f, 10, 33.3f) };
    for (float s = 0.6f; s <= 2.5f; s += 0.0125f)
    {
        juce::Component left, right;
        r.place (left, "left", s);
        r.place (right, "right", s);
        ASSERT_EQ (left.getRight(), right.getX()) << "scale " << s;
        ASSERT_EQ (left.getBounds().getVerticalRange(), right.getBounds().getVerticalRange());
    }
}

// An id that is not among the cells resets the component to an empty rectangle at 0, 0, replacing
// its earlier bounds.
TEST (LayoutPlace, UnknownCellGivesEmptyBoundsAtTheOrigin)
{
    Result r;
    r.cells = { cell ("known", 10, 10, 20, 20) };
    juce::Component c;
    c.setBounds (5, 6, 7, 8);
    r.place (c, "unknown", 1.5f);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int>());
}

// The cell on page 7 gives its slider the teal accent in the arcColour property, stored as the
// ARGB int. The cell with no page sets nothing but is still placed.
TEST (LayoutPlace, SlidersOnAPageTakeThePageAccentForTheirArc)
{
    Result r;
    r.cells = { cell ("paged", 0, 0, 60, 60, 7), cell ("plain", 60, 0, 60, 60) };

    juce::Slider direct;
    r.place (direct, "paged", 1.0f);
    EXPECT_EQ ((int) direct.getProperties()[cv::property::arcColour], (int) cv::colours::teal.getARGB());

    // A knob widget whose slider is a direct child: the slider gets it, the wrapper does not.
    juce::Component wrapper;
    juce::Label caption;
    juce::Slider inner;
    wrapper.addAndMakeVisible (caption);
    wrapper.addAndMakeVisible (inner);
    // Placing the wrapper hands the property to its Slider child and skips the Label.
    r.place (wrapper, "paged", 1.0f);
    EXPECT_EQ ((int) inner.getProperties()[cv::property::arcColour], (int) cv::colours::teal.getARGB());
    EXPECT_FALSE (wrapper.getProperties().contains (cv::property::arcColour));

    juce::Slider unpaged;
    r.place (unpaged, "plain", 1.0f);
    EXPECT_FALSE (unpaged.getProperties().contains (cv::property::arcColour));
    EXPECT_EQ (unpaged.getBounds(), juce::Rectangle<int> (60, 0, 60, 60));
}

// The cell is 120, 80, 64, 76 in design units, which is 180, 120, 96, 114 in the editor at scale
// 1.5. place subtracts the positions of the component's parents up to the editor.
TEST (LayoutPlace, CellsAreInEditorCoordinatesWhereverTheComponentSits)
{
    Result r;
    r.cells = { cell ("knob", 120, 80, 64, 76) };
    const float s = 1.5f; // (180, 120, 96, 114) in the editor

    NullProcessor processor;
    PlainEditor editor (processor);
    juce::Component panel, group;
    editor.addAndMakeVisible (panel);
    panel.setBounds (100, 50, 400, 300);
    panel.addAndMakeVisible (group);
    group.setBounds (20, 10, 200, 200);

    juce::Component onEditor, onPanel, inGroup;
    editor.addAndMakeVisible (onEditor);
    panel.addAndMakeVisible (onPanel);
    group.addAndMakeVisible (inGroup);

    r.place (onEditor, "knob", s);
    r.place (onPanel, "knob", s);
    r.place (inGroup, "knob", s);
    EXPECT_EQ (onEditor.getBounds(), juce::Rectangle<int> (180, 120, 96, 114));
    // The panel sits at 100, 50, so 180 - 100 = 80 and 120 - 50 = 70.
    EXPECT_EQ (onPanel.getBounds(), juce::Rectangle<int> (80, 70, 96, 114));
    // The group is at 20, 10 inside the panel, which is 120, 60 in the editor, giving 60, 60.
    EXPECT_EQ (inGroup.getBounds(), juce::Rectangle<int> (60, 60, 96, 114));
    // Mapping the result back to the editor lands on the cell's editor rectangle.
    EXPECT_EQ (editor.getLocalArea (&inGroup, inGroup.getLocalBounds()), juce::Rectangle<int> (180, 120, 96, 114));

    // Outside any editor there is nothing to convert from: the parent is taken as the editor.
    juce::Component host, child;
    host.setBounds (300, 300, 500, 500);
    host.addAndMakeVisible (child);
    r.place (child, "knob", s);
    // The host sits at 300, 300, yet the cell's rectangle is used unchanged.
    EXPECT_EQ (child.getBounds(), juce::Rectangle<int> (180, 120, 96, 114));
}

// panelTitle gives the upper-cased title, its area and a caps font. The font is 11.5 s when the
// title fits, shrinks toward the room when it does not, and never goes below 9 s.
TEST (LayoutTitle, FitsTheRoomLeftBesideTheDiceAndShrinksNoFurtherThanNinePixels)
{
    struct Case
    {
        float width;
        bool dice;
        const char* title;
    };
    const Case cases[] = {
        { 600, true, "Follow" }, { 152, true, "Output" },  { 90, true, "Texture section" },
        { 90, false, "Texture section" }, { 50, true, "Filter" }, { 46, true, "Filter" }, { 20, false, "Filter" },
    };

    for (const float s : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            Panel panel;
            panel.title = c.title;
            panel.bounds = { 12, 96, c.width, 160 };
            if (c.dice)
                panel.diceCellId = "x$dice";

            const auto t = panelTitle (panel, s);
            // Room is the panel width less 12 on each side, and less another 22 when there is a
            // dice. Width 90 with a dice leaves 44; width 46 with a dice, or 20 without one,
            // leaves 0.
            const float room = std::max (0.0f, c.width - 24 - (c.dice ? 22.0f : 0.0f));
            const auto full = cv::capsFont (11.5f * s);
            const float fullWidth = full.getStringWidthFloat (t.text);
            SCOPED_TRACE (juce::String (c.title) + " in " + juce::String (c.width) + " at " + juce::String (s));

            EXPECT_EQ (t.text, juce::String (c.title).toUpperCase());
            // The area starts at x 24, 12 in from the panel's left edge, has the panel's top and
            // is 24 high, all scaled by s.
            EXPECT_EQ (t.area, juce::Rectangle<float> (24 * s, 96 * s, room * s, 24 * s));

            // A panel with no room at all keeps the full size, just as a title that fits does.
            if (fullWidth <= room * s || room <= 0)
                EXPECT_FLOAT_EQ (t.font.getHeight(), full.getHeight()) << "a title that fits keeps its size";
            else
            {
                const auto floor = cv::capsFont (9.0f * s);
                EXPECT_LT (t.font.getHeight(), full.getHeight());
                EXPECT_GE (t.font.getHeight(), floor.getHeight() - 1e-4f);
                if (floor.getStringWidthFloat (t.text) <= room * s)
                    EXPECT_NEAR (t.font.getStringWidthFloat (t.text), room * s, 0.03f * room * s) << "shrunk to the room";
                else
                    EXPECT_FLOAT_EQ (t.font.getHeight(), floor.getHeight()) << "held at the floor";
            }
        }
}

// Pixels within colour distance 40 of the title colour must lie inside the title's area, allowing
// one pixel of slack left and right and none above or below.
TEST (LayoutTitle, IsDrawnInTheTitleColourInsideItsArea)
{
    Result r;
    r.width = 200;
    r.height = 120;
    Panel panel;
    panel.name = "follow";
    panel.title = "Follow";
    panel.bounds = { 10, 10, 180, 100 };
    panel.diceCellId = "follow$dice";
    r.panels = { panel };

    for (const float s : { 1.0f, 2.0f })
    {
        const auto image = render (r, s);
        const auto area = panelTitle (panel, s).area;
        const auto ink = inkBounds (image, [] (juce::Colour c) {
            return drevane::test::colourDistance (c, cv::colours::title) < 40;
        });
        ASSERT_FALSE (ink.isEmpty()) << s;
        EXPECT_GE ((float) ink.getX(), area.getX() - 1);
        EXPECT_LE ((float) ink.getRight(), area.getRight() + 1);
        EXPECT_GE ((float) ink.getY(), area.getY());
        EXPECT_LE ((float) ink.getBottom(), area.getBottom());
    }
}

namespace
{
// One panel with two pages: tabs at the top, a knob cell under each.
struct PagedPanel
{
    Result r;

    // Tab a sits at x 16 with a chosen width; tab b sits at x 160, 120 wide, with a chosen top. k1
    // on page 0 runs from x 20 to cellARight, and k2 on page 1 is 60 wide from cellBLeft.
    PagedPanel (float tabAWidth, float cellARight, float cellBLeft, float tabBTop = 30)
    {
        r.width = 320;
        r.height = 220;
        Panel panel;
        panel.name = "pages";
        panel.bounds = { 0, 0, 320, 200 };
        r.panels = { panel };

        Tab a;
        a.id = "one";
        a.x = 16, a.y = 30, a.w = tabAWidth, a.h = 16, a.index = 0;
        Tab b;
        b.id = "two";
        b.x = 160, b.y = tabBTop, b.w = 120, b.h = 16, b.index = 1;
        r.tabs = { b, a }; // sorted by x before pairing
        r.cells = { cell ("k1", 20, 60, cellARight - 20, 60, 0), cell ("k2", cellBLeft, 60, 60, 60, 1) };
    }

    // A copy with the tabs removed. Rendered alongside the full layout, it leaves only the tabs
    // and the groove as differences.
    Result withoutTabs() const
    {
        auto plain = r;
        plain.tabs.clear();
        return plain;
    }
};

// Columns of the groove painted below the tabs, found against the same panel without tabs.
juce::Rectangle<int> groove (const Result& r, const Result& plain, float s)
{
    const auto top = (int) std::ceil (50 * s); // below the tabs and their shadows
    // differenceBounds bounds the pixels that differ between the two renders inside the region
    // below the tabs.
    return differenceBounds (render (r, s), render (plain, s), { 0, top, (int) (320 * s), (int) (220 * s) - top });
}
} // namespace

// The expected x is the middle of the space between the further right of tab a and k1 and the
// nearer left of tab b and k2. When those cross, the plain tab gap is used instead. So 136 and 160
// give 148, 120 and 160 give 140, and 170 against 160 falls back to 76 to 160, giving 118.
TEST (LayoutDividers, GrooveSitsBetweenThePagesAndRunsFromBelowTheTabsToAboveTheBottom)
{
    struct Case
    {
        const char* what;
        float tabAWidth, cellARight, cellBLeft;
        float expectedX; // design x of the divider
    };
    const Case cases[] = {
        { "contents inside the tabs: middle of the tab gap", 120, 130, 170, 148 },
        { "contents leave a wider gap: its middle", 60, 120, 180, 140 },
        { "left contents reach past the right tab: tab gap", 60, 170, 200, 118 },
    };

    for (const float s : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at " + juce::String (s));
            PagedPanel p (c.tabAWidth, c.cellARight, c.cellBLeft);
            const auto found = groove (p.r, p.withoutTabs(), s);
            ASSERT_FALSE (found.isEmpty());

            // px is the expected column in device pixels. The groove may start half a scaled pixel
            // left of it and reach half a pixel plus its light edge, at least one pixel wide, to
            // its right.
            const int px = juce::roundToInt (c.expectedX * s);
            EXPECT_GE (found.getX(), (int) std::floor (px - 0.5f * s));
            EXPECT_LE (found.getRight(), (int) std::ceil (px + 0.5f * s + std::max (0.75f * s, 1.0f)));
            // The top is tab top 30 plus tab height 16 plus 14. The bottom is 22 above the panel's
            // bottom at 200, rounded up.
            EXPECT_EQ (found.getY(), (int) ((16 + 30 + 14) * s));
            EXPECT_EQ (found.getBottom(), (int) std::ceil ((200 - 22) * s));

            // At 2x the groove and its light edge each cover one whole pixel column: the panel body
            // under the outline colour at half alpha, then under white at alpha 15.
            if (s == 2.0f)
            {
                const auto image = render (p.r, s);
                const auto body = render (p.withoutTabs(), s);
                // Sampled at design y 120, between the groove's top at 60 and its bottom at 178.
                const int y = (int) (120 * s);
                // under gives the colour the bare panel would show with the ink laid over it; the
                // rendered pixel must match that within a distance of 2.
                const auto under = [&] (int x, juce::Colour ink) { return body.getPixelAt (x, y).overlaidWith (ink); };
                EXPECT_LE (drevane::test::colourDistance (image.getPixelAt (px - 1, y),
                                                          under (px - 1, cv::colours::outline.withAlpha ((juce::uint8) 128))), 2);
                EXPECT_LE (drevane::test::colourDistance (image.getPixelAt (px + 1, y),
                                                          under (px + 1, cv::colours::white.withAlpha ((juce::uint8) 15))), 2);
            }
        }
}

// This uses the second case's geometry, with the groove at 140; the lower panel adds a page 1 cell
// starting at x 20.
TEST (LayoutDividers, PagesOfAnotherPanelLeaveTheGrooveAlone)
{
    // Every paged section numbers its pages from 0, so the panel below has a page 1 of its own,
    // reaching further left than this panel's page 1.
    PagedPanel p (60, 120, 180);
    Panel below;
    below.name = "below";
    below.bounds = { 0, 210, 320, 100 };
    p.r.panels.push_back (below);
    p.r.cells.push_back (cell ("elsewhere", 20, 230, 60, 40, 1));
    p.r.height = 320;

    // The search is cut to the upper panel's 200 design units, 400 pixels at 2x, so the lower
    // panel's own drawing is left out.
    const auto found = groove (p.r, p.withoutTabs(), 2.0f).getIntersection ({ 0, 0, 640, 400 });
    ASSERT_FALSE (found.isEmpty());
    EXPECT_NEAR (found.getCentreX(), 280, 2) << "the middle of this panel's own pages (140 at 2x)";
}

// Moving tab b's top to 31 keeps it on one line with tab a at 30. At 31.5 it is more than 1 away,
// so no groove is painted.
TEST (LayoutDividers, TabsOnDifferentLinesGetNone)
{
    for (const float s : { 1.0f, 2.0f })
    {
        PagedPanel sameLine (120, 130, 170, 31);   // tops 1 apart still count as one line
        PagedPanel nextLine (120, 130, 170, 31.5f);
        EXPECT_FALSE (groove (sameLine.r, sameLine.withoutTabs(), s).isEmpty());

        // Beside the lower tab the second line's render matches the bare panel: no groove.
        const auto top = (int) std::ceil (50 * s);
        const auto region = juce::Rectangle<int> (0, top, (int) (320 * s), (int) (200 * s) - top);
        EXPECT_TRUE (differenceBounds (render (nextLine.r, s), render (nextLine.withoutTabs(), s), region).isEmpty()) << s;
    }
}

// An empty TabSelected draws every tab selected. A predicate is asked once per tab, which asked
// reaching 2 confirms.
TEST (LayoutTabsAndLabels, EmptyPredicateDrawsEveryTabSelectedAndLabelsSitCentred)
{
    PagedPanel p (120, 130, 170);
    ItemLabel label;
    label.text = "RATE";
    label.x = 40, label.y = 150, label.w = 100, label.h = 14;
    p.r.labels = { label };

    int asked = 0;
    const auto allSelected = render (p.r, 1.0f);
    const auto selectedByPredicate = render (p.r, 1.0f, [&] (const Tab&) { ++asked; return true; });
    // With only the tab of index 1 selected, tab a's rectangle changes and tab b's does not.
    const auto secondOnly = render (p.r, 1.0f, [] (const Tab& t) { return t.index == 1; });
    EXPECT_EQ (asked, 2);

    const auto tabA = juce::Rectangle<int> (16, 30, 120, 16);
    const auto tabB = juce::Rectangle<int> (160, 30, 120, 16);
    EXPECT_TRUE (differenceBounds (allSelected, selectedByPredicate, allSelected.getBounds()).isEmpty());
    EXPECT_FALSE (differenceBounds (allSelected, secondOnly, tabA).isEmpty()) << "the first tab is drawn unselected";
    EXPECT_TRUE (differenceBounds (allSelected, secondOnly, tabB).isEmpty());

    for (const float s : { 1.0f, 2.0f })
    {
        const auto image = render (p.r, s);
        // The label's own rectangle, scaled. Ink near the labelText colour is looked for inside
        // it, and its centre must sit at half of the label's 100 width.
        const auto region = juce::Rectangle<int> ((int) (40 * s), (int) (150 * s), (int) (100 * s), (int) (14 * s));
        const auto ink = inkBounds (image.getClippedImage (region), [] (juce::Colour c) {
            return drevane::test::colourDistance (c, cv::colours::labelText) < 60;
        });
        ASSERT_FALSE (ink.isEmpty()) << s;
        EXPECT_NEAR (ink.getCentreX(), 50 * s, 2 * s) << "centred in the label's rectangle";
    }
}
