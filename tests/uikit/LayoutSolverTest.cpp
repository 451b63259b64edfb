// The solver as an editor calls it: the effect's own layout, the design size on the 8-pixel
// grid, the source strip, the work area and the layout warnings.
#include "layout/Solver.h"
#include <gtest/gtest.h>

using namespace cv::layout;

namespace
{
struct ExpectedCell
{
    const char* id;
    float x, y, w, h;
    int rowKind, widgetKind, page;
};

void expectCell (const Cell& c, const ExpectedCell& e)
{
    SCOPED_TRACE (e.id);
    EXPECT_EQ (c.id, juce::String (e.id));
    EXPECT_NEAR (c.x, e.x, 1e-3);
    EXPECT_NEAR (c.y, e.y, 1e-3);
    EXPECT_NEAR (c.w, e.w, 1e-3);
    EXPECT_NEAR (c.h, e.h, 1e-3);
    EXPECT_EQ (c.rowKind, e.rowKind);
    EXPECT_EQ (c.widgetKind, e.widgetKind);
    EXPECT_EQ (c.page, e.page);
}

void expectCells (const Result& r, const std::vector<ExpectedCell>& expected)
{
    ASSERT_EQ (r.cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectCell (r.cells[i], expected[i]);
}

Item item (const char* id, int widgetKind, int span = 1)
{
    Item i;
    i.id = id;
    i.widgetKind = widgetKind;
    i.span = span;
    return i;
}

SourceItem sourceItem (const char* id, const char* text, int kind, float width, int minWidth = 60)
{
    SourceItem s;
    s.id = id;
    s.text = text;
    s.kind = kind;
    s.width = width;
    s.minWidth = minWidth;
    return s;
}

// The effect's editor: a source strip, the follower band and the texture/filter/output band.
Description effectDescription()
{
    Description d;
    d.title = "Sablewake";
    d.widePresetBar = true;
    d.wideRandomBar = true;

    auto category = sourceItem ("category", "Category", 1, 104);
    category.items = { "Generated", "User" };
    d.sourceItems = { category,
                      sourceItem ("prev", "<", 8, 24),
                      sourceItem ("sound", "Sound", 10, 150),
                      sourceItem ("next", ">", 8, 24),
                      sourceItem ("clear", "close", 13, 24),
                      sourceItem ("import", "Import", 3, 60),
                      sourceItem ("folder", "Folder", 3, 60),
                      sourceItem ("info", "", 4, 0, 100) };

    d.bands.push_back (sideBySide ({ section ("follow", "Follow",
                                              { row (0, { item ("sens", 0), item ("rise", 0), item ("fall", 0),
                                                          item ("envelope", 2), item ("mode", 5) }) },
                                              "follow-trace") }));
    d.bands.push_back (sideBySide (
        { section ("texture-section", "Texture", { row (2, { item ("texture", 0), item ("width", 0), item ("routing", 5, 2) }) }, "texture-wave"),
          section ("filter", "Filter", { row (2, { item ("hp", 0), item ("lp", 0) }) }, "filter-curve"),
          section ("output-section", "Output", { row (2, { item ("mute", 2), item ("output", 0) }) }, "gain-meter") }));
    return d;
}

// A section whose one row of small knobs makes it 64 * knobs + 24 wide and 112 high.
Node smallSection (const char* name, int knobs, const char* view = "")
{
    std::vector<Item> items;
    for (int i = 0; i < knobs; ++i)
        items.push_back (item ((juce::String (name) + juce::String (i)).toRawUTF8(), 0));
    return section (name, name, { row (2, items) }, view);
}
} // namespace

TEST (LayoutSolverEffect, SolvesToItsDesignSizeWithoutWarnings)
{
    const auto r = layoutSolve (effectDescription());
    EXPECT_EQ (r.width, 624);
    EXPECT_EQ (r.height, 496);
    EXPECT_TRUE (r.warnings.isEmpty()) << r.warnings.joinIntoString ("; ");
    EXPECT_TRUE (r.labels.empty());
    EXPECT_TRUE (r.tabs.empty());
}

TEST (LayoutSolverEffect, PlacesEveryCellInOrder)
{
    expectCells (layoutSolve (effectDescription()),
                 { { "$source", 12, 48, 600, 40, 3, 4, -1 },
                   { "category", 20, 56, 104, 24, 3, 1, -1 },
                   { "prev", 128, 56, 24, 24, 3, 8, -1 },
                   { "sound", 156, 56, 150, 24, 3, 10, -1 },
                   { "next", 310, 56, 24, 24, 3, 8, -1 },
                   { "clear", 338, 56, 24, 24, 3, 13, -1 },
                   { "import", 366, 56, 60, 24, 3, 3, -1 },
                   { "folder", 430, 56, 60, 24, 3, 3, -1 },
                   { "info", 494, 56, 110, 24, 3, 4, -1 },
                   // band A: the one section takes all 16 px of spare width and the 6 px slack
                   { "follow-trace", 24, 120, 576, 48, 3, 4, -1 },
                   { "sens", 32, 171, 112, 104, 0, 0, -1 },
                   { "rise", 144, 171, 112, 104, 0, 0, -1 },
                   { "fall", 256, 171, 112, 104, 0, 0, -1 },
                   { "envelope", 372, 211, 104, 24, 0, 2, -1 },
                   { "mode", 484, 211, 104, 24, 0, 5, -1 },
                   { "follow$dice", 582, 99, 18, 18, 3, 3, -1 },
                   // band B: exactly its natural size
                   { "texture-wave", 24, 322, 256, 48, 3, 4, -1 },
                   { "texture", 24, 370, 64, 76, 2, 0, -1 },
                   { "width", 88, 370, 64, 76, 2, 0, -1 },
                   { "routing", 156, 396, 120, 24, 2, 5, -1 },
                   { "texture-section$dice", 262, 301, 18, 18, 3, 3, -1 },
                   { "filter-curve", 312, 322, 128, 48, 3, 4, -1 },
                   { "hp", 312, 370, 64, 76, 2, 0, -1 },
                   { "lp", 376, 370, 64, 76, 2, 0, -1 },
                   { "filter$dice", 422, 301, 18, 18, 3, 3, -1 },
                   { "gain-meter", 472, 322, 128, 48, 3, 4, -1 },
                   { "mute", 476, 396, 56, 24, 2, 2, -1 },
                   { "output", 536, 370, 64, 76, 2, 0, -1 },
                   { "output-section$dice", 582, 301, 18, 18, 3, 3, -1 } });
}

TEST (LayoutSolverEffect, MakesOnePanelPerSectionWithItsCells)
{
    struct ExpectedPanel
    {
        const char* name;
        const char* title;
        juce::Rectangle<float> bounds;
        juce::StringArray cellIds;
    };
    const std::vector<ExpectedPanel> expected {
        { "follow", "Follow", { 12, 96, 600, 194 }, { "follow-trace", "sens", "rise", "fall", "envelope", "mode" } },
        { "texture-section", "Texture", { 12, 298, 280, 160 }, { "texture-wave", "texture", "width", "routing" } },
        { "filter", "Filter", { 300, 298, 152, 160 }, { "filter-curve", "hp", "lp" } },
        { "output-section", "Output", { 460, 298, 152, 160 }, { "gain-meter", "mute", "output" } },
    };

    const auto r = layoutSolve (effectDescription());
    ASSERT_EQ (r.panels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& p = r.panels[i];
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (p.name, expected[i].name);
        EXPECT_EQ (p.title, expected[i].title);
        EXPECT_EQ (p.bounds, expected[i].bounds);
        EXPECT_EQ (p.cellIds, expected[i].cellIds);
        EXPECT_EQ (p.diceCellId, juce::String (expected[i].name) + "$dice");
    }
}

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
            d.sourceItems.push_back (sourceItem ("only", "", 3, c.sourceItem));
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
    d.sourceItems = { sourceItem ("chip", "C", 7, 100), sourceItem ("left", "", 4, 0),
                      sourceItem ("gap", "", 11, 0), sourceItem ("right", "", 4, -5) };
    const auto r = layoutSolve (std::move (d));
    ASSERT_EQ (r.width, 624);
    const float share = 472.0f / 3.0f;

