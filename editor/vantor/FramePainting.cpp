/*
 * Paints the frame back to front: a background fill, the backdrop image at device pixels, a shade
 * that darkens downwards, the outline, the header band and its rule, then the header texts.
 * Whether the subtitle and wordmark appear depends only on the width in design units.
 * FramePlacement measures with the same fonts and uses the same tests, so the bars leave exactly
 * the room these texts take.
 */
#include "vantor/FramePainting.h"

#include "Backdrop.h"
#include "Theme.h"

namespace vantor
{
namespace
{
// The header shows the product's title and subtitle in capitals.
juce::String titleText (const ProductDescription& product) { return product.title.toUpperCase(); }
juce::String subtitleText (const ProductDescription& product) { return product.subtitle.toUpperCase(); }

// alpha is a byte from 0 to 255; for example, 46 is about 18% opacity.
juce::Colour withAlphaByte (juce::Colour c, int alpha) { return c.withAlpha ((juce::uint8) alpha); }

// Lines never get thinner than one pixel: s = 1 gives 1 and s = 2 gives 1.5.
float lineThickness (float s) { return juce::jmax (0.75f * s, 1.0f); }
float headerHeight (float s) { return juce::jmax (36.0f * s, 0.0f); }
} // namespace

juce::Font frameTitleFont (float height)
{
    return cv::font (height, cv::FontWeight::light).withExtraKerningFactor (0.3f);
}

juce::Font frameSubtitleFont (float height)
{
    return cv::font (height, cv::FontWeight::regular).withExtraKerningFactor (0.26f);
}

float frameTitleWidth (const ProductDescription& product, float height)
{
    return frameTitleFont (height).getStringWidthFloat (titleText (product));
}

float frameSubtitleWidth (const ProductDescription& product, float height)
{
    return frameSubtitleFont (height).getStringWidthFloat (subtitleText (product));
}

// The thresholds are in design units. For example, an 800-unit design shows the wordmark but not
// the subtitle.
bool frameShowsSubtitle (double designUnits) noexcept { return designUnits >= 900.0; }
bool frameShowsWordmark (double designUnits) noexcept { return designUnits >= 680.0; }

void paintFrame (juce::Graphics& g, const ProductDescription& product, float w, float h, float s, double designUnits)
{
    const juce::Rectangle<float> all (0.0f, 0.0f, w, h);

    g.setColour (cv::colours::background);
    g.fillRect (all);

    // The density is at least 1, so on a 2x display an 800 x 500 window asks for a 1600 x 1000
    // backdrop.
    const auto density = juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f);
    const auto& image = cv::backdropImage (juce::roundToInt (density * w), juce::roundToInt (density * h));
    // Without a valid image, only the plain background fill remains under the shade.
    if (image.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.setOpacity (1.0f);
        g.drawImage (image, all, juce::RectanglePlacement::stretchToFit);
    }

    {
        // The shade's alpha rises from 46 at the top, through 97 at 28% and 158 at 55%, to 230 at
        // the bottom.
        juce::ColourGradient shade (withAlphaByte (cv::colours::background, 46), 0.0f, 0.0f,
                                    withAlphaByte (cv::colours::background, 230), 0.0f, h, false);
        shade.addColour (0.28, withAlphaByte (cv::colours::background, 97));
        shade.addColour (0.55, withAlphaByte (cv::colours::background, 158));
        g.setGradientFill (shade);
        g.fillRect (all);
    }

    const auto t = lineThickness (s);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (cv::colours::highlight, 56), 0.0f, 0.0f,
                                             withAlphaByte (cv::colours::highlight, 10), 0.0f, h, false));
    g.drawRect (all, t);

    const auto u = headerHeight (s);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (cv::colours::black, 168), 0.0f, 0.0f,
                                             withAlphaByte (cv::colours::black, 117), 0.0f, u, false));
    g.fillRect (0.0f, 0.0f, w, u);

    {
        juce::ColourGradient rule (withAlphaByte (cv::colours::highlight, 0), 0.0f, 0.0f,
                                   withAlphaByte (cv::colours::highlight, 0), w, 0.0f, false);
        rule.addColour (0.18, withAlphaByte (cv::colours::highlight, 76));
        rule.addColour (0.82, withAlphaByte (cv::colours::highlight, 31));
        g.setGradientFill (rule);
        // The rule fills the last t pixels of the header. It is transparent at both ends and
        // strongest at 18% of the width.
        g.fillRect (0.0f, u - t, w, t);
    }

    paintFrameHeaderText (g, product, w, s, designUnits);
}

void paintFrameHeaderText (juce::Graphics& g, const ProductDescription& product, float w, float s, double designUnits)
{
    const auto t = lineThickness (s);
    const auto u = headerHeight (s);
    // For positive s, u / 2 is 18 s, so the cap wins and the title is 17 s tall, e.g. 25.5 px at
    // scale 1.5.
    const auto titleHeight = juce::jmin (u / 2.0f, 17.0f * s);
    const auto wt = frameTitleWidth (product, titleHeight);
    g.setColour (cv::colours::text);
    g.setFont (frameTitleFont (titleHeight));
    g.drawText (titleText (product), juce::Rectangle<float> (14.0f * s, 0.0f, wt + 4.0f, u),
                juce::Justification::centredLeft, false);

    if (frameShowsSubtitle (designUnits))
    {
        const auto ws = frameSubtitleWidth (product, 10.0f * s);
        // The subtitle starts 14 s after the title. Its divider sits 7 s before it, 12 s tall and
        // centred in the header.
        const auto x0 = 14.0f * s + wt + 14.0f * s;
        g.setColour (withAlphaByte (cv::colours::highlight, 64));
        g.fillRect (x0 - 7.0f * s, u / 2.0f - 6.0f * s, t, 12.0f * s);
        g.setColour (cv::colours::muted);
        g.setFont (frameSubtitleFont (10.0f * s));
        g.drawText (subtitleText (product), juce::Rectangle<float> (x0, 0.0f, ws + 4.0f, u),
                    juce::Justification::centredLeft, false);
    }

    if (frameShowsWordmark (designUnits))
    {
        // For positive s, 0.42 u is about 15.1 s, so the height is 12.5 s. The brand ends 12 s
        // from the right edge.
        const auto bh = juce::jmin (0.42f * u, 12.5f * s);
        const auto bw = cv::brandWidth (bh);
        cv::drawBrand (g, { w - 12.0f * s - bw, u / 2.0f - bh / 2.0f, bw, bh }, withAlphaByte (cv::colours::text, 209),
                       juce::Justification::centredRight);
    }
    else
    {
        const auto m = 14.0f * s;
        // The mark's box is 2.3 m by m, e.g. 32.2 x 14 at s = 1. Together with the 12 s margin
        // this stays inside the 56.2 units that FramePlacement reserves for the mark alone.
        cv::drawBrandMark (g, { w - 12.0f * s - 2.3f * m, u / 2.0f - m / 2.0f, 2.3f * m, m }, cv::colours::brandMark);
    }
}
} // namespace vantor
