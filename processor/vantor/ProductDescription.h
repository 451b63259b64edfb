#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
// Who the plug-in is: the facts about the product that the framework shows or uses, in one
// place, so that the framework's own code names no product. The effect fills it in; it never
// changes. Any thread.
struct ProductDescription
{
    // What hosts show as the plug-in's name: the build's plug-in name.
    juce::String name;

    // The effect's own name: its folder under the vendor's "Library" and "Presets", its key in
    // the help table, and the title the editor header keeps room for at its left.
    juce::String internalName;

    // The vendor's folder in the user's Documents.
    juce::String vendorFolder;

    // The editor header's title and the subtitle beside it on wide windows (both drawn in
    // capitals).
    juce::String title;
    juce::String subtitle;

    // The help bar's text while nothing under the mouse explains itself, and the accent colour
    // (ARGB): handed to the processor's constructor.
    juce::String tagline;
    juce::uint32 accentColour = 0;

    // The effect's parameter IDs that the randomiser leaves alone, besides the framework's own.
    juce::StringArray randomExclusions;
};

// The product this module is. Declared by the framework and defined once by the effect, as
// JUCE's createPluginFilter() is.
const ProductDescription& thisProduct();
} // namespace vantor
