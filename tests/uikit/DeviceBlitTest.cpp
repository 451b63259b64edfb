/*
 * Compares cv::blitToDevice with JUCE's drawImageTransformed on the same background. For each
 * case, blitToDevice reports whether it took the draw; when it declines, the test lets JUCE draw
 * instead, so the result must match JUCE's pixel for pixel either way. drawPicture is then checked
 * against a stretched drawImage at scales 1 and 2.
 */
#include "DeviceBlit.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Premultiplied pixels of every kind the blit treats apart: transparent, opaque and partly
// covered, in a noisy mix.
juce::Image noisyPicture (int w, int h, bool opaque)
{
    // The image is not cleared because every pixel is set below.
    juce::Image picture (juce::Image::ARGB, w, h, false);
    // Seeding from the size gives repeatable noise for each size.
    juce::Random random (w * 31 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Kind 0 is transparent, 1 is opaque, and 2 or 3 get a random alpha; an opaque picture
            // forces 255.
            const int kind = random.nextInt (4);
            const auto alpha = (juce::uint8) (opaque || kind == 1 ? 255 : kind == 0 ? 0 : random.nextInt (256));
            const auto c = juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                         (juce::uint8) random.nextInt (256), alpha);
            picture.setPixelAt (x, y, c);
        }
    return picture;
}

juce::Image noisyBackground (juce::Image::PixelFormat format, int w, int h)
{
    juce::Image image (format, w, h, true);
    juce::Graphics g (image);
    // The gradient starts partly transparent, so the device's own alpha varies under the picture.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xc0306090), 0, 0, juce::Colour (0xffe0a040), (float) w, (float) h, false));
    g.fillAll();
    return image;
}

struct BlitCase
{
    const char* name;
    std::function<void (juce::Graphics&)> setUp; // transform, clip and fill of the context
    juce::AffineTransform picture;               // the picture's own transform
    bool copies;                                 // whether the blit takes it (else JUCE draws it)
    juce::Image::PixelFormat device = juce::Image::ARGB;
    bool opaque = false;
};
} // namespace

TEST (DeviceBlit, DrawsExactlyWhatJuceDrawsOrLeavesItToJuce)
{
    using T = juce::AffineTransform;
    auto none = [] (juce::Graphics&) {};
    // The blit takes whole-pixel placements (offsets JUCE rounds anyway, low-quality half pixels,
    // a device scale cancelled by the picture's own) under clips made of rectangles. It declines
    // resampling, scaling, rotation, path clips, opacity and RGB devices.
    const BlitCase cases[] = {
        { "identity", none, {}, true },
        { "whole-pixel offset", none, T::translation (7, -5), true },
        { "origin and offset", [] (juce::Graphics& g) { g.setOrigin ({ 11, 3 }); }, T::translation (-4, 9), true },
        { "offset within JUCE's rounding", none, T::translation (3.1f, 2.05f), true },
        { "half-pixel offset is resampled", none, T::translation (3.5f, 2.0f), false },
        { "half-pixel offset at low quality is rounded",
          [] (juce::Graphics& g) { g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality); },
          T::translation (3.5f, 2.5f), true },
        { "device scale undone by the picture's", [] (juce::Graphics& g) { g.addTransform (T::scale (1.5f)); },
          T::scale (1.0f / 1.5f).translated (4.0f / 1.5f, 6.0f / 1.5f), true },
        { "scaled picture", none, T::scale (1.25f), false },
        { "rotated picture", none, T::rotation (0.2f), false },
        { "clip with holes", [] (juce::Graphics& g) {
              // The reduced rectangle minus two holes leaves a clip of several rectangles.
              g.reduceClipRegion (5, 4, 70, 50);
              g.excludeClipRegion ({ 20, 10, 15, 12 });
              g.excludeClipRegion ({ 40, 30, 50, 5 }); },
          T::translation (2, 1), true },
        { "empty clip", [] (juce::Graphics& g) { g.reduceClipRegion (0, 0, 0, 0); }, {}, true },
        { "clip to a path", [] (juce::Graphics& g) {
              juce::Path p;
              p.addEllipse (5, 5, 60, 40);
              g.reduceClipRegion (p); },
          {}, false },
        { "half opacity", [] (juce::Graphics& g) { g.setOpacity (0.5f); }, {}, false },
        { "picture partly off the device", none, T::translation (-30, 40), true },
        { "RGB device", none, T::translation (1, 1), false, juce::Image::RGB },
        { "opaque picture copied by rows", [] (juce::Graphics& g) { g.excludeClipRegion ({ 10, 10, 20, 20 }); },
          T::translation (5, 3), true, juce::Image::ARGB, true },
    };

    for (const auto& c : cases)
    {
        const auto picture = noisyPicture (63, 48, c.opaque);
        auto expected = noisyBackground (c.device, 90, 70);
        // Both images start from the same background, so any difference comes from the drawing
        // alone.
        auto actual = expected.createCopy();
        {
            juce::Graphics g (expected);
            c.setUp (g);
            g.drawImageTransformed (picture, c.picture);
        }
        bool copied = false;
        {
            juce::Graphics g (actual);
            c.setUp (g);
            // The opaque flag tells the blit the picture has no translucent pixels, which the last
            // case builds with noisyPicture.
            copied = cv::blitToDevice (g, picture, c.picture, c.opaque);
            if (! copied)
                g.drawImageTransformed (picture, c.picture);
        }
        EXPECT_EQ (copied, c.copies) << c.name;
        // An empty string from firstDifference means every pixel matches.
        EXPECT_EQ (drevane::test::firstDifference (expected, actual), juce::String()) << c.name;
    }
}

// Each target covers 40 device pixels, so only side 40 maps one to one; 80 and 55 must be
// stretched at either scale.
TEST (DeviceBlit, DrawPictureMatchesAStretchedDrawImage)
{
    // A picture at the device's pixels lands as a copy; one of another size is still
    // stretched by JUCE as before.
    for (const float scale : { 1.0f, 2.0f })
        for (const int side : { 40, 80, 55 })
        {
            const auto picture = noisyPicture (side, side, false);
            auto expected = noisyBackground (juce::Image::ARGB, 100, 100);
            auto actual = expected.createCopy();
            // 40 device pixels square at (3, 5) in logical pixels.
            const juce::Rectangle<float> target (3, 5, 40.0f / scale, 40.0f / scale);
            {
                juce::Graphics g (expected);
                g.addTransform (juce::AffineTransform::scale (scale));
                g.drawImage (picture, target, juce::RectanglePlacement::stretchToFit);
            }
            {
                juce::Graphics g (actual);
                g.addTransform (juce::AffineTransform::scale (scale));
                cv::drawPicture (g, picture, target);
            }
            EXPECT_EQ (drevane::test::firstDifference (expected, actual), juce::String()) << "scale " << scale << " side " << side;
        }
}
