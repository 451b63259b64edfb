/*
 * Checks that drawing through the layer cache gives the same pixels as drawing straight, and that
 * the cache reuses, keys and drops its pictures as expected. Most cases paint the same surface
 * twice through render: once with the direct flag as the reference, and once through the cache.
 * premultipliedDifference then compares the two images. A hit is shown by the cache's miss counter
 * staying still across a repaint. The shared cache from cv::layerCache() lives across cases, so a
 * case that counts its misses clears it first; the other cases build their own LayerCache, which
 * starts empty.
 */
#include "LayerCache.h"

#include "PixelProbe.h"
#include "Fonts.h"
#include "KitResources.h"
#include "KnobCap.h"
#include "KnobPainter.h"
#include "Painting.h"
#include "StaticPicture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Paint = std::function<void (juce::Graphics&)>;
using drevane::test::premultipliedDifference;

// Every image is 340 by 180 logical pixels at the given density. The direct flag picks the
// reference drawing that the cached one is held against. A default juce::Colour() background is
// transparent, so the image stays clear rather than opaque.
juce::Image render (float density, juce::Colour background, bool direct, const Paint& paint)
{
    return drevane::test::renderImage (340, 180, paint, background, density, direct);
}

// Builds a knob state whose sweep runs from 1.2 pi to 2.8 pi, a span of 1.6 pi. Every other field
// keeps its default, so callers set only what a case needs.
cv::KnobState knob (float position, float defaultPosition)
{
    cv::KnobState s;
    s.position = position;
    s.startAngle = 1.2f * juce::MathConstants<float>::pi;
    s.endAngle = 2.8f * juce::MathConstants<float>::pi;
    s.defaultPosition = defaultPosition;
    return s;
}

// A named drawing whose paint takes a shift in logical pixels. The shift is added to the x of each
// rectangle and to the y of some, so the same surface can be drawn again somewhere else.
struct Surface
{
    const char* name;
    std::function<void (juce::Graphics&, float shift)> paint;
};

// Eight surfaces at fractional positions, so their layers start part way into a device pixel. They
// cover a panel with and without a title, a screen, knobs of three sizes in several states, and a
// bare knob cap.
std::vector<Surface> surfaces()
{
    auto busy = knob (0.8f, 0.8f);
    // Hover, press, default and both vary values are set on one knob, so all of those layers are
    // drawn together.
    busy.hovered = busy.pressed = busy.atDefault = true;
    busy.varyRange = 0.2f;
    busy.varyLive = -0.5f;
    auto disabled = knob (0.3f, 0.0f);
    disabled.enabled = false;
    disabled.focused = true;
    // Its zero position sits in the middle of the sweep, and it brings its own arc colour.
    auto bipolar = knob (0.2f, 0.5f);
    bipolar.zeroPosition = 0.5f;
    bipolar.arcColour = juce::Colour (0xff79a8b8);

    return {
        { "panel", [] (juce::Graphics& g, float d) { cv::drawPanel (g, { 20.3f + d, 20.6f + d, 300, 140 }, {}, 1.0f); } },
        { "titled panel at scale 2", [] (juce::Graphics& g, float d) { cv::drawPanel (g, { 10.25f + d, 12.5f, 160, 90 }, "Follow", 2.0f); } },
        { "screen", [] (juce::Graphics& g, float d) { cv::drawScreen (g, { 12.4f + d, 8.7f + d, 280, 60 }, 1.5f); } },
        { "knob", [] (juce::Graphics& g, float d) { cv::drawKnob (g, { 30.5f + d, 20.25f, 60, 60 }, knob (0.62f, 0.25f), cv::KnobSize::large); } },
        { "hovered knob with vary ring", [=] (juce::Graphics& g, float d) { cv::drawKnob (g, { 100 + d, 30.7f + d, 92, 92 }, busy, cv::KnobSize::medium); } },
        { "disabled focused knob", [=] (juce::Graphics& g, float d) { cv::drawKnob (g, { 200.4f + d, 40, 46, 52 }, disabled, cv::KnobSize::small); } },
        { "bipolar small knob", [=] (juce::Graphics& g, float d) { cv::drawKnob (g, { 7.5f + d, 105.25f, 30, 30 }, bipolar, cv::KnobSize::small); } },
        { "small hovered cap", [] (juce::Graphics& g, float d) { cv::drawKnobBody (g, { 290.3f + d, 130.7f }, 0.5f, true); } },
    };
}
} // namespace

