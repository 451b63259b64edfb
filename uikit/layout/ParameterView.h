#pragma once
// A view that shows one or more parameters, and the tags that tell the section dice which
// parameters a widget edits and which layout cell it sits in. Message thread.
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace cv::layout
{
class ParameterView
{
public:
    virtual ~ParameterView() = default;

    // The value the view shows for that parameter ID, or nothing when it does not show it.
    virtual std::optional<double> parameterValue (const juce::String& id) = 0;
};

// Tags a widget that edits one parameter; the cell defaults to the parameter ID.
void tagParameter (juce::Component& c, const juce::String& parameterId, const juce::String& cellId);

// Tags a view that edits several parameters.
void tagParameters (juce::Component& c, const juce::StringArray& parameterIds, const juce::String& cellId);
} // namespace cv::layout
