// The processors' create-editor bodies live with the editors they build, so the processor
// layer never sees the editor.
#include "sablewake/SablewakeEditor.h"
#include "sablewake/SablewakeProcessor.h"
#include "vantor/GenericEditor.h"

juce::AudioProcessorEditor* vantor::BaseProcessor::createEditor()
{
    return new GenericEditor (*this);
}

juce::AudioProcessorEditor* sablewake::SablewakeProcessor::createEditor()
{
    return new sablewake::SablewakeEditor (*this);
}
