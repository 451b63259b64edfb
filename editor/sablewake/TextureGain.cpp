#include "sablewake/TextureGain.h"
#include "Backdrop.h"
#include "Colours.h"
#include "DeviceBlit.h"
#include "Fonts.h"
#include "Painting.h"
#include "TextLayer.h"
#include "sablewake/SablewakeProcessor.h"
#include <cmath>

namespace sablewake
{
TextureGain::TextureGain (SablewakeProcessor& p) : processor (p) {}

juce::String TextureGain::valueText (float gain)
{
    const float g = juce::jlimit (0.0f, 1.0f, gain);
    if (g > 0.001f)
        return juce::String (20.0f * std::log10 (g), 1) + " dB";
    return juce::String::fromUTF8 ("-\xe2\x88\x9e dB");
}

void TextureGain::panelImage (juce::Image& cache, juce::Graphics& g, juce::Rectangle<float> area, float s, float a,
                              const std::function<void (juce::Graphics&)>& beneath)
{
    const float ps = cv::physicalScale (g);
    const float w = area.getWidth(), h = area.getHeight();
    const int pw = juce::jmax (1, juce::roundToInt (w * ps)), ph = juce::jmax (1, juce::roundToInt (h * ps));

    if (cache.isNull() || cache.getWidth() != pw || cache.getHeight() != ph)
    {
        cache = juce::Image (juce::Image::ARGB, pw, ph, true);
        juce::Graphics ig (cache);
        // The picture holds the area itself, so its origin moves to the area's corner.
        ig.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY())
                             .scaled ((float) pw / juce::jmax (w, 1.0f), (float) ph / juce::jmax (h, 1.0f)));
        if (beneath)
        {
            // Opaque black first, so pixels the parent leaves open still cover what is behind.
            ig.fillAll (juce::Colours::black);
            beneath (ig);
        }
        cv::drawScreen (ig, area, s);
        if (a > 0.0f)
        {
            juce::Graphics::ScopedSaveState saved (ig);
            const juce::Rectangle<float> inner (area.getX() + 2.0f * s, area.getY() + 2.0f * s,
                                                juce::jmax (w - 4.0f * s, 0.0f), juce::jmax (h - 4.0f * s, 0.0f));
            juce::Path clip;
            clip.addRoundedRectangle (inner, 5.0f * s);
            ig.reduceClipRegion (clip);
            const auto& backdrop = cv::backdropImage (juce::roundToInt ((w - 4.0f * s) * ps), juce::roundToInt ((h - 4.0f * s) * ps));
            if (backdrop.isValid())
            {
                ig.setOpacity (a);
                ig.drawImage (backdrop, inner, juce::RectanglePlacement::stretchToFit);
                ig.setOpacity (1.0f);
            }
            const auto centre = inner.getCentre();
            ig.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), centre, cv::colours::black.withAlpha (0.6f),
                                                      { inner.getX(), centre.y }, true));
            ig.fillRect (inner);
        }
    }

    g.setOpacity (1.0f);
    cv::drawPicture (g, cache, area, beneath != nullptr);
}

