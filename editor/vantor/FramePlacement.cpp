#include "vantor/FramePlacement.h"

#include "Theme.h"
#include "layout/Rounding.h"
#include "vantor/FramePainting.h"

namespace vantor
{
using cv::layout::roundHalfEvenToInt;

namespace
{
juce::Rectangle<int> helpBarArea (int width, int height, int barHeight)
{
    return juce::Rectangle<int> (width, height).removeFromBottom (barHeight);
}
} // namespace

// In design units, D being the width in design units (the design width itself):
//   E  where the header's text ends: 14 + title width + 20, and 14 + subtitle width more when
//      the subtitle is shown;
//   B  the brand area at the right end: the wordmark's width + 24, or 56.2 for the mark alone;
//   R  the preset bar's right limit, D - B - 256 (the random bar's 248 and a gap of 8);
//   P  the preset bar's width, min (R - E - 8, 244);
//   C  where the preset bar would start centred, D / 2 - P / 2;
//   x  where it starts: right after the text when the text passes C, else min (R - P, C).
// The random bar, 248 wide, ends where B begins. Edges are these times s, rounded half to even;
// a negative width or height leaves a part with no size.
FramePlacement placeFrameWithLayout (const ProductDescription& product, int width, int height, float s, double designUnits)
{
    const double D = designUnits;
    double E = 14.0 + frameTitleWidth (product, 17.0f) + 20.0;
    if (frameShowsSubtitle (D))
        E += 14.0 + frameSubtitleWidth (product, 10.0f);
    const double B = frameShowsWordmark (D) ? cv::brandWidth (12.5f) + 24.0 : 56.2;
    const double R = D - B - 256.0;
    const double P = juce::jmin (R - E - 8.0, 244.0);
    const double C = D / 2.0 - P / 2.0;
    const double x = E > C ? E : juce::jmin (R - P, C);

    auto scaled = [s] (double left, double top, double w, double h)
    {
        const int x0 = roundHalfEvenToInt (left * s), y0 = roundHalfEvenToInt (top * s);
        const int w0 = roundHalfEvenToInt (w * s), h0 = roundHalfEvenToInt (h * s);
        return w0 < 0 || h0 < 0 ? juce::Rectangle<int> (x0, y0, 0, 0) : juce::Rectangle<int> (x0, y0, w0, h0);
    };

    FramePlacement p;
    p.presetBar = scaled (x, 7.0, P, 22.0);
    p.randomBar = scaled (D - B - 248.0, 7.0, 248.0, 22.0);
    p.helpBar = helpBarArea (width, height, roundHalfEvenToInt (26.0 * s));
    return p;
}

// In pixels, "int" truncating toward zero: the header is topH = int (36 s) high (at most the
// height) and its bars sit int (7 s) from its top and bottom edges. Along it, the brand (of
// height bh: 0.3 topH, at least 8, else at most 11 s) takes int (30 s + its width) off the
// right and the title's room int (the width of the product's internal name in the display font
// + 40 s) off the left; of what is left, the random bar takes int (230 s) and a gap int (12 s)
// off the right, then the "Advanced" button, when shown, int (84 s) and another gap; the preset
// bar, int (300 s) at most, is centred in the rest.
FramePlacement placeFramePlain (const ProductDescription& product, int width, int height, float s, bool withAdvancedButton)
{
    const int topH = juce::jmin (height, (int) (36.0f * s));
    auto bh = 0.3f * (float) topH;
    bh = bh < 8.0f ? 8.0f : juce::jmin (bh, 11.0f * s);

    const int y = (int) (7.0f * s);
    juce::Rectangle<int> header (0, y, width, juce::jmax (0, topH - 2 * y));
    header.removeFromRight ((int) (30.0f * s + cv::brandWidth (bh)));
    header.removeFromLeft ((int) (cv::displayFont (15.5f * s).getStringWidthFloat (product.internalName) + 40.0f * s));

    FramePlacement p;
    const int gap = (int) (12.0f * s);
    p.randomBar = header.removeFromRight ((int) (230.0f * s));
    header.removeFromRight (gap);
    if (withAdvancedButton)
    {
        p.advancedButton = header.removeFromRight ((int) (84.0f * s));
        header.removeFromRight (gap);
    }
    p.presetBar = header.withSizeKeepingCentre (juce::jmin (header.getWidth(), (int) (300.0f * s)), header.getHeight());
    p.helpBar = helpBarArea (width, height, (int) (26.0f * s));
    return p;
}

juce::Rectangle<int> frameContentArea (int width, int height, float s)
{
    return juce::Rectangle<int> (width, height).withTrimmedTop ((int) (36.0f * s)).withTrimmedBottom ((int) (26.0f * s));
}
} // namespace vantor
