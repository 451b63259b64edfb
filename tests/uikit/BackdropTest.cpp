/*
 * Checks the backdrop resampler against a 1536 by 1024 source: planBackdrop's crop, halving steps
 * and final resize, backdropImage at the asked sizes, and BackdropCache's reuse, eviction, empty
 * sizes and failed decodes. CountingLookup hands each cache a lookup that returns fixed bytes and
 * counts its calls, so the tests can show that the source is fetched and decoded only once per
 * cache.
 */
#include "Backdrop.h"

#include "DrevaneAssets.h"

#include <gtest/gtest.h>

namespace
{
// A lookup over the real backdrop bytes that counts how often it is asked.
struct CountingLookup
{
    int calls = 0;
    const char* data = DrevaneAssets::backdrop_jpg;
    int size = DrevaneAssets::backdrop_jpgSize;

    // The lambda captures this, so the CountingLookup must outlive the cache; it ignores the asked
    // name and reports the stored bytes and size.
    cv::BackdropCache::Lookup get()
    {
        return [this] (const char*, int& s) {
            ++calls;
            s = size;
            return data;
        };
    }
};
} // namespace

TEST (Backdrop, PlanCropsToCoverAndHalvesLargeReductions)
{
    // Worked: 624x496 is narrower in shape than the 3:2 source, so the crop keeps the full height
    // and is 1288 wide (1024 × 624 / 496, rounded), centred at x 124; one halving gives 644 and
    // the final resize brings it to 624. For 384x256, halving 1536 to 768 and then 384 lands
    // exactly on the size, so no final resize follows.
    const struct { int w, h; juce::Rectangle<int> crop; juce::Array<int> halved; bool resize; } cases[] = {
        { 624, 496, { 124, 0, 1288, 1024 }, { 644 }, true },
        { 1536, 1024, { 0, 0, 1536, 1024 }, {}, false },
        { 3072, 2048, { 0, 0, 1536, 1024 }, {}, true },
        { 500, 500, { 256, 0, 1024, 1024 }, { 512 }, true },
        { 1248, 992, { 124, 0, 1288, 1024 }, {}, true },
        { 200, 100, { 0, 128, 1536, 768 }, { 768, 384 }, true },
        { 384, 256, { 0, 0, 1536, 1024 }, { 768, 384 }, false },
    };
    for (const auto& c : cases)
    {
        const auto plan = cv::planBackdrop (c.w, c.h, 1536, 1024);
        EXPECT_EQ (plan.crop, c.crop) << c.w << "x" << c.h;
        EXPECT_EQ (plan.halvedWidths, c.halved) << c.w << "x" << c.h;
        EXPECT_EQ (plan.finalResize, c.resize) << c.w << "x" << c.h;
    }
}

TEST (Backdrop, ModuleBackdropComesAtTheAskedSize)
{
    const std::pair<int, int> sizes[] = { { 624, 496 }, { 1536, 1024 }, { 500, 500 }, { 1248, 992 } };
    for (const auto& [w, h] : sizes)
    {
        const auto& image = cv::backdropImage (w, h);
        ASSERT_TRUE (image.isValid()) << w << "x" << h;
        EXPECT_EQ (image.getWidth(), w);
        EXPECT_EQ (image.getHeight(), h);
    }
}

TEST (Backdrop, CacheHitsReuseAndTheOldestSizeIsEvicted)
{
    CountingLookup lookup;
    cv::BackdropCache cache (lookup.get());

    const auto& first = cache.get ("backdrop_jpg", 300, 200);
    ASSERT_TRUE (first.isValid());
    const auto firstPixels = first.getPixelData();
    EXPECT_EQ (cache.resamples(), 1);

    // A hit: no decode, no resample, the very same pixels.
    EXPECT_EQ (cache.get ("backdrop_jpg", 300, 200).getPixelData(), firstPixels);
    EXPECT_EQ (cache.resamples(), 1);

    // 24 more sizes fill the list to 25; asking for the first again in between does not save it.
    for (int i = 1; i <= 24; ++i)
    {
        cache.get ("backdrop_jpg", 100 + i, 50);
        // Re-asking 300x200 here is a hit but does not move it, so entries leave in the order they
        // were added, not by last use.
        if (i == 12)
            cache.get ("backdrop_jpg", 300, 200);
    }
    EXPECT_EQ ((int) cache.entries().size(), 25);
    EXPECT_EQ (cache.resamples(), 25);
    EXPECT_EQ (cache.entries().front().width, 300);

    // The 26th distinct size evicts the first, which then has to be resampled again.
    cache.get ("backdrop_jpg", 999, 50);
    EXPECT_EQ ((int) cache.entries().size(), 25);
    EXPECT_EQ (cache.entries().front().width, 101);
    cache.get ("backdrop_jpg", 300, 200);
    // The 26th resample comes from 999x50, the 27th from 300x200 asked again after its eviction.
    EXPECT_EQ (cache.resamples(), 27);

    // Decoded once for the whole run.
    EXPECT_EQ (lookup.calls, 1);
    EXPECT_EQ (cache.decodes(), 1);
}

TEST (Backdrop, EmptySizesAreNullButTakeAPlace)
{
    CountingLookup lookup;
    cv::BackdropCache cache (lookup.get());
    EXPECT_FALSE (cache.get ("backdrop_jpg", 0, 300).isValid());
    EXPECT_FALSE (cache.get ("backdrop_jpg", 300, -1).isValid());
    ASSERT_EQ ((int) cache.entries().size(), 2);
    EXPECT_EQ (cache.entries()[0].height, 300);
    EXPECT_EQ (cache.resamples(), 0);
}

// Each failing source is fetched once; the second size also gets a null image without another
// fetch.
TEST (Backdrop, UndecodableSourceGivesNullImagesAndIsNeverRetried)
{
    juce::MemoryBlock garbage (2000);
    juce::Random (7).fillBitsRandomly (garbage.getData(), garbage.getSize());
    const char tiny[] = { (char) 0xff, (char) 0xd8, (char) 0xff, 0 };

    const struct { const char* what; const char* data; int size; } cases[] = {
        { "missing", nullptr, 0 },
        { "fewer than 5 bytes", tiny, 4 },
        { "random bytes", static_cast<const char*> (garbage.getData()), (int) garbage.getSize() },
    };
    for (const auto& c : cases)
    {
        CountingLookup lookup;
        lookup.data = c.data;
        lookup.size = c.size;
        cv::BackdropCache cache (lookup.get());
        EXPECT_FALSE (cache.get ("backdrop_jpg", 624, 496).isValid()) << c.what;
        EXPECT_FALSE (cache.get ("backdrop_jpg", 100, 100).isValid()) << c.what;
        EXPECT_EQ (lookup.calls, 1) << c.what;
    }
}
