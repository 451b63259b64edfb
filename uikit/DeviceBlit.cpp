/*
 * Copies a premultiplied ARGB picture straight into the software renderer's device image when
 * straightCopy yields a device, an offset and the visible rectangles. The picture is clipped to
 * the device bounds and to each visible rectangle, one row at a time. Each row is copied with
 * memcpy when the caller vouches that the picture is fully opaque, and blended with blendOver
 * otherwise. drawPicture fits the picture to an area and falls back to drawImageTransformed
 * whenever the blit declines.
 */
#include "DeviceBlit.h"

#include "SoftwareRendererAccess.h"

#include <cstring>

namespace cv
{
bool blitToDevice (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& t, bool opaque)
{
    if (! picture.isValid() || picture.getFormat() != juce::Image::ARGB)
        return false;
    // Another device format (a window drawn into an RGB image) is left to JUCE.
    const auto copy = straightCopy (g, t);
    if (! copy || copy->device.getFormat() != juce::Image::ARGB)
        return false;
    if (copy->visible == nullptr)
        return true; // nothing is visible

    const juce::Rectangle<int> area (copy->at.x, copy->at.y, picture.getWidth(), picture.getHeight());
    const auto bounds = area.getIntersection (copy->device.getBounds());
    if (bounds.isEmpty())
        return true;
    const juce::Image::BitmapData dest (copy->device, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (picture, juce::Image::BitmapData::readOnly);
    // The row loops step four bytes per pixel, so any other stride is left to JUCE.
    if (dest.pixelStride != 4 || src.pixelStride != 4)
        return false;
    for (const auto& r : *copy->visible)
    {
        const auto part = r.getIntersection (bounds);
        for (int y = part.getY(); y < part.getBottom(); ++y)
        {
            auto* d = reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (part.getX(), y));
            // Source coordinates are the device ones less the offset: with the picture placed at
            // (20, 5), device pixel (25, 7) reads picture pixel (5, 2).
            const auto* s = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX() - copy->at.x, y - copy->at.y));
            if (opaque)
                std::memcpy (d, s, (size_t) part.getWidth() * 4);
            else
                blendOver (d, s, part.getWidth());
        }
    }
    return true;
}

void drawPicture (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area, bool opaque)
{
    if (! picture.isValid())
        return;
    const auto t = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                       .getTransformToFit (picture.getBounds().toFloat(), area);
    if (! blitToDevice (g, picture, t, opaque))
        g.drawImageTransformed (picture, t);
}
} // namespace cv
