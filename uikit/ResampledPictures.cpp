/*
 * Finds an entry by linear scan, comparing width and height before the name; returns null on a
 * miss.
 */
#include "ResampledPictures.h"

namespace cv
{
const CachedImage* ResampledPictures::find (const juce::String& name, int width, int height) const noexcept
{
    for (const auto& entry : list)
        if (entry.width == width && entry.height == height && entry.name == name)
            return &entry;
    return nullptr;
}
} // namespace cv
