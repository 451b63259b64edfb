/*
 * Paints IconButton glyphs into blank images and measures the ink. Icon kinds 0 to 12 must draw
 * inside the button at five sizes, and other kinds must draw nothing. The rounded pill behind the
 * glyph appears only from 21 pixels, when not opted out and not on a dark parent. The glyph colour
 * follows toggle state and a dark parent. Wherever only the glyph is measured, the pill is
 * switched off through the iconPill property.
 */
#include "PixelProbe.h"
#include "Colours.h"
#include "ComponentProperties.h"
#include "IconButton.h"
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
// Sets a square size first, since the painting uses the button's bounds; not pressed, and not
// highlighted unless asked.
juce::Image paintIcon (cv::IconButton& b, int size, bool highlighted = false)
{
    b.setBounds (0, 0, size, size);
    auto image = blankImage (size, size);
    juce::Graphics g (image);
    b.paintButton (g, highlighted, false);
    return image;
}

// The most opaque pixel's colour: the glyph's core.
juce::Colour coreColour (const juce::Image& image)
{
    // Starts fully transparent, so an image with no ink returns transparent black; on ties the
    // first pixel in row order stays.
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best;
}
} // namespace

TEST (IconButton, EveryIconDrawsInsideItsGlyphArea)
{
    for (int kind = 0; kind <= 12; ++kind)
        for (int size : { 14, 20, 28, 48, 96 })
        {
            cv::IconButton b ("icon", kind);
            b.getProperties().set (cv::property::iconPill, false);
            const auto ink = inkBounds (paintIcon (b, size), isVisible);
            ASSERT_FALSE (ink.isEmpty()) << "kind " << kind << " at " << size;
            // The glyph lives in the square inset by 0.22 of the side; strokes may reach a
            // little past it, never out of the button.
            const int margin = (int) std::floor (0.1f * (float) size);
            EXPECT_TRUE (juce::Rectangle<int> (size, size).reduced (margin).contains (ink))
                << "kind " << kind << " at " << size << ": " << ink.toString();
            // The ink box must cover more than a fortieth of the button: more than 10 square
            // pixels at size 20.
            EXPECT_GT (ink.getWidth() * ink.getHeight(), size * size / 40) << "kind " << kind << " at " << size;
        }
}

TEST (IconButton, UnknownIconDrawsNothing)
{
    for (int kind : { -1, 13, 99 })
    {
        cv::IconButton b ("icon", kind);
        b.getProperties().set (cv::property::iconPill, false);
        EXPECT_TRUE (inkBounds (paintIcon (b, 40), isVisible).isEmpty()) << kind;
    }
}

TEST (IconButton, PillOnlyWhenLargeEnoughAndNotOnDark)
{
    // The pill reaches the corner region of the square; the glyph never does.
    auto pillDrawn = [] (cv::IconButton& b, int size)
    {
        const auto image = paintIcon (b, size);
        // The top-centre pixel two rows down is covered only by the pill.
        return image.getPixelAt (size / 2, 2).getAlpha() > 0;
    };
    cv::IconButton small ("icon", cv::IconButton::save);
    EXPECT_FALSE (pillDrawn (small, 20));
    cv::IconButton large ("icon", cv::IconButton::save);
    // 20 pixels has no pill and 21 has one, so 21 is the threshold.
    EXPECT_TRUE (pillDrawn (large, 21));

    cv::IconButton optedOut ("icon", cv::IconButton::save);
    optedOut.getProperties().set (cv::property::iconPill, false);
    EXPECT_FALSE (pillDrawn (optedOut, 32));

    juce::Component darkBar;
    // Marking the parent as dark turns off the pill and whitens the glyph for its children.
    cv::markOnDark (darkBar);
    cv::IconButton onDark ("icon", cv::IconButton::save);
    darkBar.addAndMakeVisible (onDark);
    EXPECT_FALSE (pillDrawn (onDark, 32));
}

TEST (IconButton, GlyphColourFollowsState)
{
    cv::IconButton b ("icon", cv::IconButton::plus);
    b.getProperties().set (cv::property::iconPill, false);
    // A distance of at most 2 allows for rounding in the blended colour.
    EXPECT_LE (colourDistance (coreColour (paintIcon (b, 40)), cv::colours::labelText), 2);

    b.setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (colourDistance (coreColour (paintIcon (b, 40)), cv::colours::text), 2) << "toggled, not hovered";

    juce::Component darkBar;
    cv::markOnDark (darkBar);
    darkBar.addAndMakeVisible (b);
    // Inside a dark parent the glyph is white, even while toggled.
    EXPECT_LE (colourDistance (coreColour (paintIcon (b, 40)), cv::colours::white), 2);
}
