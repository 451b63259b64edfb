#pragma once
// A static plot of a function of x over 0..1 (a filter response), filled beneath and stroked
// with a glow over a light grid. Not animated: its owner repaints it. Message thread.
#include "Colours.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

namespace cv::scope
{
class Curve : public juce::Component
{
public:
    static constexpr int pointCount = 129;

    explicit Curve (std::function<float (float x)> function);

    std::function<float (float x)> function;
    juce::Colour colour { colours::teal };
    float scale = 0.0f; // when above 0, else height / 48

    float displayScale() const noexcept { return scale > 0.0f ? scale : (float) getHeight() / 48.0f; }

    // The curve's points in component pixels, x = 0, 1/128, ... 1, values clamped to 0..1.
    std::array<juce::Point<float>, pointCount> plotPoints() const;

    void paint (juce::Graphics&) override;
};
} // namespace cv::scope
