/*
 * Keeps one cached picture together with the pixel size, scale, key and opacity it was drawn for.
 * `fits` compares all of them, and `start` allocates a fresh image and records them before `draw`
 * paints into it. `copy` puts the picture onto the context through `drawPicture`.
 */
#include "StaticPicture.h"

#include "DeviceBlit.h"

namespace cv
{
juce::Point<int> StaticPicture::pixelSize (juce::Rectangle<float> area, float scale) noexcept
{
    // Rounds each side separately; for example, 100.4 logical units at scale 2 gives 201 pixels.
    return { juce::roundToInt (area.getWidth() * scale), juce::roundToInt (area.getHeight() * scale) };
}

bool StaticPicture::fits (juce::Point<int> pixels, float scale, const LayerKey& key, bool opaque) const noexcept
{
    return picture.isValid() && picture.getWidth() == pixels.x && picture.getHeight() == pixels.y && pictureScale == scale
           && pictureOpaque == opaque && pictureKey == key;
}

void StaticPicture::start (juce::Point<int> pixels, float scale, const LayerKey& key, bool opaque)
{
    // ARGB, the device's own format, so that later paints copy it straight across.
    picture = juce::Image (juce::Image::ARGB, pixels.x, pixels.y, ! opaque);
    if (opaque)
        picture.clear (picture.getBounds(), juce::Colours::black);
    pictureScale = scale;
    pictureKey = key;
    pictureOpaque = opaque;
    ++buildCount;
}

void StaticPicture::copy (juce::Graphics& g, juce::Rectangle<float> area) const
{
    juce::Graphics::ScopedSaveState saved (g);
    // Within a saved state, so the caller's opacity neither fades the copy nor is changed by it.
    g.setOpacity (1.0f);
    drawPicture (g, picture, area, pictureOpaque);
}
} // namespace cv
