/*
 * Checks the embedded typefaces and the kit's font helpers. Each face must load, carry its family
 * name, measure and paint text, and the ten must be distinct. The helper fonts must hold the very
 * typeface objects and have set heights and kerning. A null face falls back to the default
 * sans-serif with the requested style. Malformed byte buffers are refused by both the quick check
 * and the loader, while the real Sora bytes pass both.
 */
#include "Fonts.h"

#include "DrevaneAssets.h"
#include "KitResources.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
// The MemoryBlock constructor copies the bytes, so tests can alter the copy without touching the
// embedded asset.
juce::MemoryBlock soraBytes()
{
    return { DrevaneAssets::SoraRegular_ttf, (size_t) DrevaneAssets::SoraRegular_ttfSize };
}
} // namespace

TEST (Fonts, EveryEmbeddedFaceLoadsAndRenders)
{
    // Each entry names the face, the typeface the kit returns for it and the family its name must
    // start with.
    const struct { const char* what; juce::Typeface::Ptr face; const char* family; } faces[] = {
        { "Sora Light", cv::soraTypeface (cv::FontWeight::light), "Sora" },
        { "Sora Regular", cv::soraTypeface (cv::FontWeight::regular), "Sora" },
        { "Sora Medium", cv::soraTypeface (cv::FontWeight::medium), "Sora" },
        { "Sora SemiBold", cv::soraTypeface (cv::FontWeight::semiBold), "Sora" },
        { "Archivo Regular", cv::textTypeface(), "Archivo" },
        { "Archivo Medium", cv::textMediumTypeface(), "Archivo" },
        { "Archivo Italic", cv::textItalicTypeface(), "Archivo" },
        { "Archivo Expanded SemiBold", cv::displayTypeface(), "Archivo" },
        { "JetBrains Mono Regular", cv::monoTypeface(), "JetBrains Mono" },
        { "JetBrains Mono Medium", cv::monoMediumTypeface(), "JetBrains Mono" },
    };

    juce::StringArray styles;
    for (const auto& f : faces)
    {
        ASSERT_NE (f.face, nullptr) << f.what;
        EXPECT_TRUE (f.face->getName().startsWith (f.family)) << f.what << ": " << f.face->getName();
        // A name/style key; two entries giving the same face would produce duplicate keys.
        styles.add (f.face->getName() + "/" + f.face->getStyle());

        // Passes no style flags, so no bold or italic is asked of the embedded face.
        const auto font = cv::fontWithTypeface (f.face, 20.0f, 0);
        EXPECT_GT (font.getStringWidthFloat ("Ag"), 0.0f) << f.what;
        // White "Ag" centred on a 60 by 30 canvas; anyPainted fails if the face renders no visible
        // pixels.
        const auto image = drevane::test::renderImage (60, 30, [&] (juce::Graphics& g) {
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawText ("Ag", 0, 0, 60, 30, juce::Justification::centred, false);
        });
        EXPECT_TRUE (drevane::test::anyPainted (image)) << f.what;
    }
    // Ten distinct faces, not one face served ten times.
    styles.removeDuplicates (false);
    // removeDuplicates (false) compares case-sensitively, and exactly ten keys must remain.
    EXPECT_EQ (styles.size(), 10) << styles.joinIntoString (", ");
}

