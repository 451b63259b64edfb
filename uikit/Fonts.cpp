/*
 * Checks font bytes for a plausible sfnt table directory before JUCE and FreeType see them, builds
 * the embedded typefaces lazily under a lock, and turns them into the kit's fonts. Each typeface
 * getter goes through face(), which reaches the shared EmbeddedTypefaces through
 * SharedResourcePointer. The font helpers then wrap the typeface with fontWithTypeface, which
 * falls back to JUCE's default font with style flags only when the typeface is null. The four Sora
 * weights are made together on the first request for any of them; the other faces are made one at
 * a time.
 */
#include "Fonts.h"

#include "DrevaneAssets.h"

#include <array>

namespace cv
{
namespace
{
juce::uint32 readBig32 (const juce::uint8* p) noexcept
{
    // Font files store integers with the most significant byte first, so p[0] ends up in the top
    // eight bits.
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

juce::uint16 readBig16 (const juce::uint8* p) noexcept
{
    return (juce::uint16) ((p[0] << 8) | p[1]);
}
} // namespace

bool looksLikeFontFile (const void* data, size_t size)
{
    constexpr size_t headerSize = 12, recordSize = 16;
    // At least the 12-byte header and one 16-byte table record are needed; null or shorter data is
    // rejected.
    if (data == nullptr || size < headerSize + recordSize)
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const auto version = readBig32 (bytes);
    const bool knownVersion = version == 0x00010000u || version == 0x4f54544fu /* OTTO */
                              || version == 0x74727565u /* true */;
    if (! knownVersion)
        return false;

    // The table count sits at byte 4, and the whole directory must fit after the header: 20 tables
    // need 12 + 20 × 16 = 332 bytes.
    const size_t numTables = readBig16 (bytes + 4);
    if (numTables == 0 || numTables > 256 || headerSize + numTables * recordSize > size)
        return false;

    // FreeType cannot open a face without these; JUCE does not survive a face that fails to open.
    bool hasHead = false, hasCmap = false, hasMaxp = false, hasHhea = false, hasOutlines = false;
    for (size_t i = 0; i < numTables; ++i)
    {
        const auto* record = bytes + headerSize + i * recordSize;
        const auto tag = readBig32 (record);
        // Offset and length are widened to 64 bits so that their sum cannot wrap around and slip
        // past the bounds check.
        const auto offset = (juce::uint64) readBig32 (record + 8);
        const auto length = (juce::uint64) readBig32 (record + 12);
        if (offset + length > size)
            return false;

        // If a tag appears twice, the later record's result replaces the earlier one.
        switch (tag)
        {
            case 0x68656164u: // head, with its magic number
                // Only a head table of at least 54 bytes counts, with the magic number read 12
                // bytes into it.
                hasHead = length >= 54 && readBig32 (bytes + offset + 12) == 0x5f0f3cf5u;
                break;
            case 0x636d6170u: hasCmap = length >= 4; break;  // cmap
            case 0x6d617870u: hasMaxp = length >= 6; break;  // maxp
            case 0x68686561u: hasHhea = length >= 36; break; // hhea
            case 0x676c7966u:                                // glyf
            case 0x43464620u:                                // CFF
            case 0x43464632u: hasOutlines = true; break;     // CFF2
            default: break;
        }
    }
    // Any one outline table (glyf, CFF or CFF2) is enough, alongside head, cmap, maxp and hhea.
    return hasHead && hasCmap && hasMaxp && hasHhea && hasOutlines;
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

juce::Typeface::Ptr EmbeddedTypefaces::get (Face face)
{
    // The lock covers both the check and the build, so two threads asking at once build a face
    // only once.
    const juce::ScopedLock sl (lock);
    const auto index = (size_t) face;
    if (! made[index])
    {
        // Asking for any Sora weight first builds all four, for example semiBold first makes
        // light, regular, medium and semiBold together.
        if (index <= (size_t) Face::soraSemiBold)
            for (size_t i = 0; i <= (size_t) Face::soraSemiBold; ++i)
                make (i);
        else
            make (index);
    }
    return faces[index];
}

void EmbeddedTypefaces::make (size_t index)
{
    static const std::array<std::pair<const char*, int>, (size_t) Face::count> sources { {
        { DrevaneAssets::SoraLight_ttf, DrevaneAssets::SoraLight_ttfSize },
        { DrevaneAssets::SoraRegular_ttf, DrevaneAssets::SoraRegular_ttfSize },
        { DrevaneAssets::SoraMedium_ttf, DrevaneAssets::SoraMedium_ttfSize },
        { DrevaneAssets::SoraSemiBold_ttf, DrevaneAssets::SoraSemiBold_ttfSize },
        { DrevaneAssets::ArchivoRegular_ttf, DrevaneAssets::ArchivoRegular_ttfSize },
        { DrevaneAssets::ArchivoMedium_ttf, DrevaneAssets::ArchivoMedium_ttfSize },
        { DrevaneAssets::ArchivoItalic_ttf, DrevaneAssets::ArchivoItalic_ttfSize },
        { DrevaneAssets::ArchivoExpandedSemiBold_ttf, DrevaneAssets::ArchivoExpandedSemiBold_ttfSize },
        { DrevaneAssets::JetBrainsMonoRegular_ttf, DrevaneAssets::JetBrainsMonoRegular_ttfSize },
        { DrevaneAssets::JetBrainsMonoMedium_ttf, DrevaneAssets::JetBrainsMonoMedium_ttfSize },
    } };
    // A negative size counts as zero, which looksLikeFontFile rejects, leaving the face null; made
    // is set even then, so a face that failed is not tried again.
    faces[index] = typefaceFromBytes (sources[index].first, (size_t) juce::jmax (0, sources[index].second));
    made[index] = true;
}

namespace
{
using Face = EmbeddedTypefaces::Face;

juce::Typeface::Ptr face (Face which)
{
    // The holders' faces; with none this makes a set for the one request and lets it go.
    const juce::SharedResourcePointer<EmbeddedTypefaces> typefaces;
    return typefaces->get (which);
}
} // namespace

juce::Typeface::Ptr soraTypeface (FontWeight weight)
{
    static_assert ((int) Face::soraLight == (int) FontWeight::light && (int) Face::soraSemiBold == (int) FontWeight::semiBold);
    // Weights outside light to semiBold are clamped, so (FontWeight) 7 gives semiBold; the
    // static_assert keeps the Face and FontWeight numbers lined up so that the cast picks the
    // right face.
    return face ((Face) juce::jlimit<int> ((int) FontWeight::light, (int) FontWeight::semiBold, (int) weight));
}

juce::Typeface::Ptr textTypeface() { return face (Face::text); }
juce::Typeface::Ptr textMediumTypeface() { return face (Face::textMedium); }
juce::Typeface::Ptr textItalicTypeface() { return face (Face::textItalic); }
juce::Typeface::Ptr displayTypeface() { return face (Face::display); }
juce::Typeface::Ptr monoTypeface() { return face (Face::mono); }
juce::Typeface::Ptr monoMediumTypeface() { return face (Face::monoMedium); }

juce::Font fontWithTypeface (const juce::Typeface::Ptr& typeface, float height, int styleFlags)
{
    // A style flag on a font made from a typeface would make JUCE look the family up among
    // the system's fonts and lose the embedded face, so the weight is the typeface's alone.
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);
    // With no typeface, JUCE's default font at this height carries the given flags instead.
    return juce::Font (height, styleFlags);
}

juce::Font font (float height, FontWeight weight)
{
    return fontWithTypeface (soraTypeface (weight), height, juce::Font::plain);
}

juce::Font capsFont (float height)
{
    // Caps are set at 86% of the requested height with wide tracking, so 20 gives a 17.2 px
    // semi-bold Sora.
    auto f = font (0.86f * height, FontWeight::semiBold);
    f.setExtraKerningFactor (0.24f);
    return f;
}

juce::Font brandFont (float height)
{
    // The wordmark is set at 74% of the height with even wider tracking, so 20 gives a 14.8 px
    // light Sora.
    auto f = font (0.74f * height, FontWeight::light);
    f.setExtraKerningFactor (0.34f);
    return f;
}

juce::Font textFont (float height, bool medium)
{
    // The bold flag only takes effect when the medium typeface is missing.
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
    // The bold flag only takes effect when the display typeface is missing.
    return fontWithTypeface (displayTypeface(), height, juce::Font::bold);
}
} // namespace cv
