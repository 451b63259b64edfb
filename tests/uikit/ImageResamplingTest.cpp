// The smooth downscale: the result depends on the source's pixels only, never on what memory its
// new images happen to get, and it keeps the source's format.
#include "ImageResampling.h"

#include "DrevaneAssets.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Software pixels whose memory, unless asked to be cleared, starts as a junk byte, and whose
// image type makes more of the same: what a recycled heap block can hold, made certain.
class JunkPixelData : public juce::ImagePixelData
{
public:
    JunkPixelData (juce::Image::PixelFormat f, int w, int h, bool clear)
        : ImagePixelData (f, w, h),
          pixelStride (f == juce::Image::RGB ? 3 : (f == juce::Image::ARGB ? 4 : 1)),
          lineStride ((pixelStride * juce::jmax (1, w) + 3) & ~3)
    {
        const auto bytes = (size_t) lineStride * (size_t) juce::jmax (1, h);
        data.allocate (bytes, false);
        std::memset (data, clear ? 0 : 0xff, bytes);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode) override
    {
        const auto offset = (size_t) x * (size_t) pixelStride + (size_t) y * (size_t) lineStride;
        bitmap.data = data + offset;
        bitmap.size = (size_t) (height * lineStride) - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = pixelStride;
    }

    Ptr clone() override
    {
        auto* copy = new JunkPixelData (pixelFormat, width, height, false);
        std::memcpy (copy->data, data, (size_t) lineStride * (size_t) height);
        return *copy;
    }

    std::unique_ptr<juce::ImageType> createType() const override;

private:
    juce::HeapBlock<juce::uint8> data;
    const int pixelStride, lineStride;
};

struct JunkImageType : juce::ImageType
{
    juce::ImagePixelData::Ptr create (juce::Image::PixelFormat f, int w, int h, bool clear) const override
    {
        return *new JunkPixelData (f, w, h, clear);
    }
    int getTypeID() const override { return 0x6a756e6b; }
};

std::unique_ptr<juce::ImageType> JunkPixelData::createType() const
{
    return std::make_unique<JunkImageType>();
}

// An opaque picture of fine detail, so every output pixel depends on its neighbourhood.
juce::Image pattern (juce::Image::PixelFormat format, int w, int h, const juce::ImageType& type)
{
    juce::Image image (format, w, h, true, type);
    juce::Image::BitmapData bits (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits.setPixelColour (x, y, juce::Colour ((juce::uint8) (x * 7 + y * 3), (juce::uint8) (x * y), (juce::uint8) (255 - x - 2 * y), (juce::uint8) 255));
    return image;
}

// Today's chain of JUCE's own rescales, for the pixels the partly covered edge does not touch.
juce::Image juceRescaleChain (juce::Image picture, int width, int height)
{
    while (picture.getWidth() >= 2 * width)
        picture = picture.rescaled (picture.getWidth() / 2, picture.getHeight() / 2, juce::Graphics::highResamplingQuality);
    return picture.getWidth() != width || picture.getHeight() != height
               ? picture.rescaled (width, height, juce::Graphics::highResamplingQuality)
               : picture;
}

// Sizes whose final resize, and some of whose odd halvings, leave the last column and row
// partly covered.
const struct { int sourceWidth, sourceHeight, width, height; } sizeCases[] = {
    { 1288, 1024, 308, 245 },
    { 1287, 853, 300, 199 },
    { 257, 171, 100, 67 },
    { 640, 480, 333, 250 },
    { 96, 96, 61, 61 },
};
} // namespace

TEST (ImageResampling, ResultDependsOnTheSourceAloneAndKeepsItsFormat)
{
    const JunkImageType junk;
    const juce::SoftwareImageType software;
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& c : sizeCases)
        {
            SCOPED_TRACE (juce::String (format == juce::Image::RGB ? "RGB " : "ARGB ") + juce::String (c.sourceWidth) + "x"
                          + juce::String (c.sourceHeight) + " to " + juce::String (c.width) + "x" + juce::String (c.height));
            const auto plain = cv::resampleSmoothly (pattern (format, c.sourceWidth, c.sourceHeight, software), c.width, c.height);
            const auto dirty = cv::resampleSmoothly (pattern (format, c.sourceWidth, c.sourceHeight, junk), c.width, c.height);
            ASSERT_EQ (plain.getBounds(), juce::Rectangle<int> (c.width, c.height));
            ASSERT_EQ (dirty.getBounds(), plain.getBounds());
            EXPECT_EQ (plain.getFormat(), format);
            EXPECT_EQ (dirty.getFormat(), format);
            EXPECT_EQ (drevane::test::maxDifference (plain, dirty), 0);

            // Away from the last column and row the pixels are JUCE's own high-quality rescale.
            const auto reference = juceRescaleChain (pattern (format, c.sourceWidth, c.sourceHeight, software), c.width, c.height);
            EXPECT_EQ (drevane::test::maxDifference (plain, reference, { c.width - 1, c.height - 1 }), 0);
        }
}

TEST (ImageResampling, TheEmbeddedBackdropResamplesAlikeEveryTime)
{
    // The JPEG has no alpha channel. Between the resamples the heap is filled with freed junk,
    // where a fresh image that is not cleared may land.
    const auto source = cv::decodeImage (DrevaneAssets::backdrop_jpg, (size_t) DrevaneAssets::backdrop_jpgSize);
    ASSERT_TRUE (source.isValid());
    ASSERT_EQ (source.getFormat(), juce::Image::RGB);
    const auto crop = source.getClippedImage ({ 124, 0, 1288, 1024 });

    const auto first = cv::resampleSmoothly (crop, 308, 245);
    for (int round = 0; round < 3; ++round)
    {
        {
            std::vector<juce::HeapBlock<char>> junk (64);
            for (auto& block : junk)
            {
                block.malloc (96 * 1024);
                std::memset (block.get(), 0xff, 96 * 1024);
            }
        }
        const auto again = cv::resampleSmoothly (crop, 308, 245);
        EXPECT_EQ (again.getFormat(), juce::Image::RGB);
        EXPECT_EQ (drevane::test::maxDifference (first, again), 0) << "round " << round;
    }
}
