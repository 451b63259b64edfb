#pragma once
// A switch for one parameter: a toggling text button tied to it, carrying the parameter's
// help. Message thread only.
#include "vantor/BaseProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

namespace vantor
{
class ParamButton : public juce::TextButton
{
public:
    // The help bar names the button `helpName`, or its text when that is empty.
    ParamButton (BaseProcessor& processor, const juce::String& id, const juce::String& label,
                 const juce::String& helpName = {});
    ~ParamButton() override;

    bool isAttached() const noexcept { return attachment != nullptr; }

private:
    std::unique_ptr<juce::ButtonParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamButton)
};
} // namespace vantor
