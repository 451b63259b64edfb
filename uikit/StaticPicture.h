#pragma once
// The static part of a component's paint (the editor's frame, a display's screen and what is
// drawn on it once), drawn into one picture at the device's pixel size and copied on later
// paints. The picture is drawn afresh when its pixel size, the pixel scale or its key (what else
// the painter reads) changes. While it is drawn the kit's layers go straight into it, so the
// layer cache keeps nothing for it. Where the context's placement on its device is unknown
// everything is drawn straight. One per component, message thread only.
#include "KitResources.h"
#include "LayerCache.h"

namespace cv
{
class StaticPicture
{
public:
    // Draws the picture of area (in g's logical coordinates), drawing it first with
    // paint (juce::Graphics&) in the same coordinates when it does not fit. An opaque picture
    // starts black, so pixels the painter leaves open still cover what lies behind, and is
    // copied row by row. Returns false when paint drew straight into g.
    template <typename Paint>
    bool draw (juce::Graphics& g, juce::Rectangle<float> area, const LayerKey& key, Paint&& paint, bool opaque = false)
    {
        const auto placement = devicePlacement (g);
        if (! placement)
        {
            paint (g);
            return false;
        }
        const auto pixels = pixelSize (area, placement->scale);
        if (pixels.x <= 0 || pixels.y <= 0)
            return true;
        if (! fits (pixels, placement->scale, key, opaque))
        {
            start (pixels, placement->scale, key, opaque);
            const LayerCache::StraightDrawing straight (layerCache());
            juce::Graphics pg (picture);
            pg.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY())
                                 .scaled ((float) pixels.x / juce::jmax (area.getWidth(), 1.0f),
                                          (float) pixels.y / juce::jmax (area.getHeight(), 1.0f)));
            paint (pg);
        }
        copy (g, area);
        return true;
    }

    // How many times the picture was drawn afresh.
    int builds() const noexcept { return buildCount; }
    void clear() { picture = {}; }

private:
    static juce::Point<int> pixelSize (juce::Rectangle<float> area, float scale) noexcept;
    bool fits (juce::Point<int> pixels, float scale, const LayerKey& key, bool opaque) const noexcept;
    void start (juce::Point<int> pixels, float scale, const LayerKey& key, bool opaque);
    void copy (juce::Graphics& g, juce::Rectangle<float> area) const;

    juce::Image picture;
    float pictureScale = 0.0f;
    LayerKey pictureKey;
    bool pictureOpaque = false;
    int buildCount = 0;
};
} // namespace cv
