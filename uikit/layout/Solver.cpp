/*
 * Turns a Description into a Result. layoutSolve measures the bands, rounds the design width and
 * height up to multiples of 8, then places the optional source strip, the optional workspace and
 * the bands from top to bottom. placeNode walks side-by-side and stacked groups, sharing leftover
 * space among children, down to sections. Sections place their rows, either directly or as pages
 * with tabs, then their header widgets, and record which cells belong to their panel. Everything
 * is appended to a single Result in walk order, and warnings note space that does not balance.
 */
#include "layout/Solver.h"
#include "layout/Rounding.h"
#include "Fonts.h"
#include <juce_graphics/juce_graphics.h>
#include <algorithm>
#include <cmath>

namespace cv::layout
{
namespace
{
constexpr float bandGap = 8.0f;
constexpr float sideMargin = 12.0f;
constexpr float topMargin = 48.0f;      // the editor's top bar and a margin
constexpr float frameMargins = 86.0f;   // top 48 plus bottom 38 (help bar and margin)
constexpr float sourceStripHeight = 40.0f;
// The extra 0.01 lets a slack of exactly 48 pass without a warning.
constexpr float maxVerticalSlack = 48.01f;
// A side-by-side child may be this many design pixels shorter than its band before a warning is
// added.
constexpr int unbalancedBelow = 48;

float controlHeight (WidgetKind widgetKind) { return widgetKind == WidgetKind::comboBox ? 26.0f : 24.0f; }

// Knobs and custom widgets fill their whole slot; every other kind gets a fixed-height control
// centred in the slot.
bool fillsSlot (WidgetKind widgetKind) { return widgetKind == WidgetKind::knob || widgetKind == WidgetKind::custom; }

// Diameter and top inset of the knob a row of this kind holds.
std::pair<float, float> knobLine (RowKind rowKind)
{
    if (rowKind == RowKind::large)
        return { 60.0f, 4.0f };
    if (rowKind == RowKind::small)
        return { 34.0f, 3.0f };
    return { 46.0f, 4.0f };
}

float knobLabelTop (RowKind rowKind)
{
    if (rowKind == RowKind::large)
        return 67.0f;
    if (rowKind == RowKind::small)
        return 40.0f;
    return 53.0f;
}

void addCell (Result& result, const juce::String& id, float x, float y, float w, float h,
              RowKind rowKind, WidgetKind widgetKind, int page)
{
    result.cells.push_back ({ id, x, y, w, h, rowKind, widgetKind, page });
}

// The rough width of the editor's title in its header face, without measuring text.
double titleWidthEstimate (const juce::String& title)
{
    // Capital letters and digits count 0.66 units, these narrow characters 0.3 and anything else
    // 0.54.
    static const juce::String narrow (" il.,:;'|!");
    double units = 0.0;
    const auto upper = title.toUpperCase();
    for (auto p = upper.getCharPointer(); ! p.isEmpty(); )
    {
        const auto c = p.getAndAdvance();
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            units += 0.66;
        else if (narrow.containsChar (c))
            units += 0.3;
        else
            units += 0.54;
    }
    // Units are scaled by the 13-pixel size and a 1.08 factor, then 46 pixels of padding are
    // added. For example, "AB" gives 1.32 x 13 x 1.08 ≈ 18.5, plus 46 ≈ 64.5.
    return units * 13.0 * 1.08 + 12.0 + 6.0 + 28.0;
}

void placeSideBySide (Result& result, const Node& node, juce::Rectangle<float> area, const TextWidth& textWidth)
{
    // When any child grows, only growing children share the leftover width; otherwise all children
    // share it.
    const bool anyGrows = std::any_of (node.children.begin(), node.children.end(),
                                       [] (const Node& c) { return c.grows(); });
    auto isSharer = [anyGrows] (const Node& c) { return ! anyGrows || c.grows(); };

    int sharers = 0;
    double total = 0.0;
    for (auto& c : node.children)
        if (isSharer (c))
        {
            ++sharers;
            total += c.naturalWidth;
        }

    // Extra is negative when the area is narrower than the natural width, so the sharers shrink.
    const double extra = (double) area.getWidth() - node.naturalWidth;
    double given = 0.0;
    int seen = 0;
    float cx = area.getX();

    for (auto& c : node.children)
    {
        double share = 0.0;
        if (isSharer (c))
        {
            ++seen;
            // The last sharer takes whatever remains, so the rounded shares add up exactly to
            // extra. For example, extra 10 over three equal widths gives 3, 3 and 4.
            if (seen == sharers)
                share = extra - given;
            else
            {
                // Sharers that are all zero wide would divide by zero: share equally then.
                const double part = total > 0.0 ? extra * c.naturalWidth / total : extra / sharers;
                share = roundHalfEven (part);
                given += share;
            }
        }
        // Children that do not share keep their natural width.
        const float w = c.naturalWidth + (float) share;
        placeNode (result, c, { cx, area.getY(), w, area.getHeight() }, textWidth);
        cx += w + bandGap;
    }
}

void placeStacked (Result& result, const Node& node, juce::Rectangle<float> area, const TextWidth& textWidth)
{
    // placeNode returns before this point for an empty group, so n is at least 1. floor(x + 0.5)
    // rounds halves up. For example, extra 10 over three children gives 3, 3 and 4.
    const auto n = (int) node.children.size();
    const double extra = (double) area.getHeight() - node.naturalHeight;
    const double each = std::floor (extra / n + 0.5);
    float cy = area.getY();

    for (int i = 0; i < n; ++i)
    {
        auto& c = node.children[(size_t) i];
        const double share = i < n - 1 ? each : extra - each * (n - 1);
        const float h = c.naturalHeight + (float) share;
        placeNode (result, c, { area.getX(), cy, area.getWidth(), h }, textWidth);
        cy += h + bandGap;
    }
}

void placeSection (Result& result, const Node& node, juce::Rectangle<float> area, const TextWidth& textWidth)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto firstCell = result.cells.size();
    const auto panelIndex = result.panels.size();
    // The panel is stored by index, and its cell lists are filled only after all of the section's
    // cells have been added.
    result.panels.push_back ({ node.name, node.title, area, {}, {} });