TEST (Fonts, KitFontsKeepTheirEmbeddedWeight)
{
    // A bold flag on a font made from an embedded face would swap it for a system face; the
    // medium variants must be the Medium typefaces themselves (shared while held).
    const cv::KitResources kit;
    // The casts -1 and 9 lie outside the named weights and are expected to land on light and
    // semiBold, the nearest ends.
    const struct { const char* what; juce::Font font; juce::Typeface::Ptr face; } cases[] = {
        { "textFont regular", cv::textFont (13, false), cv::textTypeface() },
        { "textFont medium", cv::textFont (13, true), cv::textMediumTypeface() },
        { "monoFont regular", cv::monoFont (12, false), cv::monoTypeface() },
        { "monoFont medium", cv::monoFont (12, true), cv::monoMediumTypeface() },
        { "displayFont", cv::displayFont (15), cv::displayTypeface() },
        { "font weight -1", cv::font (14, (cv::FontWeight) -1), cv::soraTypeface (cv::FontWeight::light) },
        { "font weight 2", cv::font (14, cv::FontWeight::medium), cv::soraTypeface (cv::FontWeight::medium) },
        { "font weight 9", cv::font (14, (cv::FontWeight) 9), cv::soraTypeface (cv::FontWeight::semiBold) },
        { "capsFont", cv::capsFont (14), cv::soraTypeface (cv::FontWeight::semiBold) },
        { "brandFont", cv::brandFont (14), cv::soraTypeface (cv::FontWeight::light) },
    };
    for (const auto& c : cases)
    {
        // Pointer equality: the font must hold the same typeface object, not merely an
        // equal-looking one.
        EXPECT_EQ (c.font.getTypefacePtr().get(), c.face.get()) << c.what;
        EXPECT_EQ (c.font.getTypefaceStyle(), c.face->getStyle()) << c.what;
    }

    EXPECT_FLOAT_EQ (cv::textFont (13, true).getHeight(), 13.0f);
    // capsFont and brandFont scale the requested size: 20 gives heights 17.2 and 14.8, with extra
    // kerning 0.24 and 0.34.
    EXPECT_FLOAT_EQ (cv::capsFont (20).getHeight(), 0.86f * 20);
    EXPECT_FLOAT_EQ (cv::capsFont (20).getExtraKerningFactor(), 0.24f);
    EXPECT_FLOAT_EQ (cv::brandFont (20).getHeight(), 0.74f * 20);
    EXPECT_FLOAT_EQ (cv::brandFont (20).getExtraKerningFactor(), 0.34f);
}

TEST (Fonts, MissingTypefaceFallsBackToDefaultFontWithStyle)
{
    // A null typeface must still honour height and style flags.
    const auto bold = cv::fontWithTypeface (nullptr, 17.0f, juce::Font::bold);
    EXPECT_TRUE (bold.isBold());
    EXPECT_FLOAT_EQ (bold.getHeight(), 17.0f);
    EXPECT_EQ (bold.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_TRUE (cv::fontWithTypeface (nullptr, 12.0f, juce::Font::italic).isItalic());
}

TEST (Fonts, BytesThatAreNotAFontGiveNoTypeface)
{
    // The fixed seed 42 makes the garbage bytes the same on every run.
    juce::Random random (42);
    juce::MemoryBlock garbage (4096);
    random.fillBitsRandomly (garbage.getData(), garbage.getSize());

    auto font = soraBytes();
    // Each variant is a separate copy, so the intact font block stays valid for the final checks.
    auto truncated = juce::MemoryBlock (font.getData(), 200);   // header and directory only
    auto tablesCut = juce::MemoryBlock (font.getData(), font.getSize() / 2);
    auto badMagic = font;
    badMagic[0] = 'X';
    auto zeroTables = font;
    // In the sfnt header, bytes 4 and 5 hold the big-endian table count, so zeroing both claims no
    // tables.
    zeroTables[4] = 0;
    zeroTables[5] = 0;
    // A plausible header whose table records point past the end.
    auto farOffsets = juce::MemoryBlock (font.getData(), 12 + 16 * 20);

    // "null" pairs a null pointer with a non-zero size; "empty" pairs valid data with size 0.
    const struct { const char* what; const void* data; size_t size; } cases[] = {
        { "null", nullptr, 100 },
        { "empty", font.getData(), 0 },
        { "random bytes", garbage.getData(), garbage.getSize() },
        { "truncated to 200 bytes", truncated.getData(), truncated.getSize() },
        { "cut in half", tablesCut.getData(), tablesCut.getSize() },
        { "unknown version", badMagic.getData(), badMagic.getSize() },
        { "no tables", zeroTables.getData(), zeroTables.getSize() },
        { "records past the end", farOffsets.getData(), farOffsets.getSize() },
    };
    for (const auto& c : cases)
    {
        // Both the quick check and the full load must refuse every case.
        EXPECT_FALSE (cv::looksLikeFontFile (c.data, c.size)) << c.what;
        EXPECT_EQ (cv::typefaceFromBytes (c.data, c.size), nullptr) << c.what;
    }

    // The untouched bytes must pass both, so the refusals above do not come from functions that
    // refuse everything.
    EXPECT_TRUE (cv::looksLikeFontFile (font.getData(), font.getSize()));
    EXPECT_NE (cv::typefaceFromBytes (font.getData(), font.getSize()), nullptr);
}
