/*
 * Builds a fallback editor that gives every ranged parameter of the processor one control, laid
 * out in a centred grid. Choice parameters get a ParamChoice, bool parameters a ParamButton, and
 * every other ranged parameter a Knob. The constructor picks the grid shape and a design size from
 * the widget count, then makes the window resizable at that aspect ratio. layoutContent scales the
 * cells by the current width over the design width and places each widget in its cell.
 */
#include "vantor/GenericEditor.h"

#include "vantor/BaseProcessor.h"
#include "vantor/Knob.h"
#include "vantor/ParamButton.h"
#include "vantor/ParamChoice.h"

namespace vantor
{
namespace
{
// Cell size of one control at the design size; layoutContent scales both by the current width over
// designWidth.
constexpr float cellWidth = 104.0f;
constexpr float cellHeight = 122.0f;
} // namespace

GenericEditor::GenericEditor (BaseProcessor& p) : EditorBase (p)
{
    for (auto* parameter : p.getParameters())
    {
        // Parameters that are not ranged get no control, so the widget index and the processor's
        // parameter index can differ.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;
        const auto id = ranged->getParameterID();
        std::unique_ptr<juce::Component> widget;
        if (dynamic_cast<juce::AudioParameterChoice*> (ranged) != nullptr)
            widget = std::make_unique<ParamChoice> (p, id, juce::String());
        else if (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr)
            widget = std::make_unique<ParamButton> (p, id, juce::String());
        else
            widget = std::make_unique<Knob> (p, id, juce::String());
        addAndMakeVisible (*widget);
        widgets.push_back (std::move (widget));
    }

    const int n = (int) widgets.size();
    // Columns for n widgets: up to 4 in one row, 5 to 8 in 4, 9 or 10 in 5, more in 6; zero
    // widgets still give one column (and zero rows). For example, n = 9 gives 5 columns and (9 +
    // 4) / 5 = 2 rows.
    columns = n <= 4 ? juce::jmax (n, 1) : n <= 8 ? 4 : n <= 10 ? 5 : 6;
    rows = (n + columns - 1) / columns;

    // The width is at least 900 whatever the grid: 4 columns give 104 * 4 + 44 = 460, so 900; 2
    // rows give a height of 122 * 2 + 102 = 346.
    designWidth = juce::jmax ((int) cellWidth * columns + 44, 900);
    designHeight = (int) cellHeight * rows + 102;

    setResizable (true, true);
    setResizeLimits ((int) (0.6 * designWidth), (int) (0.6 * designHeight),
                     (int) (2.5 * designWidth), (int) (2.5 * designHeight));
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio ((double) designWidth / (double) designHeight);
    // Keeps the current position and only sets the size to the design size.
    setBounds (getX(), getY(), designWidth, designHeight);
}

GenericEditor::~GenericEditor() = default;

void GenericEditor::layoutContent (juce::Rectangle<int> area)
{
    // Scale of the current width against the design width; a non-positive design width falls back
    // to 1.
    const float s = designWidth <= 0 ? 1.0f : (float) getWidth() / (float) designWidth;
    const float cw = cellWidth * s, ch = cellHeight * s;
    // k is negative (-5 at scale 1), so innerW is the cell minus 5 * s on each side and
    // subtracting k moves each widget 5 * s inwards.
    const int k = (int) (-5.0f * s);
    const int innerW = juce::jmax (0, (int) cw + 2 * k);
    const int innerH = juce::jmax (0, (int) ch + 2 * k);
    // Centres the whole grid horizontally in the area; it can start left of the area when the
    // columns are wider than it.
    const float gridLeft = ((float) area.getWidth() - (float) columns * cw) * 0.5f + (float) area.getX();
    const float gridTop = (float) area.getY() + 16.0f * s;

    for (size_t i = 0; i < widgets.size(); ++i)
    {
        const int column = (int) i % columns, row = (int) i / columns;
        const int left = (int) ((float) column * cw + gridLeft) - k;
        const int top = (int) ((float) row * ch + gridTop) - k;
        auto& widget = *widgets[i];
        int height = innerH;
        // Buttons and choice boxes are shorter than a cell (30 and 54 at scale 1) and are centred
        // vertically in it; knobs take the full inner height.
        if (dynamic_cast<ParamButton*> (&widget) != nullptr)
            height = (int) (30.0f * s);
        else if (dynamic_cast<ParamChoice*> (&widget) != nullptr)
            height = (int) (54.0f * s);
        widget.setBounds (left, top + (innerH - height) / 2, innerW, height);
    }
}
} // namespace vantor
