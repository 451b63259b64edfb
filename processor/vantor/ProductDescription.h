#pragma once
#include <juce_core/juce_core.h>
#include <map>

namespace vantor
{
// One product's help rows: parameter ID to the help text of its control, ordered by ID (code
// point order).
using HelpRows = std::map<juce::String, juce::String>;

// Who the plug-in is: the facts about the product that the framework shows or uses, in one
// place, so that the framework's own code names no product. The effect fills it in and hands
// it to its BaseProcessor, which keeps it for the processor's life; the framework reads it
// there (BaseProcessor::product()). It never changes. Any thread.
struct ProductDescription
{
    // What hosts show as the plug-in's name: the build's plug-in name.
    juce::String name;

    // The effect's own name: its folder under the vendor's "Library" and "Presets", and the
    // title the editor header keeps room for at its left.
    juce::String internalName;

    // The vendor's folder in the user's Documents.
    juce::String vendorFolder;

    // The editor header's title and the subtitle beside it on wide windows (both drawn in
    // capitals).
    juce::String title;
    juce::String subtitle;

    // The help bar's text while nothing under the mouse explains itself, and the accent colour
    // (ARGB).
    juce::String tagline;
    juce::uint32 accentColour = 0;

    // The effect's parameter IDs that the randomiser leaves alone, besides the framework's own.
    juce::StringArray randomExclusions;

    // The help texts of the effect's parameter controls, which the editor looks up (helpText).
    // Plain text, so that the processor carries them without seeing the editor.
    HelpRows helpRows;
};
} // namespace vantor