    const float slack = h - node.naturalHeight;
    // Only surplus height warns; a negative slack is clamped to zero when shared among rows.
    if (slack > maxVerticalSlack)
        result.warnings.add (node.name + ": vertical slack >" + "48");

    const bool paged = ! node.pages.empty();
    const auto& rowsForSlack = paged ? node.pages.front().rows : node.rows;
    // The slack is split evenly across the rows, using the first page's rows when the section is
    // paged. For example, slack 30 over 3 rows adds 10 to each step and shifts each row down 5
    // within its share.
    const float rowExtra = rowsForSlack.empty() ? 0.0f : std::max (slack, 0.0f) / (float) rowsForSlack.size();

    // Content starts 24 design pixels below the panel top, under the header line; a view cell
    // pushes the rows down another 48.
    float t = y + 24.0f;
    if (node.viewId.isNotEmpty())
    {
        addCell (result, node.viewId, x + 12.0f, y + 24.0f, w - 24.0f, 48.0f, RowKind::strip, WidgetKind::view, -1);
        t += 48.0f;
    }

    if (! paged)
    {
        for (auto& r : node.rows)
        {
            placeRow (result, r, x + 12.0f, t + rowExtra / 2.0f, w - 24.0f, false, -1);
            t += rowHeight (r.kind, false) + rowExtra;
        }
    }
    else
    {
        const auto pageCount = (int) node.pages.size();
        // Pages sit side by side at equal widths across the inner width.
        const float pageWidth = (w - 24.0f) / (float) pageCount;

        for (int j = 0; j < pageCount; ++j)
        {
            auto& p = node.pages[(size_t) j];
            // The page number comes from the page's own index, or from its position when that
            // index is negative. It feeds the tab's index and each row cell's page.
            const int number = p.index >= 0 ? p.index : j;
            const float left = x + 12.0f + (float) j * pageWidth;

            float itemsWidth = 0.0f;
            for (auto& ti : p.tabItems)
                itemsWidth += ti.size + 2.0f;

            // The tab fills the page minus 4 on each side and the tab items, each of which takes
            // its size plus a 2-pixel gap.
            const float tabWidth = pageWidth - 8.0f - itemsWidth;
            addCell (result, p.id, left + 4.0f, t + 2.0f, tabWidth, 16.0f, RowKind::strip, WidgetKind::tab, -1);
            result.tabs.push_back ({ p.id, p.label, left + 4.0f, t + 2.0f, tabWidth, 16.0f, number, p.accent });

            float ix = left + 4.0f + tabWidth + 2.0f;
            for (auto& ti : p.tabItems)
            {
                // Tab items are square and centred vertically on the 20-pixel tab line.
                addCell (result, ti.id, ix, t + (20.0f - ti.size) / 2.0f, ti.size, ti.size, RowKind::strip, WidgetKind::button, -1);
                ix += ti.size + 2.0f;
            }

            // Page rows start below the 20-pixel tab line.
            float ry = t + 20.0f + rowExtra / 2.0f;
            for (auto& r : p.rows)
            {
                placeRow (result, r, left, ry, pageWidth, true, number);
                ry += rowHeight (r.kind, true) + rowExtra;
            }
        }
    }

