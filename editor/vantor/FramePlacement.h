#pragma once
// Where the editor frame puts its parts: rectangles in the editor's pixels worked out from its
// size and scale s (width over design width) alone, so that the frame's resized only hands them
// on, and from the product's header texts, which it measures with the kit's fonts: message
// thread.
#include "vantor/ProductDescription.h"
#include <juce_graphics/juce_graphics.h>

namespace vantor
{
struct FramePlacement
{
    juce::Rectangle<int> presetBar, randomBar, advancedButton, helpBar;
};

// With a solved layout: both bars in the header, sized by the design units the header's
// painting uses (designUnits), the help bar along the bottom.
FramePlacement placeFrameWithLayout (const ProductDescription& product, int width, int height, float s, double designUnits);

// Without a layout (the fallback editor): the brand and the title keep their room, the random
// bar, the "Advanced" button when it is shown and the preset bar share the rest.
FramePlacement placeFramePlain (const ProductDescription& product, int width, int height, float s,
                                bool withAdvancedButton);

// The area between the header and the help bar.
juce::Rectangle<int> frameContentArea (int width, int height, float s);
} // namespace vantor
