#pragma once
// The editor frame's static picture: backdrop, shade, frame line, header band and rule,
// title, subtitle and brand, for a window of w x h at scale s (width over design width), the
// texts the product's. designUnits is the window's width in design units, which decides
// whether the subtitle and the wordmark are shown. Painting on the message thread.
#include "vantor/ProductDescription.h"
#include <juce_graphics/juce_graphics.h>

namespace vantor
{
void paintFrame (juce::Graphics& g, const ProductDescription& product, float w, float h, float s, double designUnits);

// The header's title, subtitle and brand alone, for a window w wide at scale s.
void paintFrameHeaderText (juce::Graphics& g, const ProductDescription& product, float w, float s, double designUnits);

// Whether a window this many design units wide shows the subtitle, and the wordmark rather
// than the brand mark alone. The frame's layout leaves room for what these say is shown.
bool frameShowsSubtitle (double designUnits) noexcept;
bool frameShowsWordmark (double designUnits) noexcept;

// The header's title and subtitle fonts at a height, and the widths of the product's
// upper-cased texts in them.
juce::Font frameTitleFont (float height);
juce::Font frameSubtitleFont (float height);
float frameTitleWidth (const ProductDescription& product, float height);
float frameSubtitleWidth (const ProductDescription& product, float height);
} // namespace vantor
