// The solver as an editor calls it: the design size on the 8-pixel grid, the source strip,
// the work area and the layout warnings. The effect's own layout is solved in the editor tests,
// where its description lives.
#include "ExpectedCells.h"
#include "LayoutBuilders.h"
#include "layout/Solver.h"
#include <gtest/gtest.h>

using namespace cv::layout;
using namespace drevane::test;

namespace
{
SourceItem sourceItem (const char* id, const char* text, WidgetKind kind, float width, int minWidth = 60)
{
    SourceItem s;
    s.id = id;
    s.text = text;
    s.kind = kind;
    s.width = width;
    s.minWidth = minWidth;
    return s;
}
} // namespace

TEST (LayoutSolverSize, WidthAndHeightSnapToTheEightPixelGrid)
{
    struct Case
    {
        const char* what;
        int knobs;         // one band of one section, 64 * knobs + 24 wide, 112 high; 0 for none
        float sourceItem;  // one fixed source item of this width; 0 for no strip
        int width, height;
    };
    // A bare layout of the narrow bars and an empty title needs 120 + 46 + 16 + 40 = 222.
    const Case cases[] {
        { "band 600 wide", 9, 0, 624, 200 },   // 600 + 24; 112 + 86 = 198
        { "band 664 wide", 10, 0, 688, 200 },
        { "strip 600 wide", 1, 584, 624, 248 }, // 16 + 584 + 24; 198 + 48 = 246
        { "strip 601 wide", 1, 585, 632, 248 },
        { "bars alone", 1, 0, 224, 200 },
        { "no bands", 0, 0, 224, 88 },          // 86
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Description d;
        if (c.knobs > 0)
            d.bands.push_back (sideBySide ({ smallSection ("s", c.knobs) }));
        if (c.sourceItem > 0)
            d.sourceItems.push_back (sourceItem ("only", "", WidgetKind::button, c.sourceItem));
        const auto r = layoutSolve (std::move (d));
        EXPECT_EQ (r.width, c.width);
        EXPECT_EQ (r.height, c.height);
    }
}

TEST (LayoutSolverSize, TitleWidthIsEstimatedFromItsUpperCasedCharacters)
{
    // 120 + 16 + 40 for the narrow bars, 46 of margins, 13 * 1.08 per unit of character width.
    const struct
    {
        const char* title;
        bool wideBars;
        int width;
    } cases[] {
        { "Sablewake", true, 536 },  // 9 * 0.66 -> 533.4
        { "Sablewake", false, 312 }, // 305.4
        { "....", false, 240 },      // 4 * 0.3 -> 238.8
        { "----", false, 256 },      // 4 * 0.54 -> 252.3
        { "AAAA", false, 264 },      // 4 * 0.66 -> 259.1
        { "iiii", false, 264 },      // upper-cased first, so not narrow
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        Description d;
        d.title = c.title;
        d.widePresetBar = d.wideRandomBar = c.wideBars;
        EXPECT_EQ (layoutSolve (std::move (d)).width, c.width);
    }
}

TEST (LayoutSolverSize, SlackGoesToTheFirstBandOrToTheWorkArea)
{
    // Two bands of 112: 8 + 224 + 86 = 318, grid 320, slack 2.
    Description d;
    d.bands = { sideBySide ({ smallSection ("a", 2) }), sideBySide ({ smallSection ("b", 2) }) };
    auto withWork = d;

    auto r = layoutSolve (std::move (d));
    EXPECT_EQ (r.height, 320);
    ASSERT_EQ (r.panels.size(), 2u);
    EXPECT_EQ (r.panels[0].bounds, juce::Rectangle<float> (12, 48, r.width - 24.0f, 114));
    EXPECT_EQ (r.panels[1].bounds.getY(), 48 + 114 + 8);
    EXPECT_EQ (r.panels[1].bounds.getHeight(), 112);

    // 318 + 100 + 8 = 426, grid 432, slack 6 for the work area.
    withWork.workHeight = 100;
    r = layoutSolve (std::move (withWork));
    EXPECT_EQ (r.height, 432);
    const auto* work = r.findCell ("$work");
    ASSERT_NE (work, nullptr);
    EXPECT_EQ (work->bounds(), juce::Rectangle<float> (12, 48, r.width - 24.0f, 106));
    EXPECT_EQ (r.panels[0].bounds, juce::Rectangle<float> (12, 48 + 106 + 8, r.width - 24.0f, 112));
}

TEST (LayoutSolverSource, WithoutItemsThereIsNoStripAndBandsStartBelowTheTopBar)
{
    Description d;
    d.bands = { sideBySide ({ smallSection ("a", 2) }) };
    const auto r = layoutSolve (std::move (d));
    EXPECT_EQ (r.findCell ("$source"), nullptr);
    ASSERT_EQ (r.panels.size(), 1u);
    EXPECT_EQ (r.panels[0].bounds.getY(), 48);
    EXPECT_EQ (r.height, 200); // 112 + 86, no strip term
}

