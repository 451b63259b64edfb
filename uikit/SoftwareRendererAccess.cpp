#include "SoftwareRendererAccess.h"

#include <cmath>

// This file reads protected state of JUCE's software renderer and repeats its private rules for an
// untransformed copy (its tolerance and its rounding of the offset). When JUCE changes, check
// both against the new renderer, re-run DeviceBlitTest, LayerCacheTest and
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
} // namespace cv
