/*
 * Keeps a process-wide list of gallery pages and gives the pages shared painting helpers. Each
 * Page object, built during static initialisation, adds an entry to the registry, and pages()
 * returns those entries sorted by name for the program to render. Canvas::begin paints the
 * background and header and returns the content area; label, widget and darkBar are static helpers
 * that pages call inside that area.
 */
#include "Gallery.h"

#include "Theme.h"

namespace gallery
{
namespace
{
juce::OwnedArray<PageEntry>& registry()
{
    // A function-local static is built on first use, so it exists before any Page constructor in
    // another file adds to it, whatever order those file-scope objects are built in; the
    // OwnedArray deletes the entries at exit.
    static juce::OwnedArray<PageEntry> entries;
    return entries;
}
} // namespace

Page::Page (juce::String name, int width, int height, PaintPage paint)
{
    // Page keeps no state of its own; the registry entry is all that remains.
    registry().add (new PageEntry { std::move (name), width, height, std::move (paint) });
}

const juce::Array<PageEntry*>& pages()
{
    // Refilled from the registry on every call and returned by reference, so a reference held from
    // an earlier call sees the latest contents. Sorting by name gives a fixed order whatever the
    // static-initialisation order was; std::sort gives equal names no guaranteed order.
    static juce::Array<PageEntry*> sorted;
    sorted.clearQuick();
    for (auto* p : registry())
        sorted.add (p);
    std::sort (sorted.begin(), sorted.end(), [] (auto* a, auto* b) { return a->name < b->name; });
    return sorted;
}

juce::Rectangle<float> Canvas::begin (juce::Graphics& g, const juce::String& title, const juce::String& subtitle) const
{
    // The area is in the page's logical units; pixel density is applied by the caller's Graphics.
    const auto area = juce::Rectangle<float> (0, 0, (float) width, (float) height);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff131417), 0, 0, cv::colours::background, 0, (float) height, false));
    g.fillRect (area);

    g.setColour (cv::colours::text);
    g.setFont (cv::font (20.0f, cv::FontWeight::medium));
    g.drawText (title, juce::Rectangle<float> (24, 14, (float) width - 48, 26), juce::Justification::centredLeft, false);
    g.setColour (cv::colours::textDim);
    g.setFont (cv::textFont (12.0f, false));
    g.drawText (subtitle, juce::Rectangle<float> (24, 40, (float) width - 48, 16), juce::Justification::centredLeft, true);
    // The brand box is brandWidth(12) wide and ends 24 units from the right edge, at the same
    // height band as the title.
    cv::drawBrand (g, { (float) width - 24 - cv::brandWidth (12), 20, cv::brandWidth (12), 12 }, cv::colours::muted,
                   juce::Justification::right);

    g.setColour (cv::colours::white.withAlpha ((juce::uint8) 14));
    g.fillRect (juce::Rectangle<float> (24, 64, (float) width - 48, 1));
    // Below the 76-unit header, 24 in from each side and 20 off the bottom: a 900 by 600 page
    // gives x 24, y 76, width 852, height 504.
    return area.withTrimmedTop (76).reduced (24, 0).withTrimmedBottom (20);
}

void Canvas::label (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, juce::Justification justification)
{
    g.setColour (cv::colours::textDim);
    g.setFont (cv::textFont (11.0f, false));
    g.drawText (text, area, justification, true);
}

void Canvas::widget (juce::Graphics& g, juce::Component& widget, juce::Rectangle<float> area)
{
    // The widget gets the area's size at origin zero, and the graphics origin moves instead, so
    // the widget paints in its own local coordinates.
    widget.setBounds (area.toNearestInt().withZeroOrigin());
    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (area.getTopLeft().roundToInt());
    g.reduceClipRegion (widget.getLocalBounds()); // some widgets fill the whole context
    // Passing true paints the widget without regard to its alpha level.
    widget.paintEntireComponent (g, true);
}

void Canvas::darkBar (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (0xff0b0c0e));
    g.fillRoundedRectangle (area, 6.0f);
}
} // namespace gallery
