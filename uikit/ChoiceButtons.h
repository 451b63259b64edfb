#pragma once
// The choices of a choice parameter as a row of joined text buttons of equal width, one of them
// lit. Attached to a parameter, a click selects and writes it as one complete gesture; in
// independent mode clicks only reach onChange. Message thread (the attachment hands host-side
// changes over).
#include "layout/ParameterView.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <memory>
#include <vector>

namespace cv
{
class ChoiceButtons : public juce::Component,
                      public layout::ParameterView
{
public:
    ChoiceButtons (const juce::StringArray& choices, bool independent);
    ~ChoiceButtons() override;

    void resized() override;
    std::optional<double> parameterValue (const juce::String& id) override;

    void setSelectedIndex (int index);
    int getSelectedIndex() const noexcept { return selected; }

    void attach (juce::RangedAudioParameter& parameter, const juce::String& cellId);

    int getNumButtons() const noexcept { return (int) buttons.size(); }
    juce::TextButton& getButton (int index) { return *buttons[(size_t) index]; }

    // Heard after the click's selection and parameter write: (index, its toggle state).
    std::function<void (int index, bool on)> onChange;

private:
    void clicked (int index);

    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    bool independent;
    int selected = 0;
    std::unique_ptr<juce::ParameterAttachment> attachment;
};
} // namespace cv
