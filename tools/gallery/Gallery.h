#pragma once
// The gallery's page registry. A page is one function that paints into a logical area of its
// size; the program renders each page at 1x and 2x pixel density. Adding a page:
//
//     static void paintMyPage (juce::Graphics& g, gallery::Canvas& canvas) { ... }
//     static const gallery::Page myPage ("my-page", 900, 600, paintMyPage);
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gallery
{
// What a page paints into: its logical size and helpers for a consistent look.
struct Canvas
{
    int width = 0, height = 0;
    float pixelScale = 1.0f;

    // Paints the page background and its title; returns the area below the title.
    juce::Rectangle<float> begin (juce::Graphics& g, const juce::String& title, const juce::String& subtitle) const;

    // A small caption above or under a sample.
    static void label (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text,
                       juce::Justification justification = juce::Justification::centred);

    // Paints a real widget, children included, at a place on the page.
    static void widget (juce::Graphics& g, juce::Component& widget, juce::Rectangle<float> area);

    // A strip as dark as the editor's top bars, for widgets that take their dark variant.
    static void darkBar (juce::Graphics& g, juce::Rectangle<float> area);
};

using PaintPage = std::function<void (juce::Graphics&, Canvas&)>;

struct Page
{
    Page (juce::String name, int width, int height, PaintPage paint);
};

struct PageEntry
{
    juce::String name;
    int width, height;
    PaintPage paint;
};

const juce::Array<PageEntry*>& pages();
} // namespace gallery
