#include "DeviceBlit.h"

#include "SoftwareRendererAccess.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace cv
{
namespace
{
// JUCE's own premultiplied blend (PixelARGB::blend): each channel becomes
// min (255, source + (destination * (256 - source alpha)) >> 8). A transparent source pixel so
// leaves the destination as it is and an opaque one replaces it.
juce::uint32 blendPixel (juce::uint32 d, juce::uint32 s) noexcept
{
    const juce::uint32 alpha = 0x100 - (s >> 24);
    juce::uint32 rb = (s & 0x00ff00ff) + ((((d & 0x00ff00ff) * alpha) >> 8) & 0x00ff00ff);
    juce::uint32 ag = ((s >> 8) & 0x00ff00ff) + (((((d >> 8) & 0x00ff00ff) * alpha) >> 8) & 0x00ff00ff);
    rb = (rb | (0x01000100 - ((rb >> 8) & 0x00ff00ff))) & 0x00ff00ff;
    ag = (ag | (0x01000100 - ((ag >> 8) & 0x00ff00ff))) & 0x00ff00ff;
    return rb | (ag << 8);
}

void blendRow (juce::uint32* dest, const juce::uint32* src, int width) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time with the same arithmetic in 16-bit lanes: the product fits
    // (255 x 256), and the saturating pack is the clamp.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16 (256);
    const __m128i alphas = _mm_set1_epi32 ((int) 0xff000000);
    auto half = [&] (__m128i s16, __m128i d16) {
        __m128i a = _mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3));
        a = _mm_shufflehi_epi16 (a, _MM_SHUFFLE (3, 3, 3, 3));
        return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, _mm_sub_epi16 (full, a)), 8));
    };
    for (; i + 4 <= width; i += 4)
    {
        const __m128i s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
        const int alphaMask = _mm_movemask_epi8 (_mm_cmpeq_epi8 (s, zero));
        if (alphaMask == 0xffff)
            continue; // four transparent pixels
        __m128i* d = reinterpret_cast<__m128i*> (dest + i);
        if (_mm_movemask_epi8 (_mm_cmpeq_epi8 (_mm_and_si128 (s, alphas), alphas)) == 0xffff)
        {
            _mm_storeu_si128 (d, s); // four opaque pixels replace what is there
            continue;
        }
        const __m128i dv = _mm_loadu_si128 (d);
        const __m128i lo = half (_mm_unpacklo_epi8 (s, zero), _mm_unpacklo_epi8 (dv, zero));
        const __m128i hi = half (_mm_unpackhi_epi8 (s, zero), _mm_unpackhi_epi8 (dv, zero));
        _mm_storeu_si128 (d, _mm_packus_epi16 (lo, hi));
    }
#endif
    for (; i < width; ++i)
        if (src[i] != 0)
            dest[i] = blendPixel (dest[i], src[i]);
}

} // namespace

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
    if (dest.pixelStride != 4 || src.pixelStride != 4)
        return false;
    for (const auto& r : *copy->visible)
    {
        const auto part = r.getIntersection (bounds);
        for (int y = part.getY(); y < part.getBottom(); ++y)
        {
            auto* d = reinterpret_cast<juce::uint32*> (dest.getPixelPointer (part.getX(), y));
            const auto* s = reinterpret_cast<const juce::uint32*> (src.getPixelPointer (part.getX() - copy->at.x, y - copy->at.y));
            if (opaque)
                std::memcpy (d, s, (size_t) part.getWidth() * 4);
            else
                blendRow (d, s, part.getWidth());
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
