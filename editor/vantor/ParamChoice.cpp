/*
 * Builds a combo box for a choice parameter, filled with the parameter's value strings and tied to
 * it through the value-tree state, with the parameter's name above it. resized sizes the label and
 * box from the component's height.
 */
#include "vantor/ParamChoice.h"
#include "Colours.h"
#include "ComponentProperties.h"
#include "Fonts.h"
#include "vantor/HelpTable.h"

namespace vantor
{
ParamChoice::ParamChoice (BaseProcessor& processor, const juce::String& id, const juce::String& labelText)
{
    auto* parameter = processor.parameters().getParameter (id);
    if (parameter != nullptr)
    {
        // JUCE combo box item IDs must be non-zero, so the items are numbered from 1 in the
        // parameter's order of values.
        int itemId = 1;
        for (const auto& choice : parameter->getAllValueStrings())
            box.addItem (choice, itemId++);
        // The attachment asserts on an unknown ID; without a parameter it would tie nothing.
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (processor.parameters(), id, box);
    }

    label.setText (labelText.isNotEmpty() ? labelText : (parameter != nullptr ? parameter->getName (32) : juce::String()),
                   juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, cv::colours::textDim);
    box.setJustificationType (juce::Justification::centred);

    // The help bar names the control by the label's final text.
    cv::setHelp (*this, label.getText(), helpText (processor.product(), id));

    addAndMakeVisible (label);
    addAndMakeVisible (box);
}

ParamChoice::~ParamChoice()
{
    attachment.reset();
}

void ParamChoice::resized()
{
    const int w = getWidth(), h = getHeight();
    // The label height is a third of the component's height, kept between 12 and 20. For example,
    // h = 54 gives a label of 18, leaving 36, and a box of min(28, 36) = 28 placed at 18 + 4 = 22.
    const int c = juce::jmax (12, juce::jmin (h / 3, 20));
    label.setFont (cv::fontWithTypeface (cv::textTypeface(), (float) c * 0.85f, juce::Font::plain));
    const int labelHeight = juce::jmin (h, c);
    label.setBounds (0, 0, w, labelHeight);
    const int rest = h - labelHeight;
    const int boxHeight = juce::jmin ((int) ((float) c * 1.6f), rest);
    box.setBounds (0, labelHeight + (rest - boxHeight) / 2, w, boxHeight);
}
} // namespace vantor