    // Header, right to left.
    float r = x + w - 12.0f;
    const float top = y + 3.0f;
    // Remembers the dice cell's index so it can go into diceCellId rather than cellIds.
    std::optional<size_t> diceCell;
    if (node.hasDice)
    {
        r -= 18.0f;
        diceCell = result.cells.size();
        addCell (result, node.name + "$dice", r, top, 18.0f, 18.0f, RowKind::strip, WidgetKind::button, -1);
        r -= 4.0f;
    }

    if (node.headerChoice.has_value())
    {
        float choiceWidth = 0.0f;
        for (auto& option : node.headerChoice->options)
            choiceWidth += std::max (textWidth (option) + 24.0f, 16.0f);
        r -= choiceWidth;
        addCell (result, node.headerChoice->id, r, top, choiceWidth, 20.0f, RowKind::strip, WidgetKind::headerChoice, -1);
        r -= 3.0f;
    }

    for (auto b = node.headerButtons.rbegin(); b != node.headerButtons.rend(); ++b)
    {
        // A 3-pixel gap separates buttons from one another; the first button sits against the gap
        // already left by the dice or the choice.
        if (b != node.headerButtons.rbegin())
            r -= 3.0f;
        const float buttonWidth = textWidth (b->text) + 14.0f;
        r -= buttonWidth;
        addCell (result, b->id, r, top, buttonWidth, 20.0f, RowKind::strip, b->accent ? WidgetKind::headerChoice : WidgetKind::button, -1);
    }

    auto& panel = result.panels[panelIndex];
    // Every cell added since firstCell belongs to this section: its view, tabs, tab items, row
    // cells and header widgets.
    for (auto i = firstCell; i < result.cells.size(); ++i)
    {
        // An empty optional compares unequal to every index, so without dice every cell goes into
        // cellIds.
        if (diceCell == i)
            panel.diceCellId = result.cells[i].id;
        else
            panel.cellIds.add (result.cells[i].id);
    }
}
} // namespace

float headerTextWidth (const juce::String& text)
{
    return textFont (10.5f, false).getStringWidthFloat (text);
}

