/*
 * Checks the embedded assets. Lookup by name serves only the backdrop and zeroes the size for
 * every other name tried. The knob pictures and the backdrop carry the header fields and
 * dimensions listed here.
 */
#include "Resources.h"

#include "DrevaneAssets.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

TEST (Resources, OnlyTheBackdropIsServedByName)
{
    // Starts at -1 so the check against the asset size shows the call wrote it.
    int size = -1;
    const char* bytes = findEmbeddedResource ("backdrop_jpg", size);
    ASSERT_NE (bytes, nullptr);
    EXPECT_EQ (size, DrevaneAssets::backdrop_jpgSize);
    EXPECT_GT (size, 10000);
    EXPECT_EQ ((unsigned char) bytes[0], 0xff);
    EXPECT_EQ ((unsigned char) bytes[1], 0xd8);

    for (const char* name : { "backdrop.jpg", "knobbody_png", "knobbodysmall_png", "", "backdrop_jp", static_cast<const char*> (nullptr) })
    {
        // Reset to 123 each time so a miss visibly zeroes it; the names include near misses, the
        // empty string and nullptr.
        size = 123;
        EXPECT_EQ (findEmbeddedResource (name, size), nullptr) << (name != nullptr ? name : "(null)");
        EXPECT_EQ (size, 0);
    }
}

TEST (Resources, EmbeddedPicturesHaveTheirFormats)
{
    // PNG signature and the IHDR size fields (big-endian width and height at 16 and 20).
    auto readSize = [] (const char* data, int offset) {
        const auto* p = reinterpret_cast<const unsigned char*> (data) + offset;
        // Big-endian: the bytes 00 00 02 00 give 512.
        return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    const struct { const char* data; int size; int side; } pictures[] = {
        { DrevaneAssets::knobbody_png, DrevaneAssets::knobbody_pngSize, 512 },
        { DrevaneAssets::knobbodysmall_png, DrevaneAssets::knobbodysmall_pngSize, 256 },
    };
    for (const auto& p : pictures)
    {
        ASSERT_GT (p.size, 24);
        EXPECT_EQ (juce::String (p.data + 1, 3), "PNG");
        EXPECT_EQ (readSize (p.data, 16), p.side);
        EXPECT_EQ (readSize (p.data, 20), p.side);
        EXPECT_EQ ((int) (unsigned char) p.data[25], 6) << "RGBA colour type";
    }

    // Decoded through JUCE's image loader, so the check covers the whole file, not just its
    // header.
    const auto backdrop = juce::ImageFileFormat::loadFrom (DrevaneAssets::backdrop_jpg, (size_t) DrevaneAssets::backdrop_jpgSize);
    EXPECT_EQ (backdrop.getWidth(), 1536);
    EXPECT_EQ (backdrop.getHeight(), 1024);
}
