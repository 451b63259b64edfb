#include "Fonts.h"

#include "DrevaneAssets.h"

#include <array>

namespace cv
{
namespace
{
juce::uint32 readBig32 (const juce::uint8* p) noexcept
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

juce::uint16 readBig16 (const juce::uint8* p) noexcept
{
    return (juce::uint16) ((p[0] << 8) | p[1]);
}

juce::Typeface::Ptr embedded (const char* data, int size)
{
    return typefaceFromBytes (data, (size_t) juce::jmax (0, size));
}
} // namespace

bool looksLikeFontFile (const void* data, size_t size)
{
    constexpr size_t headerSize = 12, recordSize = 16;
    if (data == nullptr || size < headerSize + recordSize)
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const auto version = readBig32 (bytes);
    const bool knownVersion = version == 0x00010000u || version == 0x4f54544fu /* OTTO */
                              || version == 0x74727565u /* true */;
    if (! knownVersion)
        return false;

    const size_t numTables = readBig16 (bytes + 4);
    if (numTables == 0 || numTables > 256 || headerSize + numTables * recordSize > size)
        return false;

    bool hasHead = false, hasCmap = false;
    for (size_t i = 0; i < numTables; ++i)
    {
        const auto* record = bytes + headerSize + i * recordSize;
        const auto tag = readBig32 (record);
        const auto offset = (juce::uint64) readBig32 (record + 8);
        const auto length = (juce::uint64) readBig32 (record + 12);
        if (offset + length > size)
            return false;
        hasHead = hasHead || tag == 0x68656164u; // head
        hasCmap = hasCmap || tag == 0x636d6170u; // cmap
    }
    return hasHead && hasCmap;
}

juce::Typeface::Ptr typefaceFromBytes (const void* data, size_t size)
{
    if (! looksLikeFontFile (data, size))
        return nullptr;

    auto typeface = juce::Typeface::createSystemTypefaceFor (data, size);
    // FreeType may still refuse a damaged face; an unnamed typeface is of no use to a Font.
    if (typeface == nullptr || typeface->getName().isEmpty())
        return nullptr;
    return typeface;
}

juce::Typeface::Ptr soraTypeface (int weight)
{
    static const std::array<juce::Typeface::Ptr, 4> faces {
        embedded (DrevaneAssets::SoraLight_ttf, DrevaneAssets::SoraLight_ttfSize),
        embedded (DrevaneAssets::SoraRegular_ttf, DrevaneAssets::SoraRegular_ttfSize),
        embedded (DrevaneAssets::SoraMedium_ttf, DrevaneAssets::SoraMedium_ttfSize),
        embedded (DrevaneAssets::SoraSemiBold_ttf, DrevaneAssets::SoraSemiBold_ttfSize)
    };
    return faces[(size_t) juce::jlimit (0, 3, weight)];
}

juce::Typeface::Ptr textTypeface()
{
    static const auto face = embedded (DrevaneAssets::ArchivoRegular_ttf, DrevaneAssets::ArchivoRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr textMediumTypeface()
{
    static const auto face = embedded (DrevaneAssets::ArchivoMedium_ttf, DrevaneAssets::ArchivoMedium_ttfSize);
    return face;
}

juce::Typeface::Ptr textItalicTypeface()
{
    static const auto face = embedded (DrevaneAssets::ArchivoItalic_ttf, DrevaneAssets::ArchivoItalic_ttfSize);
    return face;
}

juce::Typeface::Ptr displayTypeface()
{
    static const auto face = embedded (DrevaneAssets::ArchivoExpandedSemiBold_ttf,
                                       DrevaneAssets::ArchivoExpandedSemiBold_ttfSize);
    return face;
}

juce::Typeface::Ptr monoTypeface()
{
    static const auto face = embedded (DrevaneAssets::JetBrainsMonoRegular_ttf,
                                       DrevaneAssets::JetBrainsMonoRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr monoMediumTypeface()
{
    static const auto face = embedded (DrevaneAssets::JetBrainsMonoMedium_ttf,
                                       DrevaneAssets::JetBrainsMonoMedium_ttfSize);
    return face;
}

juce::Font fontWithTypeface (const juce::Typeface::Ptr& typeface, float height, int styleFlags)
{
    // A style flag on a font made from a typeface would make JUCE look the family up among
    // the system's fonts and lose the embedded face, so the weight is the typeface's alone.
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);
    return juce::Font (height, styleFlags);
}

juce::Font font (float height, int weight)
{
    return fontWithTypeface (soraTypeface (weight), height, juce::Font::plain);
}

juce::Font capsFont (float height)
{
    auto f = font (0.86f * height, 3);
    f.setExtraKerningFactor (0.24f);
    return f;
}

juce::Font brandFont (float height)
{
    auto f = font (0.74f * height, 0);
    f.setExtraKerningFactor (0.34f);
    return f;
}

juce::Font textFont (float height, bool medium)
{
    return fontWithTypeface (medium ? textMediumTypeface() : textTypeface(), height,
                             medium ? juce::Font::bold : juce::Font::plain);
}

juce::Font monoFont (float height, bool medium)
{
    return fontWithTypeface (medium ? monoMediumTypeface() : monoTypeface(), height,
                             medium ? juce::Font::bold : juce::Font::plain);
}

juce::Font displayFont (float height)
{
    return fontWithTypeface (displayTypeface(), height, juce::Font::bold);
}
} // namespace cv
