#include "ImageResampling.h"

namespace cv
{
juce::Image decodeImage (const void* data, size_t size)
{
    if (data == nullptr || size < 5)
        return {};
    return juce::ImageFileFormat::loadFrom (data, size);
}

juce::Array<int> halvingWidths (int sourceWidth, int targetWidth)
{
    juce::Array<int> widths;
    if (targetWidth <= 0)
        return widths;
    for (int w = sourceWidth; w >= 2 * targetWidth; )
    {
        w /= 2;
        widths.add (w);
    }
    return widths;
}

namespace
{
// What juce::Image::rescaled does, except that the new image always starts cleared: for a picture
// without an alpha channel JUCE leaves it uninitialised, and the partly covered last column and
// row would blend with whatever that memory held.
juce::Image rescaledIntoCleared (const juce::Image& picture, int width, int height)
{
    juce::Image result (picture.getFormat(), width, height, true, *picture.getPixelData()->createType());
    juce::Graphics g (result);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (picture, juce::AffineTransform::scale ((float) width / (float) picture.getWidth(),
                                                                   (float) height / (float) picture.getHeight()), false);
    return result;
}
} // namespace

juce::Image resampleSmoothly (const juce::Image& source, int width, int height)
{
    if (! source.isValid() || width <= 0 || height <= 0)
        return {};

    auto picture = source;
    while (picture.getWidth() >= 2 * width)
        picture = rescaledIntoCleared (picture, picture.getWidth() / 2, picture.getHeight() / 2);

    if (picture.getWidth() != width || picture.getHeight() != height)
        picture = rescaledIntoCleared (picture, width, height);
    return picture;
}
} // namespace cv