    expectCells (r, { { "$source", 12, 48, 600, 40, 3, 4, -1 },
                      { "chip", 20, 60, 100, 16, 3, 7, -1 },
                      { "left", 124, 56, share, 24, 3, 4, -1 },
                      { "right", 124 + 2 * (share + 4), 56, share, 24, 3, 4, -1 },
                      { "a0", 24, 121, 64, 76, 2, 0, -1 },
                      { "a1", 88, 121, 64, 76, 2, 0, -1 },
                      { "a2", 152, 121, 64, 76, 2, 0, -1 },
                      { "a3", 216, 121, 64, 76, 2, 0, -1 },
                      { "a4", 280, 121, 64, 76, 2, 0, -1 },
                      { "a5", 344, 121, 64, 76, 2, 0, -1 },
                      { "a6", 408, 121, 64, 76, 2, 0, -1 },
                      { "a7", 472, 121, 64, 76, 2, 0, -1 },
                      { "a8", 536, 121, 64, 76, 2, 0, -1 },
                      { "a$dice", 582, 99, 18, 18, 3, 3, -1 } });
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
    std::vector<ExpectedCell> expected { { "$work", 12, 48, 600, hw, 3, 4, -1 },
                                         { "sq", 12, 48, hw, hw, 3, 4, -1 },
                                         { "fx", 126, 48, 150, hw, 3, 4, -1 },
                                         { "fx/0", 126, 48, 150, sub, 3, 4, -1 },
                                         { "fx/1", 126, 48 + sub + 4, 150, sub, 3, 4, -1 },
                                         { "fx/2", 126, 48 + 2 * (sub + 4), 150, sub, 3, 4, -1 },
                                         { "fl", 284, 48, flexWidth, hw, 3, 4, -1 } };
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
        d.bands = { sideBySide ({ section ("tall", "Tall", { row (0, { item ("k", 0) }) }, "view"), smallSection ("short", 1) }) };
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
        stacked.kind = 2;
        stacked.children = { section ("tall", "Tall", { row (0, { item ("k", 0) }) }, "view"), smallSection ("short", 1) };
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
            placed += cell.rowKind != 3 ? 1 : 0;
        EXPECT_EQ (placed, cellsWanted);
    }

    // The narrow workspace's flexible column is left with a negative width.
    const auto r = layoutSolve (cases.back().description);
    const auto* flex = r.findCell ("flex");
    ASSERT_NE (flex, nullptr);
    EXPECT_LT (flex->w, 0.0f);
}