void placeRow (Result& result, const Row& row, float x, float y, float width, bool paged, int page)
{
    // Each span is one unit wide, and extra is what the row's width leaves over. For example,
    // width 300, unit 50 and 4 spans leave 100.
    const float unit = unitWidth (row.sizeClass);
    float spans = 0.0f;
    for (auto& item : row.items)
        spans += (float) item.span;

    const float extra = width - spans * unit;
    const float height = rowHeight (row.kind, paged);
    const bool stretched = row.kind == RowKind::strip;
    // Strip rows start at the left edge and stretch their slots; every other kind keeps natural
    // slots and is centred by half of extra, 50 in the example.
    float x0 = stretched ? x : x + extra / 2.0f;

    for (auto& item : row.items)
    {
        float slot = (float) item.span * unit;
        // The extra is shared in proportion to span, so in the example a span-1 slot becomes 75.
        // The spans check avoids dividing by zero.
        if (stretched && spans != 0.0f)
            slot += (float) item.span * extra / spans;

        juce::Rectangle<float> control { x0, y, slot, height };
        if (! fillsSlot (item.widgetKind))
        {
            const float f = controlHeight (item.widgetKind);
            // The control is inset 4 on each side and centred vertically in the row.
            control = { x0 + 4.0f, y + (height - f) / 2.0f, slot - 8.0f, f };
        }

        const bool aligned = item.alignToKnob;
        if (aligned && item.widgetKind != WidgetKind::knob)
        {
            const auto [diameter, inset] = knobLine (row.kind);
            // The control is centred on the knob's centre line. For example, a strip row with a
            // 24-pixel control gets y + 4 + 23 - 12 = y + 15.
            control.setY (y + inset + diameter / 2.0f - control.getHeight() / 2.0f);
        }

        if (item.label.isNotEmpty())
        {
            if (! aligned)
                control.setY (y + height - control.getHeight());

            float labelTop = control.getY() - 14.0f;
            // An aligned label that would start above the row moves to the row's knob caption
            // line.
            if (aligned && labelTop < y)
                labelTop = y + knobLabelTop (row.kind); // the knob's own caption line
            result.labels.push_back ({ item.label, x0, labelTop, slot, 14.0f });
        }

        addCell (result, item.id, control.getX(), control.getY(), control.getWidth(), control.getHeight(),
                 row.kind, item.widgetKind, page);
        x0 += slot;
    }
}

void placeNode (Result& result, const Node& node, juce::Rectangle<float> area, const TextWidth& textWidth)
{
    // An empty TextWidth is replaced with headerTextWidth by recursing once.
    if (! textWidth)
        return placeNode (result, node, area, headerTextWidth);

    if (node.kind == NodeKind::section)
        placeSection (result, node, area, textWidth);
    else if (node.children.empty())
        return; // an empty group holds nothing to place
    else if (node.kind == NodeKind::sideBySide)
        placeSideBySide (result, node, area, textWidth);
    else
        placeStacked (result, node, area, textWidth);
}

