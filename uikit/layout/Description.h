#pragma once
#include <juce_core/juce_core.h>
#include <optional>
#include <vector>

namespace cv::layout
{
// What an editor tells the solver: bands of sections, rows of items, the source strip and
// the work area. Plain values, all lengths in design pixels; built and consumed on the
// message thread when an editor is constructed.

// The kinds keep the numbers the layout has always given them; a kind outside the named ones
// takes the rule for "any other" wherever a rule names one.

// Node kinds: a section, or a band that lays its children side by side (any other kind
// stacks them).
enum class NodeKind : int { section = 0, sideBySide = 1, stacked = 2 };

// Row kinds: the size class of the row's knobs, or a strip that stretches its items.
enum class RowKind : int { large = 0, medium = 1, small = 2, strip = 3 };

// Widget kinds of items, cells and source-strip items. The solver only tells apart controls
// that fill their slot (knob, custom), the taller combo box, chips and spacers; in the source
// strip the kind also picks the widget, and kinds without a widget of their own there become
// text buttons (button, smallButton, nameButton).
enum class WidgetKind : int
{
    knob = 0,
    comboBox = 1,
    toggle = 2,
    button = 3,          // a square icon cell (dice, tab item), a plain header or strip text button
    view = 4,            // a view or work cell; a text label in the source strip
    choiceButtons = 5,
    independentChoiceButtons = 6,
    tab = 7,             // a page tab; a coloured chip in the source strip
    smallButton = 8,
    headerChoice = 9,    // the header choice and an accented header button
    nameButton = 10,
    spacer = 11,
    custom = 12,
    iconButton = 13
};

struct Item
{
    juce::String id;
    int span = 1;
    WidgetKind widgetKind = WidgetKind::knob;
    juce::String label;
    bool alignToKnob = false;
};

struct Row
{
    RowKind kind = RowKind::large;
    std::vector<Item> items;
    // The row kind whose unit width one span takes (the size class of the row's knobs).
    RowKind sizeClass = RowKind::large;
};

struct TabItem
{
    juce::String id;
    float size = 0.0f;
};

struct Page
{
    juce::String id;
    juce::String label;
    std::vector<Row> rows;
    int index = -1; // negative: the page's position in its section
    std::vector<TabItem> tabItems;
    bool accent = false;
};

struct HeaderButton
{
    juce::String id;
    juce::String text;
    bool accent = false;
};

struct HeaderChoice
{
    juce::String id;
    juce::StringArray options;
};

// A band or a section.
struct Node
{
    NodeKind kind = NodeKind::section;
    juce::String name;
    juce::String title;
    juce::String viewId;
    std::vector<Row> rows;
    std::vector<Page> pages;
    std::vector<HeaderButton> headerButtons;
    std::optional<HeaderChoice> headerChoice;
    std::vector<Node> children;
    bool expand = false;
    bool hasDice = true;
    float naturalWidth = 0.0f;
    float naturalHeight = 0.0f;

    // Works out naturalWidth and naturalHeight, children first.
    void measure();
    // True when this node or any node inside it wants spare width.
    bool grows() const;
};

struct SourceItem
{
    juce::String id;
    juce::String text;
    WidgetKind kind = WidgetKind::knob;
    float width = 0.0f; // 0 or less: flexible
    int minWidth = 60;  // what a flexible item counts for in the strip's natural width
    juce::StringArray items;
    int colourIndex = -1;
};

struct WorkColumn
{
    juce::String id;
    float width = 0.0f; // 0 or less: flexible
    bool square = false;
    int count = 0;
};

struct Description
{
    juce::String title;
    std::vector<Node> bands;
    bool widePresetBar = false;
    bool wideRandomBar = false;
    int sourceWidth = 0; // written by the solver
    int workHeight = 0;  // 0: no work area
    std::vector<SourceItem> sourceItems;
    std::vector<WorkColumn> workColumns;
};

// Row kinds large, medium and small match the knobs' size classes; a strip row stretches.
float rowHeight (RowKind rowKind, bool paged);
float unitWidth (RowKind sizeClass);

Row row (RowKind kind, std::vector<Item> items);
Node section (juce::String name, juce::String title, std::vector<Row> rows, juce::String viewId);
Node sideBySide (std::vector<Node> children);
} // namespace cv::layout
