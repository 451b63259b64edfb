#pragma once
// The kit's JUCE look-and-feel: gives every stock widget the dark, copper-accented look, maps
// JUCE's default sans-serif font onto the embedded Archivo faces, hands rotary sliders to the
// knob painter and draws linear sliders, slider text boxes, labels, buttons and combo boxes.
//
// JUCE resolves fonts that name no typeface of their own (the default font every stock widget
// uses inside) through the default look-and-feel only. So while any kit look-and-feel exists,
// a shared kit look-and-feel is installed as JUCE's default, and the previous default returns
// when the last one goes. Each one holds the kit's caches and typefaces (KitResources), so
// whatever paints with a kit look-and-feel finds them alive. Created, used and destroyed on the
// message thread, or on a thread holding the message manager's lock.
#include "KitResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace cv
{
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit LookAndFeel (juce::Colour accent);
    ~LookAndFeel() override;

    juce::Colour getAccent() const noexcept { return accent; }

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // Buttons
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;

    // Alert windows
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Popup menus
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    // Combo boxes
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    // Labels
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    // Sliders
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

protected:
    // The button text size shrunk so the raw text fits 86 % of the button's width, not below
    // the minimum.
    static float fittedButtonTextSize (const juce::Button&, float size, float minimum);

private:
    struct SharedDefault;
    enum class Role { shared };
    LookAndFeel (juce::Colour accent, Role);
    void setUpColours();

    KitResources resources;
    juce::Colour accent;
    std::optional<juce::SharedResourcePointer<SharedDefault>> sharedDefault; // none off the message thread and its lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};
} // namespace cv
