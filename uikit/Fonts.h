#pragma once
// The embedded typefaces and the kit's fonts built on them. While a KitResources holds the
// module's EmbeddedTypefaces, each face is made from the module's own bytes on first use and
// shared; with no holder a face is made for the one request. Any thread may ask (the faces are
// made under a lock); painting code on the message thread is the usual caller.
#include <juce_graphics/juce_graphics.h>

#include <array>

namespace cv
{
// The module's embedded faces, each made on its first request (the four Sora weights
// together) and kept while the object lives. Shared through juce::SharedResourcePointer.
class EmbeddedTypefaces
{
public:
    enum class Face { soraLight, soraRegular, soraMedium, soraSemiBold, text, textMedium, textItalic, display, mono, monoMedium, count };

    juce::Typeface::Ptr get (Face face);

private:
    void make (size_t index);

    juce::CriticalSection lock;
    std::array<juce::Typeface::Ptr, (size_t) Face::count> faces;
    std::array<bool, (size_t) Face::count> made {};
};

// A typeface made from font file bytes, or null when the bytes are not a plausible TrueType or
// OpenType file (FreeType is never handed anything else).
juce::Typeface::Ptr typefaceFromBytes (const void* data, size_t size);

// Whether the bytes start with an sfnt header whose table directory lies inside them.
bool looksLikeFontFile (const void* data, size_t size);

// Sora's weights, as soraTypeface and font take them; a number outside is clamped to them.
enum class FontWeight : int { light = 0, regular = 1, medium = 2, semiBold = 3 };

// Sora by weight; null when it cannot be made.
juce::Typeface::Ptr soraTypeface (FontWeight weight);
juce::Typeface::Ptr textTypeface();        // Archivo Regular
juce::Typeface::Ptr textMediumTypeface();  // Archivo Medium
juce::Typeface::Ptr textItalicTypeface();  // Archivo Italic
juce::Typeface::Ptr displayTypeface();     // Archivo Expanded SemiBold
juce::Typeface::Ptr monoTypeface();        // JetBrains Mono Regular
juce::Typeface::Ptr monoMediumTypeface();  // JetBrains Mono Medium

// The font of the typeface at that height. The typeface already is the wanted weight, so style
// flags only matter when it is missing: then JUCE's default font with those flags stands in.
juce::Font fontWithTypeface (const juce::Typeface::Ptr& typeface, float height, int styleFlags);

juce::Font font (float height, FontWeight weight);    // Sora, titles and the wordmark
juce::Font capsFont (float height);                   // section titles
juce::Font brandFont (float height);                  // the wordmark
juce::Font textFont (float height, bool medium);      // Archivo, every control's text
juce::Font monoFont (float height, bool medium);      // JetBrains Mono, numeric read-outs
juce::Font displayFont (float height);                // Archivo Expanded SemiBold, the header
} // namespace cv