TEST (LayerCache, CachedSurfacesAndKnobsMatchDirectDrawing)
{
    const cv::KitResources kit; // as an editor holds the module's cache
    // Each surface runs at three densities over an opaque and a clear background, six runs per
    // surface, and each run empties the cache first.
    for (const auto& c : surfaces())
        for (const float density : { 1.0f, 1.5f, 2.0f })
            for (const auto background : { juce::Colour (0xff5a6a7a), juce::Colour() })
            {
                const auto label = juce::String (c.name) + " density " + juce::String (density) + (background.isTransparent() ? " clear" : " opaque");
                // Emptied so that the first cached render below has to build its pictures and
                // raise the miss count.
                cv::layerCache().clear();
                const auto direct = render (density, background, true, [&] (juce::Graphics& g) { c.paint (g, 0); });
                const int before = cv::layerCache().misses();
                const auto first = render (density, background, false, [&] (juce::Graphics& g) { c.paint (g, 0); });
                // At least one miss shows the cached path was taken rather than straight drawing.
                EXPECT_GT (cv::layerCache().misses(), before) << label;

                // Drawn again, and two logical pixels on (whole device pixels at every density
                // here), it comes from the cache.
                const int settled = cv::layerCache().misses();
                const auto again = render (density, background, false, [&] (juce::Graphics& g) { c.paint (g, 0); });
                // With a shift of 2, the densities 1, 1.5 and 2 move the drawing by 2, 3 and 4
                // device pixels.
                const auto moved = render (density, background, false, [&] (juce::Graphics& g) { c.paint (g, 2); });
                // Both repaints, in place and moved, must be served entirely from the pictures
                // built by the first cached render.
                EXPECT_EQ (cv::layerCache().misses(), settled) << label;
                // The moved reference is drawn straight at the same shift, so the moved cached
                // image is compared at its own place.
                const auto movedDirect = render (density, background, true, [&] (juce::Graphics& g) { c.paint (g, 2); });

                // Three pairs: the first cached drawing, the repaint from the cache, and the moved
                // repaint, each against the direct drawing at the same place.
                for (const auto& [reference, cached] : { std::pair { direct, first }, { direct, again }, { movedDirect, moved } })
                {
                    const auto d = premultipliedDifference (reference, cached);
                    // Blending the layers into one picture first rounds differently from blending
                    // them one by one, a few levels at a few pixels; and JUCE flattens a small
                    // curve a little differently at another place on the device, which moves an
                    // edge pixel of a tiny dot now and then. A misplaced or resampled layer
                    // differs at every edge.
                    EXPECT_LE (d.shareOverTwo, 0.003) << label;
                    EXPECT_LE (d.worst, 24) << label;
                }
            }
}

// Uses its own cache and a context scaled by 1.5, so logical x 10 maps to device x 15, 12 to 18
// and 11 to 16.5. The first two share phase 0 and therefore one picture; 16.5 has phase one half
// and needs its own. That gives two paints, two misses and two entries.
TEST (LayerCache, SubPixelPhaseGetsItsOwnPicture)
{
    cv::LayerCache cache;
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (1.5f));
    // The same default key is used for every draw, so only the placement can tell the pictures
    // apart.
    cv::LayerKey key;
    int paints = 0;
    auto draw = [&] (float x) {
        // The paint lambda counts how often the cache asks for a fresh picture; a hit does not
        // call it.
        cache.draw (g, { x, 10, 20, 20 }, key, [&] (juce::Graphics& target) {
            ++paints;
            target.setColour (juce::Colours::red);
            target.fillEllipse (x, 10, 20, 20);
        });
    };
    draw (10);
    draw (12);     // three device pixels on: the same picture
    EXPECT_EQ (paints, 1);
    draw (11);     // half a device pixel off
    EXPECT_EQ (paints, 2);
    EXPECT_EQ (cache.misses(), 2);
    EXPECT_EQ ((int) cache.size(), 2);
}

