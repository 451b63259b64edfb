#include "SoftwareRendererAccess.h"

#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// This file reads protected state of JUCE's software renderer and repeats its private rules for an
// untransformed copy (its tolerance and its rounding of the offset) and, four pixels at a time, the
// arithmetic of its pixel blend (PixelARGB::blend). When JUCE changes, check all three against the
// new renderer, re-run DeviceBlitTest, LayerCacheTest and
// EditorTest.TheWholeEditorFromItsPicturesAndLayersMatchesDirectDrawing (the whole editor, cached
// against direct drawing), then move this check to the new version.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "SoftwareRendererAccess was written against JUCE 7.0.5: check it and re-run DeviceBlitTest, LayerCacheTest "
               "and the whole-editor cached-against-direct test");

namespace cv
{
namespace
{
using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleListRegion = juce::RenderingHelpers::ClipRegions<SavedState>::RectangleListRegion;

// The renderer's saved state lives in a protected member; a pointer to it, taken in a derived
// class's scope, reads it without touching anything.
struct RendererAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    static auto stackMember() noexcept { return &RendererAccess::stack; }
};

SavedState* stateOf (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    return renderer != nullptr ? (renderer->*RendererAccess::stackMember()).operator->() : nullptr;
}
} // namespace

std::optional<DevicePlacement> devicePlacement (juce::Graphics& g)
{
    const auto* state = stateOf (g);
    if (state == nullptr)
        return std::nullopt;
    const auto t = state->transform.getTransform();
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 != t.mat11 || ! (t.mat00 > 0.0f))
        return std::nullopt;
    return DevicePlacement { t.mat00, { t.mat02, t.mat12 } };
}

std::optional<StraightCopy> straightCopy (juce::Graphics& g, const juce::AffineTransform& t)
{
    auto* state = stateOf (g);
    if (state == nullptr || state->fillType.colour.getAlpha() != 255)
        return std::nullopt;

    // The test the renderer makes before it copies a picture untransformed, and its rounding of
    // the offset.
    const auto full = state->transform.getTransformWith (t);
    constexpr float tolerance = 0.002f;
    if (! (std::abs (full.mat01) < tolerance && std::abs (full.mat10) < tolerance && std::abs (full.mat00 - 1.0f) < tolerance
           && std::abs (full.mat11 - 1.0f) < tolerance))
        return std::nullopt;
    int tx = (int) (full.getTranslationX() * 256.0f), ty = (int) (full.getTranslationY() * 256.0f);
    if (state->interpolationQuality != juce::Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
        return std::nullopt;

    StraightCopy copy { state->image, { (tx + 128) >> 8, (ty + 128) >> 8 } };
    if (state->clip == nullptr)
        return copy; // nothing is visible: the renderer draws nothing either
    const auto* region = dynamic_cast<const RectangleListRegion*> (state->clip.get());
    if (region == nullptr)
        return std::nullopt;
    copy.visible = &region->clip;
    return copy;
}

void blendOver (juce::PixelARGB* dest, const juce::PixelARGB* src, int count) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    // PixelARGB::blend in 16-bit lanes: the product fits (255 x 256), and the saturating pack is
    // the clamp.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16 (256);
    const __m128i alphas = _mm_set1_epi32 ((int) 0xff000000);
    auto half = [&] (__m128i s16, __m128i d16) {
        __m128i a = _mm_shufflelo_epi16 (s16, _MM_SHUFFLE (3, 3, 3, 3));
        a = _mm_shufflehi_epi16 (a, _MM_SHUFFLE (3, 3, 3, 3));
        return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, _mm_sub_epi16 (full, a)), 8));
    };
    for (; i + 4 <= count; i += 4)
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
    for (; i < count; ++i)
        if (src[i].getNativeARGB() != 0)
            dest[i].blend (src[i]);
}
} // namespace cv
