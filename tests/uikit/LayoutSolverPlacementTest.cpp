// Measuring and placing the parts of a layout: rows, sections (plain and paged, with their
// headers), and bands side by side or stacked.
#include "LayoutBuilders.h"
#include "layout/Rounding.h"
#include "layout/Solver.h"
#include <gtest/gtest.h>

using namespace cv::layout;
using drevane::test::item;
using drevane::test::smallSection;

namespace
{
using Rect = juce::Rectangle<float>;

// A bare group node of the given kind over its children, with no section fields set.
Node group (NodeKind kind, std::vector<Node> children)
{
    Node n;
    n.kind = kind;
    n.children = std::move (children);
    return n;
}

// A text measure of 6 per character, so header widths in these cases follow the character count;
// "Two" measures 18.
float sixPerChar (const juce::String& s) { return 6.0f * (float) s.length(); }

// Records a failure when the id is missing and returns an empty rectangle, so the caller's
// comparison fails instead of reading through a null pointer.
Rect cellRect (const Result& r, const juce::String& id)
{
    const auto* c = r.findCell (id);
    EXPECT_NE (c, nullptr) << id;
    return c != nullptr ? c->bounds() : Rect();
}

// Copies the node, measures it so its natural sizes are set, then places it into a fresh Result
// with the 6-per-character measure.
Result placed (const Node& node, Rect area)
{
    auto n = node;
    n.measure();
    Result r;
    placeNode (r, n, area, sixPerChar);
    return r;
}
} // namespace

