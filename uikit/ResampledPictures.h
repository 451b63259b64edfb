#pragma once
// Pictures resampled from one source to the pixel sizes asked for, kept in the order they were
// made: the backdrop's and the knob cap's caches are each one of these, with one eviction rule.
// A miss that finds `most` entries drops the oldest until `keep` are left; a hit moves nothing.
// Message thread only; it takes no lock.
#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace cv
{
// One resampled picture of a cache.
struct CachedImage
{
    juce::String name;
    int width = 0;
    int height = 0;
    juce::Image image;
};

class ResampledPictures
{
public:
    ResampledPictures (int mostEntries, int keptEntries) noexcept : most (mostEntries), keep (keptEntries) {}

    // The picture of name at width x height, made by make() (giving a juce::Image) on a miss.
    // The reference is valid until the next call.
    template <typename Make>
    const juce::Image& get (const juce::String& name, int width, int height, Make&& make)
    {
        if (const auto* found = find (name, width, height))
            return found->image;
        if ((int) list.size() >= most)
            list.erase (list.begin(), list.end() - juce::jmin (keep, (int) list.size()));
        list.push_back ({ name, width, height, make() });
        return list.back().image;
    }

    const CachedImage* find (const juce::String& name, int width, int height) const noexcept;
    const std::vector<CachedImage>& entries() const noexcept { return list; }

private:
    std::vector<CachedImage> list;
    int most, keep;
};
} // namespace cv
