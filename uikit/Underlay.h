#pragma once
// What lies beneath a display that its parent lets it paint itself: the parent's static
// picture under the display's bounds. A display with an underlay draws it into its own cached
// background, so its background is opaque and a repaint of the display repaints nothing
// beneath it; it draws its picture afresh whenever the version changes. Without one a display
// stays see-through. Message thread only.
#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace cv
{
struct Underlay
{
    std::function<void (juce::Graphics&)> paint; // in the display's own coordinates
    std::function<int()> version;               // changes whenever what paint draws may have

    bool isSet() const noexcept { return paint != nullptr && version != nullptr; }
};
} // namespace cv
