#pragma once
// The recessed screen behind a live display, drawn once into an image at the device's pixel
// size and blitted on every frame; redrawn only when the size, the pixel scale or the display
// scale changes. One per display, message thread.
#include <juce_graphics/juce_graphics.h>

namespace cv::scope
{
class ScreenCache
{
public:
    // Draws the screen over (0, 0, width, height) at display scale s.
    void draw (juce::Graphics& g, int width, int height, float s);

    // How many times the screen had to be drawn afresh.
    int renderCount() const noexcept { return renders; }

private:
    juce::Image image;
    int cachedWidth = 0, cachedHeight = 0;
    float cachedPixelScale = 0.0f, cachedScale = 0.0f;
    int renders = 0;
};
} // namespace cv::scope
