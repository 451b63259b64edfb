// The effect's layout description through the solver: its design size, every cell in order
// and one panel per section.
#include "../uikit/ExpectedCells.h"
#include "EditorTestSupport.h"
#include "layout/Solver.h"
#include "sablewake/LayoutDescription.h"

using namespace cv::layout;
using namespace drevane::test;

namespace
{
using EffectLayout = EffectFixture;
} // namespace

// Solved alone, the effect's description must come out at exactly 624 by 496 with no warnings. The
// warnings are joined into the failure message so every one shows at once. It places no free
// labels and no tabs, so both lists stay empty.
TEST_F (EffectLayout, SolvesToItsDesignSizeWithoutWarnings)
{
    const auto r = layoutSolve (sablewake::makeLayoutDescription (processor));
    EXPECT_EQ (r.width, 624);
    EXPECT_EQ (r.height, 496);
    EXPECT_TRUE (r.warnings.isEmpty()) << r.warnings.joinIntoString ("; ");
    EXPECT_TRUE (r.labels.empty());
    EXPECT_TRUE (r.tabs.empty());
}

// Cells are compared in the order the solver emits them. Ids with "$" are cells the description
// adds itself: the source strip's view and one 18 by 18 dice button per panel. Each dice button
// sits 12 px in from its panel's right edge and 3 px below its top; for example follow$dice at x
// 582 ends at 600, and the panel ends at 612.
TEST_F (EffectLayout, PlacesEveryCellInOrder)
{
    // In the top strip the 24 px controls are centred in the 40 px source row (48 + (40 - 24) / 2
    // = 56) and set 4 px apart (category ends at 124, prev starts at 128). Shorter widgets in a
    // knob row are centred the same way: envelope at 171 + (104 - 24) / 2 = 211, routing at 370 +
    // (76 - 24) / 2 = 396.
    expectCells (layoutSolve (sablewake::makeLayoutDescription (processor)),
                 { { "$source", 12, 48, 600, 40, RowKind::strip, WidgetKind::view, -1 },
                   { "category", 20, 56, 104, 24, RowKind::strip, WidgetKind::comboBox, -1 },
                   { "prev", 128, 56, 24, 24, RowKind::strip, WidgetKind::smallButton, -1 },
                   { "sound", 156, 56, 150, 24, RowKind::strip, WidgetKind::nameButton, -1 },
                   { "next", 310, 56, 24, 24, RowKind::strip, WidgetKind::smallButton, -1 },
                   { "clear", 338, 56, 24, 24, RowKind::strip, WidgetKind::iconButton, -1 },
                   { "import", 366, 56, 60, 24, RowKind::strip, WidgetKind::button, -1 },
                   { "folder", 430, 56, 60, 24, RowKind::strip, WidgetKind::button, -1 },
                   { "info", 494, 56, 110, 24, RowKind::strip, WidgetKind::view, -1 },
                   // band A: the one section takes all 16 px of spare width and the 6 px slack
                   { "follow-trace", 24, 120, 576, 48, RowKind::strip, WidgetKind::view, -1 },
                   { "sens", 32, 171, 112, 104, RowKind::large, WidgetKind::knob, -1 },
                   { "rise", 144, 171, 112, 104, RowKind::large, WidgetKind::knob, -1 },
                   { "fall", 256, 171, 112, 104, RowKind::large, WidgetKind::knob, -1 },
                   { "envelope", 372, 211, 104, 24, RowKind::large, WidgetKind::toggle, -1 },
                   { "mode", 484, 211, 104, 24, RowKind::large, WidgetKind::choiceButtons, -1 },
                   { "follow$dice", 582, 99, 18, 18, RowKind::strip, WidgetKind::button, -1 },
                   // band B: exactly its natural size
                   { "texture-wave", 24, 322, 256, 48, RowKind::strip, WidgetKind::view, -1 },
                   { "texture", 24, 370, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                   { "width", 88, 370, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                   { "routing", 156, 396, 120, 24, RowKind::small, WidgetKind::choiceButtons, -1 },
                   { "texture-section$dice", 262, 301, 18, 18, RowKind::strip, WidgetKind::button, -1 },
                   { "filter-curve", 312, 322, 128, 48, RowKind::strip, WidgetKind::view, -1 },
                   { "hp", 312, 370, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                   { "lp", 376, 370, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                   { "filter$dice", 422, 301, 18, 18, RowKind::strip, WidgetKind::button, -1 },
                   { "gain-meter", 472, 322, 128, 48, RowKind::strip, WidgetKind::view, -1 },
                   { "mute", 476, 396, 56, 24, RowKind::small, WidgetKind::toggle, -1 },
                   { "output", 536, 370, 64, 76, RowKind::small, WidgetKind::knob, -1 },
                   { "output-section$dice", 582, 301, 18, 18, RowKind::strip, WidgetKind::button, -1 } });
}

// The panels tile the editor with 8 px gaps. Follow ends at y 290 and the lower row starts at 298.
// Across that row, texture spans 12 to 292, filter 300 to 452 and output 460 to 612.
TEST_F (EffectLayout, MakesOnePanelPerSectionWithItsCells)
{
    struct ExpectedPanel
    {
        const char* name;
        const char* title;
        juce::Rectangle<float> bounds;
        juce::StringArray cellIds;
    };
    // Bounds are float rectangles. Each cellIds list holds the section's cells in solver order,
    // without the dice cell, which is checked on its own below.
    const std::vector<ExpectedPanel> expected {
        { "follow", "Follow", { 12, 96, 600, 194 }, { "follow-trace", "sens", "rise", "fall", "envelope", "mode" } },
        { "texture-section", "Texture", { 12, 298, 280, 160 }, { "texture-wave", "texture", "width", "routing" } },
        { "filter", "Filter", { 300, 298, 152, 160 }, { "filter-curve", "hp", "lp" } },
        { "output-section", "Output", { 460, 298, 152, 160 }, { "gain-meter", "mute", "output" } },
    };

    const auto r = layoutSolve (sablewake::makeLayoutDescription (processor));
    // An assertion rather than an expectation, because the loop indexes both vectors with the same
    // i.
    ASSERT_EQ (r.panels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& p = r.panels[i];
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (p.name, expected[i].name);
        EXPECT_EQ (p.title, expected[i].title);
        EXPECT_EQ (p.bounds, expected[i].bounds);
        EXPECT_EQ (p.cellIds, expected[i].cellIds);
        // The dice cell's id is the panel name with "$dice" appended, matching the ids in the cell
        // list above.
        EXPECT_EQ (p.diceCellId, juce::String (expected[i].name) + "$dice");
    }
}
