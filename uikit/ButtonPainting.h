#pragma once
// How the kit paints text buttons, switch-style toggle buttons and combo boxes: the button faces
// with their connected edges, the button text (compact choice layout, chevrons, prettified
// capitals), the switch and the combo box with its arrow and text placement. Free painters the
// look-and-feel calls while JUCE paints and lays out widgets, on the message thread.
#include <juce_gui_basics/juce_gui_basics.h>

namespace cv
{
// The look a text button's background takes, chosen from its state and its own colours.
enum class ButtonFace
{
    onDark,          // flat light-on-dark variant of the dark top bars
    customColour,    // the button carries its own face colour
    joined,          // one of a row of buttons that touch each other
    pressed,
    raised,
    disabledToggled,
    lit              // toggled and enabled
};

ButtonFace chooseButtonFace (const juce::Button&, bool down);

// The face from the layer cache, then the focus ring.
void drawButtonFace (juce::Graphics&, juce::Button&, juce::Colour backgroundColour, bool highlighted, bool down);

// The face alone, painted straight into the context: what the cache keeps.
void paintButtonFace (juce::Graphics&, juce::Button&, juce::Colour backgroundColour, bool highlighted, bool down);

// The colour of a text button's text or chevron for its current state.
juce::Colour buttonTextColour (const juce::Button&);

// The button's text in the font given (or a chevron for "<" and ">").
void drawButtonLabel (juce::Graphics&, juce::TextButton&, const juce::Font&, bool down);

void drawSwitch (juce::Graphics&, juce::ToggleButton&, bool highlighted);

// The width a toggle button needs for its switch and this text.
int switchWidthForText (const juce::String& text);

void drawComboBoxFace (juce::Graphics&, juce::ComboBox&, float width, float height, bool buttonDown);

// Whether a combo box of this size has room for its arrow.
bool comboBoxShowsArrow (int width, int height);

// Places the combo box's label beside the arrow zone and gives it the font and text colour.
void placeComboBoxText (juce::ComboBox&, juce::Label&, const juce::Font&);
} // namespace cv
