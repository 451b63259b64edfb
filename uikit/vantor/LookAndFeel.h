#pragma once
// The framework's look-and-feel: the kit's look with the framework's text sizes and softer
// label and toggle text. Given the editor's UI scale, button, combo-box and popup-menu text
// grows with the window. Owned by the editor frame; message thread.
#include "../LookAndFeel.h"

#include <optional>

namespace vantor
{
class LookAndFeel : public cv::LookAndFeel
{
public:
    explicit LookAndFeel (juce::Colour accentColour);
    ~LookAndFeel() override;

    // The editor's current width over its design width; kept until the next call.
    void setUiScale (float scale);
    std::optional<float> getUiScale() const noexcept { return uiScale; }

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getLabelFont (juce::Label&) override;

private:
    std::optional<float> uiScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};
} // namespace vantor
