#pragma once
// The rotary slider inside every framework knob. Alt+drag sets the knob's random vary range and
// Alt+double-click clears it, without moving the slider's value; everything else is a plain
// juce::Slider. It reaches the vary state only through its callbacks and mirrors the range and
// the live offset into the "cvVaryRange" and "cvVaryLive" properties for the knob painter.
// Message thread only.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace cv
{
class VarySlider : public juce::Slider
{
public:
    VarySlider() = default;
    ~VarySlider() override;

    std::function<float()> getRange;          // current vary range, 0 .. 0.5
    std::function<void (float)> setRange;     // store a new range
    std::function<void()> onVaryStart;        // before a gesture changes the range
    std::function<void()> onVaryEnd;          // after it
    std::function<float()> getLiveOffset;     // current random offset, -1 .. 1 of the range

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // Copies the range and live offset into the component properties, repainting only when
    // either changed. The owning knob calls it from its own timer; the slider has none.
    void timerCallback();

    // "Vary ±25 %": what the knob shows as its label during a vary gesture.
    juce::String varyText() const;

    bool isVaryDragging() const noexcept { return dragging; }

    // The range an Alt+drag gives, from where it started and how far the mouse rose.
    static float rangeForDrag (float startRange, float startY, float y, bool fine);

private:
    bool hasVary() const { return getRange != nullptr && setRange != nullptr; }

    bool dragging = false;
    float dragStartRange = 0.0f;
    float dragStartY = 0.0f;
};
} // namespace cv
