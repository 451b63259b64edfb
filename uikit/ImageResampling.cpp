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

juce::Image resampleSmoothly (const juce::Image& source, int width, int height)
{
    if (! source.isValid() || width <= 0 || height <= 0)
        return {};

    auto picture = source;
    while (picture.getWidth() >= 2 * width)
        picture = picture.rescaled (picture.getWidth() / 2, picture.getHeight() / 2, juce::Graphics::highResamplingQuality);

    if (picture.getWidth() != width || picture.getHeight() != height)
        picture = picture.rescaled (width, height, juce::Graphics::highResamplingQuality);
    return picture;
}
} // namespace cv
