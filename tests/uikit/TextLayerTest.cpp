/*
 * Checks that text drawn through the layer cache looks like the same text drawn straight, and that
 * the cache renders each distinct look only once. Each entry in `cases` fixes a font, bounds,
 * justification and options for drawTextLayer or drawFittedTextLayer. The first test varies the
 * string, colour and height through that entry at three densities, compares the pixels and counts
 * cache misses. The second test checks that empty or fully transparent text paints nothing and
 * still leaves the given font and colour set on the context.
 */
#include "TextLayer.h"

#include "PixelProbe.h"
#include "Fonts.h"
#include "KitResources.h"
#include "LayerCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Paint = std::function<void (juce::Graphics&)>;

// The paint over a panel colour at a pixel density, through the layer cache or straight.
juce::Image render (float density, bool direct, const Paint& paint)
{
    // Every picture in these tests has this size and panel colour, so maxDifference always
    // compares images of equal size drawn over the same background.
    return drevane::test::renderImage (240, 60, paint, juce::Colour (0xff2a2d33), density, direct);
}

// Whether anything was drawn over the panel colour.
bool hasInk (const juce::Image& image)
{
    // The background colour is read back from pixel (0, 0) rather than passed in, so ink at that
    // corner would be taken for background.
    return drevane::test::anyPainted (image, {}, image.getPixelAt (0, 0));
}

// A named way of drawing text: the test varies the text, colour and height through `paint`, while
// each case keeps its own font, bounds, justification and options.
struct TextPainter
{
    const char* name;
    std::function<void (juce::Graphics&, const juce::String& text, juce::Colour colour, float height)> paint;
};

// Fractional origins such as 10.3, 5.6 and 4.5, 20.25 put the text between pixels, and the fitted
// cases squeeze to one line at 0.8 and to two lines at 0.7.
const TextPainter cases[] = {
    { "centred text", [] (juce::Graphics& g, const juce::String& t, juce::Colour c, float h) {
          cv::drawTextLayer (g, t, cv::textFont (h, false), c, { 10.3f, 5.6f, 200, 24 }, juce::Justification::centred, false); } },
    { "mono text at the left with an ellipsis", [] (juce::Graphics& g, const juce::String& t, juce::Colour c, float h) {
          cv::drawTextLayer (g, t, cv::monoFont (h, true), c, { 4.5f, 20.25f, 90, 30 }, juce::Justification::centredLeft, true); } },
    { "right-aligned caps", [] (juce::Graphics& g, const juce::String& t, juce::Colour c, float h) {
          cv::drawTextLayer (g, t.toUpperCase(), cv::capsFont (h), c, { 0, 0, 236, 20 }, juce::Justification::centredRight, false); } },
    { "fitted text squeezed into a button", [] (juce::Graphics& g, const juce::String& t, juce::Colour c, float h) {
          cv::drawFittedTextLayer (g, t, cv::textFont (h, true), c, { 20, 12, 70, 30 }, juce::Justification::centred, 1, 0.8f); } },
    { "fitted text on two lines", [] (juce::Graphics& g, const juce::String& t, juce::Colour c, float h) {
          cv::drawFittedTextLayer (g, t, cv::monoFont (h, false), c, { 100, 4, 60, 50 }, juce::Justification::centred, 2, 0.7f); } },
};
} // namespace

