/*
 * Builds one toggleable text button per choice, flags each as a compact choice and joins their
 * edges so the row reads as one strip, and routes every click through clicked. The selection lives
 * in selected and in the buttons' toggle states, which setSelectedIndex keeps in step. When a
 * parameter attachment is present, host values drive setSelectedIndex and clicks are written back
 * as the chosen index.
 */
#include "ChoiceButtons.h"
#include "ComponentProperties.h"
#include "layout/Rounding.h"
#include <cmath>

namespace cv
{
ChoiceButtons::ChoiceButtons (const juce::StringArray& choices, bool independentIn) : independent (independentIn)
{
    const int n = choices.size();
    for (int i = 0; i < n; ++i)
    {
        auto b = std::make_unique<juce::TextButton> (choices[i]);
        b->setToggleable (true);
        b->getProperties().set (property::compactChoice, true);
        // Inner buttons join on both sides, the first only on its right and the last only on its
        // left; a single choice joins on neither side.
        int edges = 0;
        if (i > 0)
            edges |= juce::Button::ConnectedOnLeft;
        if (i < n - 1)
            edges |= juce::Button::ConnectedOnRight;
        b->setConnectedEdges (edges);
        b->onClick = [this, i] { clicked (i); };
        addAndMakeVisible (*b);
        buttons.push_back (std::move (b));
    }

    // Dependent rows start with the first choice lit; independent rows start with no button lit.
    if (! independent && n > 0)
        setSelectedIndex (0);
}

ChoiceButtons::~ChoiceButtons()
{
    attachment.reset();
}

void ChoiceButtons::setSelectedIndex (int index)
{
    selected = index;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState ((int) i == index, juce::dontSendNotification);
}

void ChoiceButtons::attach (juce::RangedAudioParameter& parameter, const juce::String& cellId)
{
    layout::tagParameter (*this, parameter.getParameterID(), cellId);
    attachment.reset(); // the old attachment must not call back into a half-replaced one
    // Host values arrive as floats and are rounded to the nearest index by layout::roundHalfEven
    // before selecting a button.
    attachment = std::make_unique<juce::ParameterAttachment> (
        parameter, [this] (float v) { setSelectedIndex ((int) layout::roundHalfEven (v)); }, nullptr);
    // Lights the button for the parameter's current value straight away.
    attachment->sendInitialUpdate();
}

std::optional<double> ChoiceButtons::parameterValue (const juce::String&)
{
    // Only an attached row reports a value, and that value is the selected index.
    if (attachment == nullptr)
        return std::nullopt;
    return (double) selected;
}

void ChoiceButtons::clicked (int index)
{
    if (! independent)
    {
        setSelectedIndex (index);
        // Independent rows neither change the selection nor write the parameter; here the index is
        // written as one complete gesture.
        if (attachment != nullptr)
            attachment->setValueAsCompleteGesture ((float) index);
    }
    if (onChange)
        onChange (index, buttons[(size_t) index]->getToggleState());
}

void ChoiceButtons::resized()
{
    const double n = (double) buttons.size();
    const double W = getWidth();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // Edges are rounded multiples of W/n, so the widths differ by at most one pixel and add up
        // to the full width: 100 px over 3 buttons gives edges 0, 33, 67, 100 and widths 33, 34,
        // 33.
        const int left = (int) layout::roundHalfEven ((double) i * W / n);
        const int right = (int) layout::roundHalfEven ((double) (i + 1) * W / n);
        buttons[i]->setBounds (left, 0, right - left, getHeight());
    }
}
} // namespace cv
