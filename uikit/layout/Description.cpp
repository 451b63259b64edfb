/*
 * Measures the layout tree bottom-up: bands combine their children's sizes with an 8-unit gap
 * between neighbours, and sections size themselves from their rows' spans and heights. `rowHeight`
 * and `unitWidth` give the fixed design sizes for each row kind, and `row`, `section` and
 * `sideBySide` build rows and nodes with the remaining fields left at their defaults.
 */
#include "layout/Description.h"
#include <algorithm>

namespace cv::layout
{
namespace
{
constexpr float gap = 8.0f;
constexpr float sidePadding = 24.0f;
constexpr float tabStripHeight = 20.0f;

float spanSum (const Row& r)
{
    float sum = 0.0f;
    for (auto& item : r.items)
        sum += (float) item.span;
    return sum;
}

// Spans times the unit width of the row's size class; spans 1 + 2 + 1 in the small class give 4 ×
// 64 = 256.
float naturalRowWidth (const Row& r) { return spanSum (r) * unitWidth (r.sizeClass); }
} // namespace

float rowHeight (RowKind rowKind, bool paged)
{
    switch (rowKind)
    {
        case RowKind::large: return 104.0f;
        case RowKind::medium: return 90.0f;
        case RowKind::small: return paged ? 60.0f : 76.0f; // paged sections lose height to their tabs
        case RowKind::strip:
        // Any kind outside the named ones also takes the strip height here, and in `unitWidth` the
        // medium width.
        default: return 40.0f;
    }
}

float unitWidth (RowKind sizeClass)
{
    switch (sizeClass)
    {
        case RowKind::large: return 112.0f;
        case RowKind::small: return 64.0f;
        case RowKind::medium:
        case RowKind::strip:
        default: return 84.0f;
    }
}

void Node::measure()
{
    // Every non-section kind is a band: `sideBySide` sums widths and takes the tallest child, and
    // any other kind stacks its children; a section never measures its children.
    if (kind != NodeKind::section)
    {
        for (auto& child : children)
            child.measure();

        const auto n = (int) children.size();
        // Gaps lie only between neighbours, so one child adds none and zero children give 0.
        const float gaps = gap * (float) std::max (n - 1, 0);
        float sum = 0.0f, largest = 0.0f;

        if (kind == NodeKind::sideBySide)
        {
            for (auto& child : children)
            {
                sum += child.naturalWidth;
                largest = std::max (largest, child.naturalHeight);
            }
            naturalWidth = gaps + sum;
            naturalHeight = largest;
        }
        else
        {
            for (auto& child : children)
            {
                sum += child.naturalHeight;
                largest = std::max (largest, child.naturalWidth);
            }
            naturalWidth = largest;
            naturalHeight = gaps + sum;
        }
        return;
    }

    // A section with a view gets an 84-unit header, and any other section 36.
    const float header = viewId.isNotEmpty() ? 84.0f : 36.0f;
    float contentWidth = 0.0f;
    float height = header;

    if (pages.empty())
    {
        for (auto& r : rows)
        {
            contentWidth = std::max (contentWidth, naturalRowWidth (r));
            height += rowHeight (r.kind, false);
        }
    }
    else
    {
        // Pages sit next to each other, each as wide as the widest row of any page; the
        // first page sets the height.
        for (auto& p : pages)
            for (auto& r : p.rows)
                contentWidth = std::max (contentWidth, naturalRowWidth (r));
        // For example, two pages whose widest row is 336 give 672, and 696 with the side padding.
        contentWidth *= (float) pages.size();

        height += tabStripHeight;
        // For example, a 36-unit header, the 20-unit tab strip and two small rows at 60 each give
        // 176.
        for (auto& r : pages.front().rows)
            height += rowHeight (r.kind, true);
    }

    naturalWidth = contentWidth + sidePadding;
    naturalHeight = height;
}

bool Node::grows() const
{
    // Recursive, so a single expanding node anywhere below makes every band above it grow.
    return expand || std::any_of (children.begin(), children.end(), [] (const Node& c) { return c.grows(); });
}

Row row (RowKind kind, std::vector<Item> items)
{
    Row r;
    r.kind = kind;
    // The size class starts as the row kind; a strip row whose spans should take a knob class's
    // width needs `sizeClass` set afterwards.
    r.sizeClass = kind;
    r.items = std::move (items);
    return r;
}

Node section (juce::String name, juce::String title, std::vector<Row> rows, juce::String viewId)
{
    Node n;
    n.kind = NodeKind::section;
    n.name = std::move (name);
    n.title = std::move (title);
    n.rows = std::move (rows);
    n.viewId = std::move (viewId);
    return n;
}

Node sideBySide (std::vector<Node> children)
{
    Node n;
    n.kind = NodeKind::sideBySide;
    n.children = std::move (children);
    return n;
}
} // namespace cv::layout
