#pragma once
// A choice box for one parameter with its name above it, carrying the parameter's help.
// Message thread only.
#include "vantor/BaseProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

namespace vantor
{
class ParamChoice : public juce::Component
{
public:
    ParamChoice (BaseProcessor& processor, const juce::String& id, const juce::String& label);
    ~ParamChoice() override;

    void resized() override;

    juce::ComboBox& getBox() noexcept { return box; }
    juce::Label& getLabel() noexcept { return label; }
    bool isAttached() const noexcept { return attachment != nullptr; }

private:
    juce::ComboBox box;
    juce::Label label;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamChoice)
};
} // namespace vantor