// Every key holds one float id, so each id is its own entry. The target is 64 by 64, and the layer
// bounds passed in may be larger than it.
TEST (LayerCache, StaysWithinItsEntryAndMemoryBoundsDroppingTheLeastRecentlyUsed)
{
    cv::LayerCache cache;
    juce::Image image (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (image);
    auto draw = [&] (float id, int side) {
        const auto key = cv::LayerKey().add (id);
        cache.draw (g, { 0, 0, (float) side, (float) side }, key, [] (juce::Graphics& target) { target.fillAll (juce::Colours::white); });
    };

    // Three times maxEntries fresh ids go in, each followed by id -1. That keeps -1 the most
    // recently used entry whenever one is dropped, so it is never the one dropped.
    for (int i = 0; i < 3 * cv::LayerCache::maxEntries; ++i)
    {
        draw ((float) i, 8);
        draw (-1, 8); // kept in use all along
    }
    // Full at exactly maxEntries: each newcomer pushes out the least recently used fresh id.
    EXPECT_EQ ((int) cache.size(), cv::LayerCache::maxEntries);
    const int misses = cache.misses();
    draw (-1, 8);
    EXPECT_EQ (cache.misses(), misses);
    // Id 0 went in first and was dropped early in the loop, so drawing it again is one new miss.
    draw (0, 8); // long since dropped
    EXPECT_EQ (cache.misses(), misses + 1);

    // Pictures of 4 MB each: memory, not the count, is the bound.
    for (int i = 0; i < 20; ++i)
        draw (1000.0f + (float) i, 1024);
    // Twenty large pictures push out older entries by bytes, so the count ends below maxEntries
    // while bytes() stays within maxBytes.
    EXPECT_LE (cache.bytes(), cv::LayerCache::maxBytes);
    EXPECT_LT ((int) cache.size(), cv::LayerCache::maxEntries);

    // A layer bigger than the whole budget is drawn straight and not kept.
    const auto sizeBefore = cache.size();
    // 4000 by 4000 pixels at 4 bytes each is 64,000,000 bytes.
    juce::Image huge (juce::Image::ARGB, 4000, 4000, false);
    juce::Graphics hugeGraphics (huge);
    int paints = 0;
    // Drawn twice with the same default key: both paints run because nothing was stored after the
    // first, and size() does not change.
    for (int i = 0; i < 2; ++i)
        cache.draw (hugeGraphics, { 0, 0, 4000, 4000 }, {}, [&] (juce::Graphics&) { ++paints; });
    EXPECT_EQ (paints, 2);
    EXPECT_EQ (cache.size(), sizeBefore);
}

// devicePlacement reads the context's transform as one scale plus one offset, or gives nothing
// when it cannot.
TEST (LayerCache, PlacementIsKnownOnlyForScaledAndTranslatedSoftwareContexts)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        g.setOrigin ({ 3, 4 });
        // The origin is set before the scale and the translation is added after it, so neither is
        // scaled. The offset is therefore 3 + 0.25 by 4 + 0.5, and the scale is 1.5.
        g.addTransform (juce::AffineTransform::scale (1.5f).translated (0.25f, 0.5f));
        const auto placement = cv::devicePlacement (g);
        ASSERT_TRUE (placement.has_value());
        EXPECT_FLOAT_EQ (placement->scale, 1.5f);
        EXPECT_FLOAT_EQ (placement->offset.x, 3 + 0.25f);
        EXPECT_FLOAT_EQ (placement->offset.y, 4 + 0.5f);
    }
    {
        juce::Graphics g (image);
        // A rotation cannot be written as a scale plus an offset, so no placement is given.
        g.addTransform (juce::AffineTransform::rotation (0.3f));
        EXPECT_FALSE (cv::devicePlacement (g).has_value());
    }
    {
        // Where it is unknown, the painter draws straight into the context and nothing is kept.
        drevane::test::DirectContext context (image);
        juce::Graphics g (context);
        EXPECT_FALSE (cv::devicePlacement (g).has_value());
        cv::LayerCache cache;
        int paints = 0;
        cache.draw (g, { 0, 0, 10, 10 }, {}, [&] (juce::Graphics&) { ++paints; });
        cache.draw (g, { 0, 0, 10, 10 }, {}, [&] (juce::Graphics&) { ++paints; });
        EXPECT_EQ (paints, 2);
        EXPECT_EQ ((int) cache.size(), 0);
    }
}

