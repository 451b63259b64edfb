/*
 * Draws the display's screen once into an image at device-pixel size and reuses it on later
 * frames. It redraws, counting a render, only when the logical size, pixel scale or display scale
 * changes. The image is then scaled back to logical size and blitted directly, or drawn
 * transformed if the blit fails.
 */
#include "ScreenCache.h"
#include "DeviceBlit.h"
#include "Painting.h"
#include <cmath>

namespace cv::scope
{
void ScreenCache::draw (juce::Graphics& g, int width, int height, float s)
{
    if (width <= 0 || height <= 0)
        return;

    const float pixelScale = physicalScale (g);
    if (image.isNull() || width != cachedWidth || height != cachedHeight
        || pixelScale != cachedPixelScale || s != cachedScale)
    {
        // Rounding up keeps the image at least as large as the area: width 101 at pixel scale 1.5
        // gives 152 pixels.
        const int pw = juce::jmax (1, (int) std::ceil ((float) width * pixelScale));
        const int ph = juce::jmax (1, (int) std::ceil ((float) height * pixelScale));
        image = juce::Image (juce::Image::ARGB, pw, ph, true);
        {
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale ((float) pw / (float) width, (float) ph / (float) height));
            drawScreen (ig, { 0.0f, 0.0f, (float) width, (float) height }, s);
        }
        cachedWidth = width;
        cachedHeight = height;
        cachedPixelScale = pixelScale;
        cachedScale = s;
        ++renders;
    }

    const auto toLogical = juce::AffineTransform::scale ((float) width / (float) image.getWidth(),
                                                        (float) height / (float) image.getHeight());
    if (! blitToDevice (g, image, toLogical))
        g.drawImageTransformed (image, toLogical);
}
} // namespace cv::scope
