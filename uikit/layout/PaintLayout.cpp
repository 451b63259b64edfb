/*
 * Paints a solved Result at scale s by multiplying every design length by s. paintLayout runs four
 * painters back to front, so panels and their titles lie under the dividers, tabs and labels. Tabs
 * and cells are assigned to a panel when their centre falls inside the panel's bounds. A tab's
 * page number is found again by matching its rectangle exactly against the tab records. Dividers
 * use the extent of each page's cells, so a groove sits in the real gap between two pages'
 * contents and not only between their tabs.
 */
#include "layout/PaintLayout.h"

#include "Colours.h"
#include "Fonts.h"
#include "Painting.h"

#include <algorithm>
#include <optional>

namespace cv::layout
{
namespace
{
// Scales the position as well as the size, so a design rectangle lands where it belongs on the
// component at scale s.
juce::Rectangle<float> scaled (juce::Rectangle<float> r, float s)
{
    return { r.getX() * s, r.getY() * s, r.getWidth() * s, r.getHeight() * s };
}

juce::Rectangle<float> tabBounds (const Tab& t)
{
    return { t.x, t.y, t.w, t.h };
}

// The page number of the tab record with exactly this rectangle.
int pageOfTab (const Result& result, juce::Rectangle<float> rect)
{
    // The first matching tab wins. The result is -1 when no tab has this rectangle.
    for (auto& t : result.tabs)
        if (tabBounds (t) == rect)
            return t.index;
    return -1;
}

// The union of the page's cells that belong to this panel; nothing when there are none. Pages
// are numbered per section, so cells of another panel's page of the same number stay out.
std::optional<juce::Rectangle<float>> pageCells (const Result& result, int page, juce::Rectangle<float> panel)
{
    std::optional<juce::Rectangle<float>> area;
    // A cell counts for the panel when its centre lies inside it. The first match seeds the union
    // and later matches grow it.
    for (auto& c : result.cells)
        if (c.page == page && panel.contains (c.bounds().getCentre()))
            area = area ? area->getUnion (c.bounds()) : c.bounds();
    return area;
}

void paintPanels (const Result& result, juce::Graphics& g, float s)
{
    for (auto& panel : result.panels)
    {
        drawPanel (g, scaled (panel.bounds, s), {}, s);

        const auto title = panelTitle (panel, s);
        g.setColour (colours::title);
        g.setFont (title.font);
        g.drawText (title.text, title.area, juce::Justification::centredLeft, false);
    }
}

void paintDividers (const Result& result, juce::Graphics& g, float s)
{
    for (auto& panel : result.panels)
    {
        // Collects the tabs whose centre lies in this panel and orders them left to right; the
        // stable sort keeps record order for tabs with equal x.
        std::vector<const Tab*> tabs;
        for (auto& t : result.tabs)
            if (panel.bounds.contains (tabBounds (t).getCentre()))
                tabs.push_back (&t);
        std::stable_sort (tabs.begin(), tabs.end(), [] (const Tab* a, const Tab* b) { return a->x < b->x; });

        // Looks only at neighbouring pairs in that order, so a groove appears between each pair of
        // adjacent tabs.
        for (size_t i = 1; i < tabs.size(); ++i)
        {
            const Tab& a = *tabs[i - 1];
            const Tab& b = *tabs[i];
            // A tolerance of one design pixel treats tabs whose tops nearly match as sitting on
            // the same line.
            if (std::abs (a.y - b.y) > 1.0f)
                continue; // tabs on different lines have nothing between them

            // By default the groove is centred in the gap between the tabs: a at x 16 and w 100,
            // with b at x 124, gives (116 + 124) / 2 = 120.
            float x = (a.x + a.w + b.x) * 0.5f;

            // Where the pages' contents leave a wider gap than the tabs, the groove sits in its middle.
            auto leftPage = tabBounds (a);
            // The left page spans tab a and its cells, so leftEdge is the rightmost point of
            // either.
            if (auto cells = pageCells (result, pageOfTab (result, tabBounds (a)), panel.bounds))
                leftPage = leftPage.getUnion (*cells);
            const float leftEdge = leftPage.getRight();

            float rightEdge = b.x;
            // rightEdge is whichever starts further left, tab b or the first of its page's cells.
            if (auto cells = pageCells (result, pageOfTab (result, tabBounds (b)), panel.bounds))
                rightEdge = std::min (b.x, cells->getX());

            // The gap between the contents is used only when it is open; if the pages' contents
            // overlap, the gap between the tabs stays. For example, leftEdge 110 and rightEdge 130
            // put the groove at 120.
            if (leftEdge < rightEdge)
                x = (leftEdge + rightEdge) * 0.5f;

            // Snaps the groove to a whole device pixel after scaling.
            const float px = (float) juce::roundToInt (x * s);
            // The groove starts 14 design pixels below the tab's bottom and stops 22 above the
            // panel's bottom; a panel too short for that draws nothing.
            const float top = (b.y + b.h) * s + 14.0f * s;
            const float length = (panel.bounds.getBottom() - 22.0f) * s - top;
            // The line is never thinner than one device pixel, even at small scales.
            const float width = std::max (0.75f * s, 1.0f);
            if (length <= 0.0f)
                continue;

            // A half-alpha outline line with a faint white line half a design pixel to its right
            // gives the groove its two-tone edge.
            g.setColour (colours::outline.withAlpha ((juce::uint8) 128));
            g.fillRect (px - 0.5f * s, top, width, length);
            g.setColour (colours::white.withAlpha ((juce::uint8) 15));
            g.fillRect (px + 0.5f * s, top, width, length);
        }
    }
}

void paintTabs (const Result& result, juce::Graphics& g, float s, const TabSelected& isTabSelected)
{
    const auto font = textFont (12.0f * s, true);
    for (auto& t : result.tabs)
    {
        // With an empty predicate every tab counts as selected.
        const bool selected = ! isTabSelected || isTabSelected (t);
        drawTab (g, scaled (tabBounds (t), s), (t.accent ? 8.0f : 5.0f) * s, accentColour (t.index), selected, t.label,
                 font, s);
    }
}

void paintLabels (const Result& result, juce::Graphics& g, float s)
{
    g.setColour (colours::labelText);
    g.setFont (textFont (12.0f * s, false));
    for (auto& label : result.labels)
        g.drawText (label.text, scaled ({ label.x, label.y, label.w, label.h }, s), juce::Justification::centred, false);
}
} // namespace

// The room is the panel width minus 12 design pixels on each side, minus 22 more when the panel
// has dice. For example, width 200 with dice gives 154.
PanelTitle panelTitle (const Panel& panel, float s)
{
    const float w = panel.bounds.getWidth();
    float room = std::max (w - 24.0f, 0.0f);
    if (panel.diceCellId.isNotEmpty())
        room = std::max (room - 22.0f, 0.0f);

    PanelTitle title;
    title.text = panel.title.toUpperCase();
    title.font = capsFont (11.5f * s);

    const float textWidth = title.font.getStringWidthFloat (title.text);
    // The font height scales by room / text width, with a floor of 9 x s. For example, at s 1 a
    // 200-pixel title in 154 of room gives 11.5 x 154 / 200 ≈ 8.86, which is raised to 9. A room
    // of zero keeps the full size and avoids a zero-height font.
    if (textWidth > room * s && room > 0.0f)
        title.font = capsFont (std::max (room * s * 11.5f * s / textWidth, 9.0f * s));

    // The title area starts 12 design pixels in from the panel's left edge and fills the top 24
    // design pixels.
    title.area = { (panel.bounds.getX() + 12.0f) * s, panel.bounds.getY() * s, room * s, 24.0f * s };
    return title;
}

void paintLayout (const Result& result, juce::Graphics& g, float s, const TabSelected& isTabSelected)
{
    // This order sets the stacking, because each painter draws over the one before it.
    paintPanels (result, g, s);
    paintDividers (result, g, s);
    paintTabs (result, g, s, isTabSelected);
    paintLabels (result, g, s);
}
} // namespace cv::layout