// Knob drawing through the shared cache in ten states, each changing one thing, at densities 1 and
// 2.
TEST (LayerCache, AKnobsValueLayersFollowEveryValueAndColour)
{
    // The value arc and the pointer come from the cache: every value, colour and state a knob
    // shows still comes out as its direct drawing, and one seen before is not drawn again.
    const cv::KitResources kit;
    struct Step
    {
        const char* name;
        std::function<void (cv::KnobState&)> set;
    };
    // Each step starts again from knob (0, 0), so a step sets only what it shows. The last step
    // returns to the first step's value.
    const Step steps[] = {
        { "at 0.3", [] (cv::KnobState& s) { s.position = 0.3f; } },
        { "at 0.31", [] (cv::KnobState& s) { s.position = 0.31f; } },
        { "at 0.9", [] (cv::KnobState& s) { s.position = 0.9f; } },
        { "hovered", [] (cv::KnobState& s) { s.position = 0.9f; s.hovered = true; } },
        { "pressed", [] (cv::KnobState& s) { s.position = 0.9f; s.pressed = true; } },
        { "own arc colour", [] (cv::KnobState& s) { s.position = 0.9f; s.arcColour = juce::Colour (0xff79a8b8); } },
        { "bypassed", [] (cv::KnobState& s) { s.position = 0.9f; s.bypassed = true; } },
        { "disabled", [] (cv::KnobState& s) { s.position = 0.9f; s.enabled = false; } },
        { "bipolar", [] (cv::KnobState& s) { s.position = 0.2f; s.zeroPosition = 0.5f; } },
        { "back at 0.3", [] (cv::KnobState& s) { s.position = 0.3f; } },
    };
    for (const float density : { 1.0f, 2.0f })
    {
        // Emptied per density, so the last step matching the first is served by pictures built in
        // this run.
        cv::layerCache().clear();
        std::vector<juce::Image> shown;
        for (const auto& step : steps)
        {
            const auto label = juce::String (step.name) + " density " + juce::String (density);
            auto s = knob (0.0f, 0.0f);
            step.set (s);
            auto paint = [&] (juce::Graphics& g) { cv::drawKnob (g, { 40.5f, 20.25f, 92, 92 }, s, cv::KnobSize::large); };
            const auto direct = render (density, juce::Colour (0xff5a6a7a), true, paint);
            const auto cached = render (density, juce::Colour (0xff5a6a7a), false, paint);
            const auto d = premultipliedDifference (direct, cached);
            EXPECT_LE (d.shareOverTwo, 0.003) << label;
            EXPECT_LE (d.worst, 24) << label;
            // Each step shows something the one before did not.
            if (! shown.empty())
            {
                // A worst difference above 24, the tolerance used against direct drawing, shows
                // the step really changed the picture rather than reusing the previous one.
                EXPECT_GT (premultipliedDifference (shown.back(), cached).worst, 24) << label;
            }
            shown.push_back (cached);

            const int settled = cv::layerCache().misses();
            render (density, juce::Colour (0xff5a6a7a), false, paint);
            // A second cached render of the same state adds no miss.
            EXPECT_EQ (cv::layerCache().misses(), settled) << label;
        }
        // A value shown before comes back from the cache.
        EXPECT_EQ (premultipliedDifference (shown.front(), shown.back()).worst, 0);
    }

    // Another pixel scale or size draws the value layers afresh.
    auto s = knob (0.45f, 0.0f);
    // Density 1, then 1.5, with the same state and bounds. At least two misses show that both
    // value layers were built again for the new scale.
    render (1.0f, {}, false, [&] (juce::Graphics& g) { cv::drawKnob (g, { 40, 20, 92, 92 }, s, cv::KnobSize::large); });
    int misses = cv::layerCache().misses();
    render (1.5f, {}, false, [&] (juce::Graphics& g) { cv::drawKnob (g, { 40, 20, 92, 92 }, s, cv::KnobSize::large); });
    EXPECT_GE (cv::layerCache().misses(), misses + 2);
    misses = cv::layerCache().misses();
    // Back at density 1 but 96 wide instead of 92, which again needs at least two fresh pictures.
    render (1.0f, {}, false, [&] (juce::Graphics& g) { cv::drawKnob (g, { 40, 20, 96, 96 }, s, cv::KnobSize::large); });
    EXPECT_GE (cv::layerCache().misses(), misses + 2);
}