TEST (LayoutSolverSource, FlexibleItemsShareTheLeftoverAndSpacersGetNoCell)
{
    // Width 624 from the band; fixed = 4 * 3 + 100 = 112; leftover 624 - 40 - 112 = 472 for three
    // flexible items, of which the spacer takes its share without a cell.
    Description d;
    d.bands = { sideBySide ({ smallSection ("a", 9) }) };
    d.sourceItems = { sourceItem ("chip", "C", WidgetKind::tab, 100), sourceItem ("left", "", WidgetKind::view, 0),
                      sourceItem ("gap", "", WidgetKind::spacer, 0), sourceItem ("right", "", WidgetKind::view, -5) };
    const auto r = layoutSolve (std::move (d));
    ASSERT_EQ (r.width, 624);
    const float share = 472.0f / 3.0f;

    expectCells (r, { { "$source", 12, 48, 600, 40, RowKind::strip, WidgetKind::view, -1 },
                      { "chip", 20, 60, 100, 16, RowKind::strip, WidgetKind::tab, -1 },
                      { "left", 124, 56, share, 24, RowKind::strip, WidgetKind::view, -1 },
                      { "right", 124 + 2 * (share + 4), 56, share, 24, RowKind::strip, WidgetKind::view, -1 },
                      { "a0", 24, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a1", 88, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a2", 152, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a3", 216, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a4", 280, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a5", 344, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a6", 408, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a7", 472, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a8", 536, 121, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                      { "a$dice", 582, 99, 18, 18, RowKind::strip, WidgetKind::button, -1 } });
}

TEST (LayoutSolverWork, ColumnsSquareFixedAndFlexibleWithSubCells)
{
    // Width 624 from the band: G = 600; height 112 + 86 + 108 = 306, grid 312, Hw = 100 + 6.
    Description d;
    d.bands = { sideBySide ({ smallSection ("a", 9) }) };
    d.workHeight = 100;
    WorkColumn square { "sq", 0, true, 0 }, fixed { "fx", 150, false, 3 }, flex { "fl", 0, false, 0 };
    d.workColumns = { square, fixed, flex };
    const auto r = layoutSolve (std::move (d));
    ASSERT_EQ (r.width, 624);
    ASSERT_EQ (r.height, 312);

    const float hw = 106, sub = (106 - 8) / 3.0f;
    const float flexWidth = 600 - (16 + 106 + 150);
    std::vector<ExpectedCell> expected { { "$work", 12, 48, 600, hw, RowKind::strip, WidgetKind::view, -1 },
                                         { "sq", 12, 48, hw, hw, RowKind::strip, WidgetKind::view, -1 },
                                         { "fx", 126, 48, 150, hw, RowKind::strip, WidgetKind::view, -1 },
                                         { "fx/0", 126, 48, 150, sub, RowKind::strip, WidgetKind::view, -1 },
                                         { "fx/1", 126, 48 + sub + 4, 150, sub, RowKind::strip, WidgetKind::view, -1 },
                                         { "fx/2", 126, 48 + 2 * (sub + 4), 150, sub, RowKind::strip, WidgetKind::view, -1 },
                                         { "fl", 284, 48, flexWidth, hw, RowKind::strip, WidgetKind::view, -1 } };
    ASSERT_GE (r.cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectCell (r.cells[i], expected[i]);
    EXPECT_EQ (r.panels[0].bounds.getY(), 48 + hw + 8);
    EXPECT_TRUE (r.warnings.isEmpty());
}

TEST (LayoutSolverWarnings, ReportsDoubtfulLayoutsAndStillPlacesEverything)
{
    struct Case
    {
        const char* what;
        Description description;
        juce::StringArray warnings;
    };
    std::vector<Case> cases;

    {   // 188 high next to 112 high: 76 short, and the short one then has 76 px of slack
        Description d;
        d.bands = { sideBySide ({ section ("tall", "Tall", { row (RowKind::large, { item ("k", WidgetKind::knob) }) }, "view"), smallSection ("short", 1) }) };
        cases.push_back ({ "unbalanced band", d, { "Unbalanced band: short 112 of 188", "short: vertical slack >48" } });
    }
    {   // 160 next to 112 is 48 short: not more than 48, and 48 px of slack is allowed; the
        // work area keeps the grid's slack away from the band
        Description d;
        d.bands = { sideBySide ({ smallSection ("view", 1, "v"), smallSection ("short", 1) }) };
        d.workHeight = 2;
        cases.push_back ({ "balanced enough", d, {} });
    }
    {   // a stacked band is not checked for balance
        Description d;
        Node stacked;
        stacked.kind = NodeKind::stacked;
        stacked.children = { section ("tall", "Tall", { row (RowKind::large, { item ("k", WidgetKind::knob) }) }, "view"), smallSection ("short", 1) };
        d.bands = { stacked };
        cases.push_back ({ "stacked", d, {} });
    }
    {   // three square columns of 202 and their gaps overflow a 600 wide work area
        Description d;
        d.bands = { sideBySide ({ smallSection ("a", 9) }) };
        d.workHeight = 200;
        d.workColumns = { { "a", 0, true, 0 }, { "b", 0, true, 0 }, { "c", 0, true, 0 }, { "flex", 0, false, 0 } };
        cases.push_back ({ "narrow workspace", d, { "Workspace narrower than its fixed parts" } });
    }

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto cellsWanted = [&] {
            int n = 0;
            for (auto& band : c.description.bands)
                for (auto& s : band.children)
                    n += (int) s.rows[0].items.size();
            return n;
        }();
        const auto r = layoutSolve (c.description);
        EXPECT_EQ (r.warnings, c.warnings);

        int placed = 0;
        for (auto& cell : r.cells)
            placed += cell.rowKind != RowKind::strip ? 1 : 0;
        EXPECT_EQ (placed, cellsWanted);
    }

    // The narrow workspace's flexible column is left with a negative width.
    const auto r = layoutSolve (cases.back().description);
    const auto* flex = r.findCell ("flex");
    ASSERT_NE (flex, nullptr);
    EXPECT_LT (flex->w, 0.0f);
}