void paintTextureGainMeter (juce::Graphics& g, juce::Rectangle<float> a, float s, float gain)
{
    auto content = a.reduced (juce::jmin (8.0f * s, a.getWidth() / 2.0f), juce::jmin (6.0f * s, a.getHeight() / 2.0f));
    const auto title = content.removeFromTop (juce::jmin (14.0f * s, content.getHeight()));

    cv::drawTextLayer (g, "Texture gain", cv::textFont (10.0f * s, false), cv::colours::textDim, title,
                       juce::Justification::centredLeft, true);

    g.setFont (cv::monoFont (10.0f * s, false));
    g.setColour (gain > 0.001f ? cv::colours::parchment : cv::colours::textDim);
    g.drawText (TextureGain::valueText (gain), title, juce::Justification::centredRight, true);

    const juce::Rectangle<float> bar (content.getX(), content.getY() + s, content.getWidth(), juce::jmin (content.getHeight(), 8.0f * s));
    const float db = gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -24.0f) : -24.0f;
    auto position = [&] (float v) { return bar.getX() + bar.getWidth() * juce::jlimit (0.0f, 1.0f, (v + 24.0f) / 24.0f); };

    g.setColour (cv::colours::screen.brighter (0.06f));
    g.fillRoundedRectangle (bar, 1.5f * s);
    g.setColour (cv::colours::black.withAlpha (0.6f));
    g.fillRect (bar.getX(), bar.getY(), bar.getWidth(), juce::jmax (0.75f * s, 1.0f));

    if (db > -24.0f)
    {
        auto fill = bar.withRight (position (db));
        g.setGradientFill (juce::ColourGradient (cv::colours::sage.darker (0.6f), { fill.getX(), 0.0f },
                                                 cv::colours::sage, { fill.getRight(), 0.0f }, false));
        g.fillRect (fill);
        g.setColour (cv::colours::sage.brighter (0.6f));
        g.fillRect (fill.getRight() - 0.5f * s, bar.getY(), juce::jmax (s, 1.0f), bar.getHeight());
    }

    g.setColour (cv::colours::highlightPale.withAlpha (0.85f));
    g.fillRect (bar.getRight() - s, bar.getY() - 2.0f * s, juce::jmax (s, 1.0f), bar.getHeight() + 4.0f * s);

    const auto tickFont = cv::fontWithTypeface (cv::monoTypeface(), 10.0f * s, juce::Font::plain);
    const auto labelColour = cv::colours::textDim.withAlpha (0.8f);
    for (const int v : { -18, -12, -6 })
    {
        const float p = position ((float) v);
        g.setColour (cv::colours::text.withAlpha (0.22f));
        g.fillRect (p - 0.25f * s, bar.getBottom() + 1.5f * s, juce::jmax (0.75f * s, 1.0f), 3.0f * s);
        if (v != -18)
        {
            cv::drawTextLayer (g, juce::String (v), tickFont, labelColour,
                               juce::Rectangle<float> (p - 14.0f * s, bar.getBottom() + 3.5f * s, 28.0f * s, 11.0f * s),
                               juce::Justification::centred, true);
        }
    }
    cv::drawTextLayer (g, "0", tickFont, labelColour,
                       juce::Rectangle<float> (bar.getRight() - 14.0f * s, bar.getBottom() + 3.5f * s, 14.0f * s, 11.0f * s),
                       juce::Justification::centredRight, true);

    const float z = juce::jlimit (0.0f, 1.0f, (db + 24.0f) / 24.0f);
    if (z > 0.01f)
    {
        const juce::Point<float> centre (bar.getX() + z * bar.getWidth(), bar.getCentreY());
        const float d = (12.0f * z + 8.0f) * s;
        g.setGradientFill (juce::ColourGradient (cv::colours::sage.withAlpha (0.35f * z), centre, cv::colours::sage.withAlpha (0.0f),
                                                 { centre.x + (6.0f * z + 4.0f) * s, centre.y }, true));
        g.fillEllipse (centre.x - d / 2.0f, centre.y - d / 2.0f, d, d);
    }
}

void TextureGain::setUnderlay (cv::Underlay u)
{
    underlay = std::move (u);
    panel = {};
    setOpaque (underlay.isSet());
    repaint();
}

void TextureGain::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const float s = (float) getHeight() / 48.0f;
    const bool under = underlay.isSet();
    const int version = under ? underlay.version() : 0;
    if (under && (version != underlayVersion || getPosition() != underlayPosition))
    {
        panel = {};
        underlayVersion = version;
        underlayPosition = getPosition();
    }
    const auto* before = panel.isValid() ? panel.getPixelData() : nullptr;
    panelImage (panel, g, area, s, 0.0f, under ? underlay.paint : std::function<void (juce::Graphics&)>());
    if (panel.getPixelData() != before)
        ++builds;
    paintTextureGainMeter (g, area, s, juce::jlimit (0.0f, 1.0f, processor.getEngine().followGain.load()));
}
} // namespace sablewake