TEST (TextLayer, CachedTextMatchesDirectDrawingAndIsDrawnOncePerLook)
{
    const cv::KitResources kit; // as an editor holds the module's cache
    const juce::String text = juce::String::fromUTF8 ("Sensibilit\xc3\xa0 -12.5 dB");
    const auto colour = juce::Colour (0xffd8cfc0);
    for (const auto& c : cases)
        for (const float density : { 1.0f, 1.5f, 2.0f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at density " + juce::String (density));
            // Emptying the cache for each case and density makes the first cached render below a
            // guaranteed miss.
            cv::layerCache().clear();
            auto draw = [&] (const juce::String& t, juce::Colour k, float h) {
                // The inner lambda copies the text, colour and height, so each Paint stays valid
                // after `draw` returns; `c` is captured by reference and lives for the whole loop
                // iteration.
                return [&c, t, k, h] (juce::Graphics& g) { c.paint (g, t, k, h); };
            };
            const auto direct = render (density, true, draw (text, colour, 12.0f));
            // Without ink, every comparison below would pass on two blank images.
            ASSERT_TRUE (hasInk (direct));
            // Read after the direct render, so only the cached renders that follow are counted.
            const int before = cv::layerCache().misses();
            const auto first = render (density, false, draw (text, colour, 12.0f));
            EXPECT_EQ (cv::layerCache().misses(), before + 1);
            // An identical second render must be a hit: the miss count stays put, and it must
            // match the first picture exactly.
            const auto again = render (density, false, draw (text, colour, 12.0f));
            EXPECT_EQ (cv::layerCache().misses(), before + 1);
            // Glyphs blended into a clear picture first round a level or two differently at
            // their edges; a misplaced or resampled text differs by far more.
            EXPECT_LE (drevane::test::maxDifference (direct, first), 3);
            EXPECT_EQ (drevane::test::maxDifference (first, again), 0);

            // Each thing the text depends on gets a picture of its own that shows it.
            const std::pair<const char*, Paint> changes[] = {
                { "other text", draw ("7" + text.substring (1), colour, 12.0f) },
                { "other colour", draw (text, juce::Colour (0xff80c0a0), 12.0f) },
                { "other size", draw (text, colour, 14.0f) },
            };
            // Each change must miss once, match its own direct drawing within 3 levels and differ
            // from the first picture by more than 40. A cache key that ignored the text, colour or
            // size would hand back the old picture and fail the last check.
            for (const auto& [what, paint] : changes)
            {
                const int misses = cv::layerCache().misses();
                const auto changed = render (density, false, paint);
                EXPECT_EQ (cv::layerCache().misses(), misses + 1) << what;
                EXPECT_LE (drevane::test::maxDifference (render (density, true, paint), changed), 3) << what;
                EXPECT_GT (drevane::test::maxDifference (first, changed), 40) << what;
            }
        }

    // Another density is another picture.
    cv::layerCache().clear();
    (void) render (1.0f, false, [&] (juce::Graphics& g) { cases[0].paint (g, text, colour, 12.0f); });
    // Taken after the density 1 render, so the same paint at density 2 must add exactly one miss.
    const int misses = cv::layerCache().misses();
    (void) render (2.0f, false, [&] (juce::Graphics& g) { cases[0].paint (g, text, colour, 12.0f); });
    EXPECT_EQ (cv::layerCache().misses(), misses + 1);
}

TEST (TextLayer, LeavesTheFontAndColourSetAndDrawsNothingForEmptyOrClearText)
{
    // The image starts cleared to transparent, so hasInk compares against alpha 0, and an alpha of
    // 0 at (0, 0) shows nothing was drawn.
    juce::Image image (juce::Image::ARGB, 100, 40, true);
    juce::Graphics g (image);
    const auto font = cv::monoFont (13.0f, true);
    cv::drawTextLayer (g, {}, font, juce::Colours::white, { 0, 0, 100, 40 }, juce::Justification::centred, false);
    // Non-empty text in a fully transparent colour must skip drawing just as empty text does.
    cv::drawFittedTextLayer (g, "clear", font, juce::Colours::transparentWhite, { 0, 0, 100, 40 }, juce::Justification::centred, 1, 1.0f);
    EXPECT_FALSE (hasInk (image));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (g.getCurrentFont(), font);

    // The colour stays for what the caller draws next.
    cv::drawTextLayer (g, "x", font, juce::Colours::red, { 0, 0, 10, 10 }, juce::Justification::centred, false);
    // fillRect uses the context's current colour, and this square lies outside the text's 10 x 10
    // bounds, so (95, 35) is red only if drawTextLayer left red set.
    g.fillRect (90, 30, 10, 10);
    EXPECT_EQ (image.getPixelAt (95, 35), juce::Colours::red);
}
