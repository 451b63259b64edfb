/*
 * Checks that accentColour steps through six accent colours with the index wrapped in both
 * directions, including the most negative int. Also pins down the alpha bytes that JUCE's
 * withAlpha produces for the fractions the painters use.
 */
#include "Colours.h"

#include <gtest/gtest.h>

#include <limits>

TEST (Colours, AccentIndexWrapsBothWays)
{
    // The wrap is a positive modulo: -7 leaves 5 (khaki), 13 leaves 1 (teal), and int min leaves
    // -2, which wraps to 4 (rose).
    const struct { int index; juce::Colour expected; } cases[] = {
        { 0, cv::colours::lavender }, { 1, cv::colours::teal }, { 2, cv::colours::sage }, { 3, cv::colours::gold },
        { 4, cv::colours::rose }, { 5, cv::colours::khaki }, { 6, cv::colours::lavender }, { -1, cv::colours::khaki },
        { -6, cv::colours::lavender }, { -7, cv::colours::khaki }, { 13, cv::colours::teal },
        { std::numeric_limits<int>::min(), cv::colours::rose }, // -2147483648 = -357913941 x 6 - 2
    };
    for (const auto& c : cases)
        EXPECT_EQ (cv::accentColour (c.index), c.expected) << "index " << c.index;
}

// The painters' translucent colours: JUCE's withAlpha of a fraction gives the byte
// round-half-even (fraction x 255), 0 at or below 0 and 255 at or above 1.
TEST (Colours, TranslucentAlphaBytesRoundHalfToEven)
{
    // As one worked case, 0.3f x 255 comes to 76.5 in float and lands on the even 76, while 0.5 x
    // 255 = 127.5 goes up to 128.
    const struct { float fraction; int byte; } cases[] = {
        { 0.3f, 76 },  { 0.235f, 60 }, { 0.17f, 43 }, { 0.105f, 27 }, // the panel's shadow rings
        { 0.88f, 224 }, { 0.94f, 240 }, { 0.2f, 51 }, { 0.08f, 20 },
        { 0.35f, 89 }, { 0.85f, 217 }, { 0.45f, 115 }, { 0.65f, 166 }, { 0.13f, 33 }, { 0.8f, 204 },
        { 0.24f, 61 }, { 0.12f, 31 }, { 0.06f, 15 }, { 0.024f, 6 }, { 0.1f, 26 },
        { 0.5f, 128 }, { 0.0f, 0 }, { 1.0f, 255 },
    };
    for (const auto& c : cases)
    {
        // The byte is cast to int so a failure prints a number rather than a character.
        EXPECT_EQ ((int) cv::colours::black.withAlpha (c.fraction).getAlpha(), c.byte) << "fraction " << c.fraction;
    }
}
