#pragma once
// A framework knob: a rotary vary slider tied to one parameter, with its name or value line
// underneath. Alt+drag on it sets the parameter's random vary range between two undo
// snapshots. Unstyled it lays itself out for a grid; a layout style (role and metrics) makes
// it paint its own caption and value lines instead of its label. Message thread only.
#include "KnobState.h"
#include "VarySlider.h"
#include "vantor/BaseProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <optional>

namespace vantor
{
class Knob : public juce::Component,
             public juce::Slider::Listener,
             public juce::Timer
{
public:
    // The help bar names the knob `helpName`, or its shown name when that is empty.
    Knob (BaseProcessor& processor, const juce::String& id, const juce::String& label,
          const juce::String& helpName = {});
    ~Knob() override;

    // What a knob's help says after the parameter's own text when the knob takes the vary
    // gesture (Alt+drag).
    static const char* const varyHelpSuffix;

    // Gives the knob its layout role and that role's metrics.
    void setRole (cv::KnobSize role);
    // Metrics with the design width the knob's actual width is measured against.
    void setMetrics (cv::KnobMetrics metrics, float referenceWidth);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Name when idle; value text (or vary text) while hovered or dragged.
    void updateLabel();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    // Runs only for a knob whose parameter has a vary slot.
    void timerCallback() override;

    cv::VarySlider& getSlider() noexcept { return slider; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }
    const juce::String& getName() const noexcept { return name; }
    const std::optional<cv::KnobMetrics>& getStyle() const noexcept { return style; }
    bool isAttached() const noexcept { return attachment != nullptr; }

    static constexpr int timerIntervalMs = 66;

protected:
    // Whether the slider is under the mouse or being dragged. Simulated mouse events do not
    // move the real pointer, so tests answer this themselves.
    virtual bool isSliderHovered() const;

private:
    // The value line: the vary text during a vary drag or while Alt is held over a knob
    // that has a range, else the slider's text of its value.
    juce::String valueText (bool hovering);
    bool showsVaryText (bool hovering) const;

    cv::VarySlider slider;
    juce::Label valueLabel;
    std::optional<cv::KnobMetrics> style;
    bool wholeNumbers = false;
    juce::String name;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace vantor