// Each of the nine keys in others changes one of base's values: the kind, float, int, bool,
// colour, string, font weight or font height, or it leaves the font out.
TEST (LayerCache, KeysTellEveryTypedValueApart)
{
    // Each key differs from the base in one value; equal values give equal keys and hashes.
    const auto font = cv::textFont (12.0f, false);
    // base is a lambda, so each comparison builds a new key and equality cannot come from
    // comparing an object with itself.
    auto base = [&] { return cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, true, juce::Colour (0xff102030), "label", font); };
    // The colour entry differs only in its alpha byte, 0xfe against 0xff.
    const cv::LayerKey others[] = {
        cv::LayerKey (cv::LayerKey::Kind::knobValue).add (1.5f, 3, true, juce::Colour (0xff102030), "label", font),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.25f, 3, true, juce::Colour (0xff102030), "label", font),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 4, true, juce::Colour (0xff102030), "label", font),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, false, juce::Colour (0xff102030), "label", font),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, true, juce::Colour (0xfe102030), "label", font),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, true, juce::Colour (0xff102030), "labels", font),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, true, juce::Colour (0xff102030), "label", cv::textFont (12.0f, true)),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, true, juce::Colour (0xff102030), "label", font.withHeight (12.5f)),
        cv::LayerKey (cv::LayerKey::Kind::text).add (1.5f, 3, true, juce::Colour (0xff102030), "label"),
    };
    EXPECT_TRUE (base() == base());
    EXPECT_EQ (base().hash(), base().hash());
    // A key given a font holds glyphs; the last entry of others, built without a font, does not.
    EXPECT_TRUE (base().holdsGlyphs());
    for (size_t i = 0; i < std::size (others); ++i)
        EXPECT_FALSE (others[i] == base()) << i;
    EXPECT_FALSE (others[std::size (others) - 1].holdsGlyphs());
}

// The panel is drawn straight inside the static picture, so the shared cache stays empty while the
// picture matches direct drawing.
TEST (LayerCache, AStaticPictureTakesItsLayersStraightAndKeepsNoneOfThem)
{
    // A panel is a layer of its own; inside a component's static picture it is drawn straight,
    // so the cache keeps nothing for it and the picture equals direct drawing.
    const cv::KitResources kit;
    cv::layerCache().clear();
    // One picture is kept across both densities. builds() reaching 2 means it was built once per
    // density and not carried across the change of scale.
    cv::StaticPicture picture;
    auto paint = [] (juce::Graphics& g) { cv::drawPanel (g, { 20.3f, 20.6f, 300, 140 }, {}, 1.0f); };
    for (const float density : { 1.0f, 1.5f })
    {
        const auto cached = render (density, juce::Colour (0xff5a6a7a), false, [&] (juce::Graphics& g) {
            picture.draw (g, { 0, 0, 340, 180 }, cv::LayerKey (cv::LayerKey::Kind::picture), paint);
        });
        const auto direct = render (density, juce::Colour (0xff5a6a7a), true, paint);
        // Checked after each render: the panel layer inside the picture left no entry in the
        // shared cache.
        EXPECT_EQ (cv::layerCache().size(), 0u) << density;
        const auto d = premultipliedDifference (direct, cached);
        EXPECT_LE (d.shareOverTwo, 0.003) << density;
        EXPECT_LE (d.worst, 24) << density;
    }
    EXPECT_EQ (picture.builds(), 2);
}