// A section adds 24 to its widest row and 36 to its row heights, a view adds 48, and groups add 8
// between children. Row heights here are small 76, medium 90, large 104 and paged small 60; large
// slots are 112 wide and small ones 64.
TEST (LayoutMeasure, NaturalSizesOfSectionsAndGroups)
{
    Node paged = section ("p", "P", {}, {});
    // Page one's widest row is three small knobs, 192 wide, and both pages take that width side by
    // side. The height comes from page one alone, its single 60 row, even though page two has two
    // rows.
    paged.pages = { { "one", "One", { row (RowKind::small, { item ("a", WidgetKind::knob), item ("b", WidgetKind::knob), item ("c", WidgetKind::knob) }) }, -1, {}, false },
                    { "two", "Two", { row (RowKind::small, { item ("d", WidgetKind::knob) }), row (RowKind::small, { item ("e", WidgetKind::knob) }) }, -1, {}, false } };

    // First case: five large slots of 112 plus 24 gives 584, and 36 + 48 + 104 gives 188.
    const struct
    {
        const char* what;
        Node node;
        float width, height;
    } cases[] {
        { "knob row with a view", section ("f", "F", { row (RowKind::large, { item ("a", WidgetKind::knob), item ("b", WidgetKind::knob), item ("c", WidgetKind::knob), item ("d", WidgetKind::toggle), item ("e", WidgetKind::choiceButtons) }) }, "v"), 584, 188 },
        { "empty section", section ("e", "E", {}, {}), 24, 36 },
        { "widest of two rows", section ("w", "W", { row (RowKind::medium, { item ("a", WidgetKind::knob) }), row (RowKind::small, { item ("b", WidgetKind::knob, 3) }) }, {}), 216, 36 + 90 + 76 },
        { "stretch row", section ("s", "S", { row (RowKind::strip, { item ("a", WidgetKind::toggle, 2) }) }, {}), 192, 76 },
        { "paged: widest row per page, first page's paged heights", paged, 2 * 192 + 24, 36 + 20 + 60 },
        { "side by side", group (NodeKind::sideBySide, { smallSection ("a", 1), section ("t", "T", { row (RowKind::large, { item ("k", WidgetKind::knob) }) }, "v") }), 88 + 8 + 136, 188 },
        { "stacked", group (NodeKind::stacked, { smallSection ("a", 1), section ("t", "T", { row (RowKind::large, { item ("k", WidgetKind::knob) }) }, "v") }), 136, 112 + 8 + 188 },
        { "empty group", group (NodeKind::sideBySide, {}), 0, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto n = c.node;
        n.measure();
        EXPECT_FLOAT_EQ (n.naturalWidth, c.width);
        EXPECT_FLOAT_EQ (n.naturalHeight, c.height);
    }
}

// row copies its kind into sizeClass, and a section with a view gets a dice. grows is true when
// any node below, however deep, is set to expand.
TEST (LayoutMeasure, HelpersAndGrowth)
{
    const auto r = row (RowKind::small, { item ("a", WidgetKind::knob) });
    EXPECT_EQ (r.kind, RowKind::small);
    EXPECT_EQ (r.sizeClass, RowKind::small);

    const auto s = section ("n", "Title", {}, "view");
    EXPECT_EQ (s.kind, NodeKind::section);
    EXPECT_TRUE (s.hasDice);
    EXPECT_FALSE (s.grows());

    auto deep = smallSection ("deep", 1);
    deep.expand = true;
    EXPECT_TRUE (group (NodeKind::stacked, { smallSection ("a", 1), group (NodeKind::sideBySide, { deep }) }).grows());
    EXPECT_FALSE (group (NodeKind::stacked, { smallSection ("a", 1), group (NodeKind::sideBySide, { smallSection ("b", 1) }) }).grows());
}

// placeRow lays out one row at x, y in the given width. Paged rows get page index 5 here; the
// others get -1.
TEST (LayoutPlaceRow, SlotsControlsAndLabels)
{
    struct Case
    {
        const char* what;
        Row row;
        float x, y, width;
        bool paged;
        std::vector<Rect> cells;
        std::vector<Rect> labels;
    };
    // A centred small knob in 200 sits (200 - 64) / 2 = 68 in, at 78; two small knobs in 100 leave
    // -28, so they start at -14. A toggle is inset 4 on each side, 24 high and centred in the row:
    // (104 - 24) / 2 = 40 in a large row, 18 in a paged small one. A label is 14 high and sits
    // directly above its control or row.
    const Case cases[] {
        { "stretched row starts at its left edge", row (RowKind::strip, { item ("a", WidgetKind::knob), item ("b", WidgetKind::knob, 2) }), 10, 0, 300, false,
          { { 10, 0, 100, 40 }, { 110, 0, 200, 40 } }, {} },
        { "other rows are centred", row (RowKind::small, { item ("a", WidgetKind::knob) }), 10, 5, 200, false, { { 78, 5, 64, 76 } }, {} },
        { "negative extra shrinks from both sides", row (RowKind::small, { item ("a", WidgetKind::knob), item ("b", WidgetKind::knob) }), 0, 0, 100, false,
          { { -14, 0, 64, 76 }, { 50, 0, 64, 76 } }, {} },
        { "a toggle is inset and centred", row (RowKind::large, { item ("t", WidgetKind::toggle) }), 0, 0, 112, false, { { 4, 40, 104, 24 } }, {} },
        { "a combo box is 26 high", row (RowKind::medium, { item ("c", WidgetKind::comboBox) }), 0, 0, 84, false, { { 4, 32, 76, 26 } }, {} },
        { "a custom component fills its slot", row (RowKind::medium, { item ("x", WidgetKind::custom) }), 0, 0, 84, false, { { 0, 0, 84, 90 } }, {} },
        { "paged small rows are 60 high", row (RowKind::small, { item ("t", WidgetKind::toggle) }), 0, 0, 64, true, { { 4, 18, 56, 24 } }, {} },
        { "aligned toggle on the large knob's line", row (RowKind::large, { item ("t", WidgetKind::toggle, 1, "", true) }), 0, 100, 112, false,
          { { 4, 122, 104, 24 } }, {} },
        { "aligned labelled toggle keeps its label above", row (RowKind::large, { item ("t", WidgetKind::toggle, 1, "Env", true) }), 0, 100, 112, false,
          { { 4, 122, 104, 24 } }, { { 0, 108, 112, 14 } } },
        { "aligned label above the row falls to the knob's caption line", row (RowKind::small, { item ("t", WidgetKind::toggle, 1, "W", true) }), 0, 100, 64, false,
          { { 4, 108, 56, 24 } }, { { 0, 140, 64, 14 } } },
        { "unaligned labelled combo box sinks to the bottom", row (RowKind::medium, { item ("c", WidgetKind::comboBox, 1, "Mode") }), 0, 0, 84, false,
          { { 4, 64, 76, 26 } }, { { 0, 50, 84, 14 } } },
        { "labelled knob keeps its slot", row (RowKind::small, { item ("k", WidgetKind::knob, 1, "Knob") }), 0, 0, 64, false,
          { { 0, 0, 64, 76 } }, { { 0, -14, 64, 14 } } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Result r;
        placeRow (r, c.row, c.x, c.y, c.width, c.paged, c.paged ? 5 : -1);
        ASSERT_EQ (r.cells.size(), c.cells.size());
        for (size_t i = 0; i < c.cells.size(); ++i)
        {
            EXPECT_EQ (r.cells[i].id, c.row.items[i].id);
            EXPECT_EQ (r.cells[i].bounds(), c.cells[i]);
            EXPECT_EQ (r.cells[i].rowKind, c.row.kind);
            EXPECT_EQ (r.cells[i].widgetKind, c.row.items[i].widgetKind);
            EXPECT_EQ (r.cells[i].page, c.paged ? 5 : -1);
        }
        ASSERT_EQ (r.labels.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ (Rect (r.labels[i].x, r.labels[i].y, r.labels[i].w, r.labels[i].h), c.labels[i]);
    }
}

// Extra width goes to the sharers in proportion to natural width. Each share is rounded half to
// even and the last sharer takes what is left. 10 over three gives 3.33 and 3.33, so 3 and 3, and
// the last gets 4; 24 over 88 and 152 gives 8.8, so 9, and the last gets 15.
TEST (LayoutPlaceNode, SideBySideSharesExtraWidthHalfToEven)
{
    struct Case
    {
        const char* what;
        std::vector<int> knobs;    // one small section per entry
        std::vector<bool> expand;
        float extra;
        std::vector<float> shares;
    };
    const Case cases[] {
        { "three equal, 10 px", { 1, 1, 1 }, { false, false, false }, 10, { 3, 3, 4 } },
        { "two equal, 5 px: 2.5 rounds to 2", { 1, 1 }, { false, false }, 5, { 2, 3 } },
        { "two equal, 7 px: 3.5 rounds to 4", { 1, 1 }, { false, false }, 7, { 4, 3 } },
        { "by natural width", { 1, 2 }, { false, false }, 24, { 9, 15 } }, // 24 * 88 / 240 = 8.8
        { "only growers share", { 1, 1, 1 }, { false, true, false }, 10, { 0, 10, 0 } },
        { "shrinking", { 1, 1, 1 }, { false, false, false }, -10, { -3, -3, -4 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<Node> children;
        for (size_t i = 0; i < c.knobs.size(); ++i)
        {
            children.push_back (smallSection ("s" + juce::String ((int) i), c.knobs[i]));
            children.back().expand = c.expand[i];
        }
        auto band = sideBySide (children);
        band.measure();
        // Laid out from x 12 with 8 between panels, 150 high, in the natural width plus the extra.
        const auto r = placed (band, { 12, 40, band.naturalWidth + c.extra, 150 });

        ASSERT_EQ (r.panels.size(), c.shares.size());
        float x = 12;
        for (size_t i = 0; i < c.shares.size(); ++i)
        {
            // smallSection's natural width: 64 per knob plus 24.
            const float natural = 64.0f * (float) c.knobs[i] + 24.0f;
            EXPECT_EQ (r.panels[i].bounds, Rect (x, 40, natural + c.shares[i], 150)) << i;
            x += natural + c.shares[i] + 8;
        }
    }
}

// The natural widths sum to 0, so shares cannot follow them, and the two growers split the space
// equally instead. 10 gives 5 and 5; 5 gives 2.5, rounded to 2, and the remaining 3. Two gaps of 8
// come on top.
TEST (LayoutPlaceNode, ZeroWidthSharersSplitTheSpaceEqually)
{
    // Two growing groups with nothing in them are the only sharers; their total width is 0.
    Node emptyGrower = group (NodeKind::stacked, {});
    emptyGrower.expand = true;
    const auto band = sideBySide ({ emptyGrower, emptyGrower, smallSection ("after", 1) });

    for (auto [extra, offset] : { std::pair<float, float> { 10, 5 + 5 + 16 }, { 5, 2 + 3 + 16 } })
    {
        SCOPED_TRACE (extra);
        const auto r = placed (band, { 0, 0, 88 + 16 + extra, 112 });
        ASSERT_EQ (r.panels.size(), 1u);
        EXPECT_EQ (r.panels[0].bounds, Rect (offset, 0, 88, 112));
        // Every cell's x and width must be finite numbers.
        for (auto& c : r.cells)
            EXPECT_TRUE (std::isfinite (c.x) && std::isfinite (c.w)) << c.id;
    }
}

// The height is 3 * 112, plus 16 for two gaps, plus 10 extra. Each share of 3.33 rounds to 3 and
// the last takes 4, giving heights 115, 115 and 116 at y 10, 133 and 256.
TEST (LayoutPlaceNode, StackedSharesExtraHeightAndTheLastTakesTheRest)
{
    const auto stack = group (NodeKind::stacked, { smallSection ("a", 1), smallSection ("b", 1), smallSection ("c", 1) });
    const auto r = placed (stack, { 0, 10, 200, 3 * 112 + 16 + 10 });
    ASSERT_EQ (r.panels.size(), 3u);
    EXPECT_EQ (r.panels[0].bounds, Rect (0, 10, 200, 115));
    EXPECT_EQ (r.panels[1].bounds, Rect (0, 133, 200, 115));
    EXPECT_EQ (r.panels[2].bounds, Rect (0, 256, 200, 116));
}

// The dice cell is 18 square, 30 in from the right edge and 3 below the top, at 210, 23 here.
// cellIds lists the row's items only, without the dice.
TEST (LayoutPlaceSection, DiceSitsTopRightUnlessTheSectionHasNone)
{
    const auto s = smallSection ("s", 2);
    auto r = placed (s, { 40, 20, 200, 112 });
    ASSERT_EQ (r.panels.size(), 1u);
    EXPECT_EQ (r.panels[0].diceCellId, "s$dice");
    EXPECT_EQ (cellRect (r, "s$dice"), Rect (40 + 200 - 30, 23, 18, 18));
    EXPECT_EQ (r.panels[0].cellIds, juce::StringArray ({ "s0", "s1" }));

    auto noDice = s;
    // Without a dice there is neither a dice cell nor a dice id.
    noDice.hasDice = false;
    r = placed (noDice, { 40, 20, 200, 112 });
    EXPECT_TRUE (r.panels[0].diceCellId.isEmpty());
    EXPECT_EQ (r.findCell ("s$dice"), nullptr);
    EXPECT_EQ (r.cells.size(), 2u);
}

// The viewed section is 160 high. 215 leaves 55 of slack and warns; 208 leaves exactly 48 and does
// not; shrinking never warns.
TEST (LayoutPlaceSection, VerticalSlackIsSpreadOverRowsAndWarnedAboveFortyEight)
{
    const auto viewed = section ("v", "V", { row (RowKind::small, { item ("k", WidgetKind::knob) }) }, "view"); // 160 high
    for (auto [height, warns] : { std::pair<float, bool> { 215, true }, { 208, false }, { 160, false }, { 120, false } })
    {
        SCOPED_TRACE (height);
        const auto r = placed (viewed, { 0, 0, 100, height });
        EXPECT_EQ (r.warnings, warns ? juce::StringArray ("v: vertical slack >48") : juce::StringArray());
    }

    // 188 natural in 208: 10 px more per row, half of it above each row.
    const auto twoRows = section ("t", "T", { row (RowKind::small, { item ("a", WidgetKind::knob) }), row (RowKind::small, { item ("b", WidgetKind::knob) }) }, {});
    const auto r = placed (twoRows, { 0, 0, 88, 208 });
    // Row a starts below the 24 header with its 5 above. Row b follows after a's 76, a's 5 below
    // and its own 5 above.
    EXPECT_EQ (cellRect (r, "a"), Rect (12, 24 + 5, 64, 76));
    EXPECT_EQ (cellRect (r, "b"), Rect (12, 24 + 76 + 10 + 5, 64, 76));
}

// Pages stand side by side, each (304 - 24) / 2 = 140 wide. Tabs sit 26 down, are 16 high and are
// inset 4 from each side of their page. The first tab is narrowed by its 14 wide item and a gap of
// 2.
TEST (LayoutPlaceSection, PagedSectionPlacesTabsTabItemsAndRowsPerPage)
{
    Node s = section ("fx", "Effects", {}, {});
    Page first { "p-a", "Alpha", { row (RowKind::small, { item ("a1", WidgetKind::knob), item ("a2", WidgetKind::knob) }) }, -1, { { "a-on", 14 } }, false };
    Page second { "p-b", "Beta", { row (RowKind::small, { item ("b1", WidgetKind::toggle) }), row (RowKind::small, { item ("b2", WidgetKind::knob) }) }, 7, {}, true };
    s.pages = { first, second };
    // natural: 2 * 128 + 24 = 280 wide, 36 + 20 + 60 = 116 high; 14 px more gives 14 per row
    const auto r = placed (s, { 0, 0, 304, 130 });

    EXPECT_TRUE (r.warnings.isEmpty());
    ASSERT_EQ (r.tabs.size(), 2u);
    const float pageWidth = (304 - 24) / 2.0f; // 140
    EXPECT_EQ (r.tabs[0].id, "p-a");
    EXPECT_EQ (r.tabs[0].label, "Alpha");
    EXPECT_EQ (Rect (r.tabs[0].x, r.tabs[0].y, r.tabs[0].w, r.tabs[0].h), Rect (16, 26, pageWidth - 8 - 16, 16));
    EXPECT_EQ (r.tabs[0].index, 0); // negative index: the page's position
    EXPECT_FALSE (r.tabs[0].accent);
    EXPECT_EQ (Rect (r.tabs[1].x, r.tabs[1].y, r.tabs[1].w, r.tabs[1].h), Rect (12 + pageWidth + 4, 26, pageWidth - 8, 16));
    EXPECT_EQ (r.tabs[1].index, 7);
    EXPECT_TRUE (r.tabs[1].accent);

    EXPECT_EQ (cellRect (r, "p-a"), Rect (16, 26, pageWidth - 24, 16));
    // The tab item sits 2 right of the tab's cell and 1 lower, and is 14 square.
    EXPECT_EQ (cellRect (r, "a-on"), Rect (16 + pageWidth - 24 + 2, 27, 14, 14));
    // rows start below the 20 px tab strip, with half the extra space above them
    EXPECT_EQ (cellRect (r, "a1"), Rect (12 + 6, 24 + 20 + 7, 64, 60));
    // b1 is a toggle: its 64 slot is centred in the 140 page and inset 4, and it is centred in the
    // 60 paged row at 51 + 18.
    EXPECT_EQ (cellRect (r, "b1"), Rect (12 + pageWidth + (140 - 64) / 2 + 4, 51 + 18, 56, 24));
    // b2 follows b1's 60 row, b1's 7 below it and its own 7 above.
    EXPECT_EQ (cellRect (r, "b2").getY(), 51 + 60 + 14);

    // Two-letter ids are row cells; they carry their page's index and the small kind. Page a gets
    // 0 from its position and page b gets 7. Tabs and tab items are on no page and have the strip
    // kind.
    for (auto& c : r.cells)
    {
        const bool rowCell = c.id.length() == 2;
        EXPECT_EQ (c.page, rowCell ? (c.id.startsWith ("a") ? 0 : 7) : -1) << c.id;
        EXPECT_EQ (c.rowKind, rowCell ? RowKind::small : RowKind::strip) << c.id;
    }
    EXPECT_EQ (r.findCell ("p-a")->widgetKind, WidgetKind::tab);
    EXPECT_EQ (r.findCell ("a-on")->widgetKind, WidgetKind::button);
    // For each page: the tab, then its items, then the cells of its rows.
    EXPECT_EQ (r.panels[0].cellIds, juce::StringArray ({ "p-a", "a-on", "a1", "a2", "p-b", "b1", "b2" }));
}

// The right edge is 400 - 12 = 388. The header controls run leftward from the dice, 4 before the
// choice and 3 between the rest, each 20 high at y 3.
TEST (LayoutPlaceSection, HeaderChoiceAndButtonsLineUpLeftOfTheDice)
{
    Node s = smallSection ("h", 4); // 280 wide
    s.headerChoice = HeaderChoice { "pick", { "A", "BB" } };
    s.headerButtons = { { "one", "One", true }, { "two", "Two", false } };

    // Right edge 388; dice 370..388; choice 30 + 36 = 66 wide; buttons 18 + 14 = 32 wide.
    const auto r = placed (s, { 0, 0, 400, 112 });
    EXPECT_EQ (cellRect (r, "h$dice"), Rect (370, 3, 18, 18));
    // The choice is as wide as its option widths, 6 + 12, plus 48.
    EXPECT_EQ (cellRect (r, "pick"), Rect (300, 3, 66, 20));
    EXPECT_EQ (cellRect (r, "two"), Rect (265, 3, 32, 20));
    // Buttons go leftward in reverse order, so the first, accented button ends up leftmost and
    // gets the headerChoice kind.
    EXPECT_EQ (cellRect (r, "one"), Rect (230, 3, 32, 20));
    EXPECT_EQ (r.findCell ("pick")->widgetKind, WidgetKind::headerChoice);
    EXPECT_EQ (r.findCell ("two")->widgetKind, WidgetKind::button);
    EXPECT_EQ (r.findCell ("one")->widgetKind, WidgetKind::headerChoice); // accented
    EXPECT_EQ (r.panels[0].cellIds, juce::StringArray ({ "h0", "h1", "h2", "h3", "pick", "two", "one" }));

    // Without a measure of its own the solver measures in the header face.
    Description d;
    d.bands = { sideBySide ({ s }) };
    // The Description is solved without a text measure of its own, so the widths must come from
    // headerTextWidth.
    const auto solved = layoutSolve (std::move (d));
    const auto* two = solved.findCell ("two");
    ASSERT_NE (two, nullptr);
    EXPECT_GT (headerTextWidth ("Two"), 0.0f);
    EXPECT_FLOAT_EQ (two->w, headerTextWidth ("Two") + 14);
    EXPECT_FLOAT_EQ (solved.findCell ("pick")->w, headerTextWidth ("A") + headerTextWidth ("BB") + 48);
}

// Halfway values go to the even integer on both sides of zero; values off the half go to the
// nearest integer.
TEST (LayoutRounding, TiesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] { { 2.5, 2 }, { 3.5, 4 }, { 0.5, 0 }, { -2.5, -2 }, { -3.5, -4 },
                                              { 2.4999, 2 }, { 2.5001, 3 }, { 30.75, 31 }, { 45.75, 46 }, { 7, 7 } };
    for (auto [v, expected] : cases)
        EXPECT_EQ (roundHalfEven (v), expected) << v;
}
