/*
 * Overrides the font choices of the kit's look. Once setUiScale has been called, button and
 * combo-box text use fixed sizes times that scale; before that, the size follows the component's
 * height, clamped to 9..36. Only labels inside sliders get a new size.
 */
#include "vantor/LookAndFeel.h"

#include "Theme.h"

namespace vantor
{
LookAndFeel::LookAndFeel (juce::Colour accentColour) : cv::LookAndFeel (accentColour)
{
    const auto softText = cv::colours::text.withAlpha (0.85f);
    setColour (juce::Label::textColourId, softText);
    setColour (juce::ToggleButton::textColourId, softText);
}

LookAndFeel::~LookAndFeel() = default;

void LookAndFeel::setUiScale (float scale)
{
    uiScale = scale;
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    if (uiScale.has_value())
        return cv::textFont (11.5f * *uiScale, false);

    // A 30-pixel button starts at 13.8 before the size is fitted to its text.
    auto size = juce::jlimit (9.0f, 36.0f, 0.46f * (float) buttonHeight);
    if (button.getButtonText().isNotEmpty())
        size = fittedButtonTextSize (button, size, 9.0f);
    return cv::textFont (size, false);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return cv::textFont (15.0f, false);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    if (uiScale.has_value())
        return cv::textFont (12.0f * *uiScale, false);
    return cv::textFont (juce::jlimit (9.0f, 36.0f, 0.46f * (float) box.getHeight()), false);
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    // A slider's text box follows the slider's size; the read-out of a knob is larger.
    if (auto* slider = dynamic_cast<juce::Slider*> (label.getParentComponent()); slider != nullptr && label.getHeight() > 0)
    {
        // A 20-pixel text box gets 15.6 on a rotary slider and 10 otherwise, clamped to 9..40;
        // labels outside sliders keep their own font.
        const auto factor = slider->isRotary() ? 0.78f : 0.5f;
        return cv::textFont (juce::jlimit (9.0f, 40.0f, (float) label.getHeight() * factor), false);
    }
    return label.getFont();
}
} // namespace vantor
