/*
 * Draws the texture gain meter, a bar from -24 dB to 0 dB filled to the engine's follow gain, with
 * the gain in decibels above it. The part that never moves (screen, title, bar body and scale) is
 * painted by paintTextureGainScale into a cached picture through panelImage. Each paint then lays
 * paintTextureGainLevel over that picture. Both painters find the title and bar through
 * geometryOf, so the live level lines up with a scale it was not drawn with.
 */
#include "sablewake/TextureGain.h"
#include "Colours.h"
#include "Fonts.h"
#include "Painting.h"
#include "sablewake/SablewakeProcessor.h"
#include <cmath>

namespace sablewake
{
TextureGain::TextureGain (SablewakeProcessor& p) : processor (p) {}

juce::String TextureGain::valueText (float gain)
{
    // Clamped first so log10 never sees zero or a negative value; 0.5 gives "-6.0 dB", and 0.001
    // is -60 dB, the quietest gain shown as a number.
    const float g = juce::jlimit (0.0f, 1.0f, gain);
    if (g > 0.001f)
        return juce::String (20.0f * std::log10 (g), 1) + " dB";
    return juce::String::fromUTF8 ("-\xe2\x88\x9e dB");
}

void TextureGain::panelImage (cv::StaticPicture& picture, juce::Graphics& g, juce::Rectangle<float> area, float s)
{
    // The picture's key holds only s, so the static part is drawn again when the scale changes and
    // reused on every other frame.
    picture.draw (g, area, cv::LayerKey (cv::LayerKey::Kind::picture).add (s), [&] (juce::Graphics& pg) {
        cv::drawScreen (pg, area, s);
        paintTextureGainScale (pg, area, s);
    });
}

namespace
{
struct MeterGeometry
{
    juce::Rectangle<float> title, bar;
    float s;

    // Maps a level in dB onto the bar and clamps it to the bar's ends: -24 dB or below is the left
    // edge, 0 dB the right edge, and -6 dB three quarters across.
    float position (float v) const { return bar.getX() + bar.getWidth() * juce::jlimit (0.0f, 1.0f, (v + 24.0f) / 24.0f); }
};

MeterGeometry geometryOf (juce::Rectangle<float> a, float s)
{
    // The insets are capped at half the area, so a tiny area gives an empty rectangle rather than
    // a negative one; the bar sits one unit below the title and is at most 8 units tall.
    auto content = a.reduced (juce::jmin (8.0f * s, a.getWidth() / 2.0f), juce::jmin (6.0f * s, a.getHeight() / 2.0f));
    const auto title = content.removeFromTop (juce::jmin (14.0f * s, content.getHeight()));
    return { title, { content.getX(), content.getY() + s, content.getWidth(), juce::jmin (content.getHeight(), 8.0f * s) }, s };
}
} // namespace

void paintTextureGainScale (juce::Graphics& g, juce::Rectangle<float> a, float s)
{
    const auto m = geometryOf (a, s);
    const auto& bar = m.bar;

    g.setFont (cv::textFont (10.0f * s, false));
    g.setColour (cv::colours::textDim);
    g.drawText ("Texture gain", m.title, juce::Justification::centredLeft, true);

    g.setColour (cv::colours::screen.brighter (0.06f));
    g.fillRoundedRectangle (bar, 1.5f * s);
    g.setColour (cv::colours::black.withAlpha (0.6f));
    g.fillRect (bar.getX(), bar.getY(), bar.getWidth(), juce::jmax (0.75f * s, 1.0f));

    g.setFont (cv::fontWithTypeface (cv::monoTypeface(), 10.0f * s, juce::Font::plain));
    const auto labelColour = cv::colours::textDim.withAlpha (0.8f);
    for (const int v : { -18, -12, -6 })
    {
        const float p = m.position ((float) v);
        g.setColour (cv::colours::text.withAlpha (0.22f));
        g.fillRect (p - 0.25f * s, bar.getBottom() + 1.5f * s, juce::jmax (0.75f * s, 1.0f), 3.0f * s);
        // -18 gets a tick but no label; 0 is labelled after the loop, right-aligned so it stays
        // inside the bar's right edge.
        if (v != -18)
        {
            g.setColour (labelColour);
            g.drawText (juce::String (v), juce::Rectangle<float> (p - 14.0f * s, bar.getBottom() + 3.5f * s, 28.0f * s, 11.0f * s),
                        juce::Justification::centred, true);
        }
    }
    g.setColour (labelColour);
    g.drawText ("0", juce::Rectangle<float> (bar.getRight() - 14.0f * s, bar.getBottom() + 3.5f * s, 14.0f * s, 11.0f * s),
                juce::Justification::centredRight, true);
}

void paintTextureGainLevel (juce::Graphics& g, juce::Rectangle<float> a, float s, float gain)
{
    const auto m = geometryOf (a, s);
    const auto& bar = m.bar;

    g.setFont (cv::monoFont (10.0f * s, false));
    g.setColour (gain > 0.001f ? cv::colours::parchment : cv::colours::textDim);
    g.drawText (TextureGain::valueText (gain), m.title, juce::Justification::centredRight, true);

    // Silence and anything under -24 dB pin to -24, so no fill is drawn; a gain of 0.25 is about
    // -12 dB and fills half the bar.
    const float db = gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -24.0f) : -24.0f;
    if (db > -24.0f)
    {
        auto fill = bar.withRight (m.position (db));
        g.setGradientFill (juce::ColourGradient (cv::colours::sage.darker (0.6f), { fill.getX(), 0.0f },
                                                 cv::colours::sage, { fill.getRight(), 0.0f }, false));
        g.fillRect (fill);
        g.setColour (cv::colours::sage.brighter (0.6f));
        g.fillRect (fill.getRight() - 0.5f * s, bar.getY(), juce::jmax (s, 1.0f), bar.getHeight());
    }

    g.setColour (cv::colours::highlightPale.withAlpha (0.85f));
    // The 0 dB mark is drawn after the fill, so it stays visible over a full bar.
    g.fillRect (bar.getRight() - s, bar.getY() - 2.0f * s, juce::jmax (s, 1.0f), bar.getHeight() + 4.0f * s);

    // The glow grows with the level: at half scale z is 0.5 and the glow is 14 units across; below
    // 1% of the scale none is drawn.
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

void paintTextureGainMeter (juce::Graphics& g, juce::Rectangle<float> a, float s, float gain)
{
    paintTextureGainScale (g, a, s);
    paintTextureGainLevel (g, a, s, gain);
}

void TextureGain::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    // The meter is laid out for a height of 48 pixels; at 96 pixels everything is drawn twice as
    // large.
    const float s = (float) getHeight() / 48.0f;
    panelImage (panel, g, area, s);
    // The engine's gain is read once per frame and clamped to 0..1 before it is painted.
    paintTextureGainLevel (g, area, s, juce::jlimit (0.0f, 1.0f, processor.getEngine().followGain.load()));
}
} // namespace sablewake