Result layoutSolve (Description description, const TextWidth& textWidth)
{
    Result result;
    auto& d = description;
    const auto sourceCount = (int) d.sourceItems.size();

    // sourceWidth is recomputed here, overwriting whatever the description held.
    d.sourceWidth = 0;
    if (sourceCount > 0)
    {
        // The natural width is 16 of padding plus 4 between items, with each item's width or, when
        // that is not set, its minimum. For example, items of width 100, min 50 and min 60 give 16
        // + 8 + 210 = 234.
        double natural = 16.0 + 4.0 * (sourceCount - 1);
        for (auto& item : d.sourceItems)
            natural += item.width > 0.0f ? (double) item.width : (double) item.minWidth;
        d.sourceWidth = (int) std::ceil (natural);
    }

    double bandsHeight = 0.0, widestBand = 0.0;
    for (auto& band : d.bands)
    {
        // Each band must be measured before its natural sizes are read.
        band.measure();
        bandsHeight += band.naturalHeight;
        widestBand = std::max (widestBand, (double) band.naturalWidth);

        if (band.kind == NodeKind::sideBySide)
            for (auto& child : band.children)
                if (band.naturalHeight - child.naturalHeight > (float) unbalancedBelow)
                    result.warnings.add ("Unbalanced band: " + child.name + " " + juce::String ((double) child.naturalHeight)
                                         + " of " + juce::String ((double) band.naturalHeight));
    }

    const double presetBar = d.widePresetBar ? 198.0 : 120.0;
    const double randomBar = d.wideRandomBar ? 190.0 : 40.0;
    // The width is the widest of the top bar, the widest band plus margins, and the source strip
    // plus margins, rounded up to a multiple of 8. For example, 803 becomes 808.
    const double topBar = presetBar + titleWidthEstimate (d.title) + 8.0 + 8.0 + randomBar;
    const double wanted = std::max ({ topBar, widestBand + 24.0, (double) d.sourceWidth + 24.0 });
    result.width = 8 * (int) std::ceil (wanted / 8.0);

    const bool hasWork = d.workHeight != 0;
    // The height is 8 between bands, the frame margins, 48 for a source strip (40 plus a gap of 8)
    // and the workspace plus 8. Rounding up leaves a slack under 8: for example, 500 becomes 504
    // with slack 4.
    double h0 = 8.0 * std::max ((int) d.bands.size() - 1, 0) + bandsHeight + frameMargins;
    if (d.sourceWidth != 0)
        h0 += 48.0;
    if (hasWork)
        h0 += d.workHeight + 8.0;
    result.height = 8 * (int) std::ceil (h0 / 8.0);
    const auto slack = (float) (result.height - h0);

    const auto width = (float) result.width;
    float top = topMargin;

    if (d.sourceWidth != 0)
    {
        addCell (result, "$source", sideMargin, topMargin, width - 24.0f, sourceStripHeight, RowKind::strip, WidgetKind::view, -1);

        float fixed = 4.0f * (float) (sourceCount - 1);
        int flexible = 0;
        for (auto& item : d.sourceItems)
        {
            if (item.width > 0.0f)
                fixed += item.width;
            else
                ++flexible;
        }
        // Flexible items split what remains after the padding and the fixed widths; max(flexible,
        // 1) avoids dividing by zero.
        const float flexibleWidth = (width - 24.0f - 16.0f - fixed) / (float) std::max (flexible, 1);

        // The first item starts at 20, which is the 12-pixel margin plus half of the 16-pixel
        // padding.
        float x = 20.0f;
        for (auto& item : d.sourceItems)
        {
            const float w = item.width > 0.0f ? item.width : flexibleWidth;
            if (item.kind != WidgetKind::spacer) // a spacer takes room but has no widget
            {
                const float h = item.kind == WidgetKind::tab ? 16.0f : 24.0f;
                addCell (result, item.id, x, topMargin + (sourceStripHeight - h) / 2.0f, w, h, RowKind::strip, item.kind, -1);
            }
            x += w + 4.0f;
        }
        // The next part starts at 96: the 48-pixel top, the 40-pixel strip and an 8-pixel gap.
        top = 96.0f;
    }

    if (hasWork)
    {
        const float areaWidth = width - 24.0f;
        // The workspace absorbs the rounding slack, so the bands keep their natural heights.
        const float areaHeight = (float) d.workHeight + slack;
        addCell (result, "$work", sideMargin, top, areaWidth, areaHeight, RowKind::strip, WidgetKind::view, -1);

        float fixed = 8.0f * (float) std::max ((int) d.workColumns.size() - 1, 0);
        int flexible = 0;
        for (auto& column : d.workColumns)
        {
            if (column.square)
                fixed += areaHeight;
            else if (column.width > 0.0f)
                fixed += column.width;
            else
                ++flexible;
        }
        const float flexibleWidth = (areaWidth - fixed) / (float) std::max (flexible, 1);

        float x = sideMargin;
        for (auto& column : d.workColumns)
        {
            const float w = column.square ? areaHeight : (column.width > 0.0f ? column.width : flexibleWidth);
            addCell (result, column.id, x, top, w, areaHeight, RowKind::strip, WidgetKind::view, -1);
            if (column.count >= 1)
            {
                const int c = column.count;
                // Sub-cells stack with 4-pixel gaps. For example, height 200 with 3 sub-cells
                // gives (200 - 8) / 3 = 64 each, with IDs such as "id/0".
                const float sub = (areaHeight - 4.0f * (float) (c - 1)) / (float) c;
                for (int i = 0; i < c; ++i)
                    addCell (result, column.id + "/" + juce::String (i), x, top + (float) i * (sub + 4.0f), w, sub, RowKind::strip, WidgetKind::view, -1);
            }
            x += w + 8.0f;
        }
        // This only warns; the layout still proceeds, and flexible columns may come out with
        // negative widths.
        if (fixed > areaWidth)
            result.warnings.add ("Workspace narrower than its fixed parts");
        top += areaHeight + 8.0f;
    }

    for (size_t i = 0; i < d.bands.size(); ++i)
    {
        auto& band = d.bands[i];
        // The slack goes to the first band only when there is no workspace to take it.
        const float h = band.naturalHeight + (i == 0 && ! hasWork ? slack : 0.0f);
        placeNode (result, band, { sideMargin, top, width - 24.0f, h }, textWidth);
        top += h + bandGap;
    }

    return result;
}
} // namespace cv::layout
