/*
 * Builds a toggle button tied to one parameter through an attachment on the processor's undo
 * manager, labelled with the given text or the parameter's name.
 */
#include "vantor/ParamButton.h"
#include "ComponentProperties.h"
#include "vantor/HelpTable.h"

namespace vantor
{
ParamButton::ParamButton (BaseProcessor& processor, const juce::String& id, const juce::String& label,
                          const juce::String& helpName)
{
    auto* parameter = processor.parameters().getParameter (id);
    // An explicit label wins over the parameter's name, cut to 32 characters; an unknown ID leaves
    // the button blank and unattached.
    setButtonText (label.isNotEmpty() ? label : (parameter != nullptr ? parameter->getName (32) : juce::String()));
    setClickingTogglesState (true);
    cv::setHelp (*this, helpName.isNotEmpty() ? helpName : getButtonText(), helpText (processor.product(), id));

    if (parameter != nullptr)
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, *this,
                                                                         processor.parameters().undoManager);
}

ParamButton::~ParamButton()
{
    attachment.reset();
}
} // namespace vantor
