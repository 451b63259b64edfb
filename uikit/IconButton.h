#pragma once
// A button that paints one of the kit's procedural icons, picked by number: 0 undo, 1 redo,
// 2..5 chevrons up, down, left, right, 6 save, 7 dice, 8 info, 9 power, 10 folder, 11 plus,
// 12 close; any other number draws no glyph. Large buttons off the dark bars sit on a round
// pill. Message thread.
#include <juce_gui_basics/juce_gui_basics.h>

namespace cv
{
class IconButton : public juce::Button
{
public:
    enum Icon
    {
        undo = 0, redo, chevronUp, chevronDown, chevronLeft, chevronRight,
        save, dice, info, power, folder, plus, close
    };

    IconButton (const juce::String& buttonName, int kind);

    int getKind() const noexcept { return kind; }

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    const int kind;
};

// The glyph of an icon in a square area of side `side` at (x, y), stroked `strokeWidth` wide.
void drawIconGlyph (juce::Graphics&, int kind, float x, float y, float side, float strokeWidth, juce::Colour colour);
} // namespace cv
