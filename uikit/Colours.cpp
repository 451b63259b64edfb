/*
 * Picks one of six accent colours from a fixed table by index.
 */
#include "Colours.h"

#include <array>

namespace cv
{
juce::Colour accentColour (int index)
{
    static const std::array<juce::Colour, 6> palette { colours::lavender, colours::teal, colours::sage,
                                                       colours::gold, colours::rose, colours::khaki };
    // The double modulo keeps negative indices in range: -1 gives 5, which is khaki.
    return palette[(size_t) (((index % 6) + 6) % 6)];
}
} // namespace cv
