#pragma once
// The knob-body picture at any pixel size: resampled once per size from the two embedded
// knob-body pictures into the module's cache while a KitResources holds it, made for the one
// call otherwise; when the embedded pictures cannot be decoded a procedural picture stands in.
// Message thread only.
#include "ResampledPictures.h"

namespace cv
{
// Where a cap picture of a pixel size comes from and what is done to it.
struct KnobBodyPlan
{
    enum class Source { small, large, procedural };

    int pixelSize = 0;          // the request clamped to 8..1024
    Source source = Source::procedural;
    juce::Array<int> halvedWidths;
    bool finalResize = false;
};

// The plan for a pixel size, given the widths of the decoded small and large pictures
// (0 for one that did not decode).
KnobBodyPlan planKnobBody (int pixelSize, int smallWidth, int largeWidth);

class KnobBodyCache
{
public:
    static constexpr int minSize = 8, maxSize = 1024, maxEntriesBeforeClear = 48;

    KnobBodyCache (juce::Image smallPicture, juce::Image largePicture);
    // Over the module's two embedded pictures, each decoded on its first use.
    KnobBodyCache();

    // The cap picture pixelSize x pixelSize (after clamping); valid until the next call.
    const juce::Image& get (int pixelSize);

    int resamples() const noexcept { return resampleCount; }
    size_t size() const noexcept { return pictures.entries().size(); }
    bool contains (int pixelSize) const { return pictures.find (pictureName, pixelSize, pixelSize) != nullptr; }

private:
    // A source picture, decoded from its bytes when first asked for (a failure is kept).
    struct Picture
    {
        juce::Image image;
        const void* bytes = nullptr;
        size_t byteCount = 0;

        const juce::Image& get();
    };

    static constexpr const char* pictureName = "knobbody";

    Picture small, large;
    // Emptied when a new size finds it past maxEntriesBeforeClear.
    ResampledPictures pictures { maxEntriesBeforeClear + 1, 0 };
    int resampleCount = 0;
};

// The cap picture at that pixel size, from the module's cache while a KitResources holds it,
// made for this call otherwise. The picture shares the cache's pixels: draw it, never write
// into it.
juce::Image knobBodyImage (int pixelSize);

// A procedural cap picture n x n, for when the embedded pictures cannot be decoded.
juce::Image renderKnobBody (int pixelSize);

// The square bounds of the circle of that radius around (cx, cy), and the circle stroked: the
// discs the cap and its procedural picture are made of.
juce::Rectangle<float> circleBounds (float cx, float cy, float radius);
void strokeCircle (juce::Graphics& g, float cx, float cy, float radius, float thickness);
} // namespace cv
