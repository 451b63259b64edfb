/*
 * Writes the component-property tags for a widget. The single-ID and multi-ID keys are kept
 * exclusive by removing the other key, and both forms also record the layout cell.
 */
#include "layout/ParameterView.h"
#include "ComponentProperties.h"

namespace cv::layout
{
void tagParameter (juce::Component& c, const juce::String& parameterId, const juce::String& cellId)
{
    auto& props = c.getProperties();
    props.set (property::parameterID, parameterId);
    props.remove (property::parameterIDs);
    props.set (property::layoutCell, cellId.isNotEmpty() ? cellId : parameterId);
}

void tagParameters (juce::Component& c, const juce::StringArray& parameterIds, const juce::String& cellId)
{
    // The IDs go in as a var array, because a component property holds a var.
    juce::Array<juce::var> ids;
    for (const auto& id : parameterIds)
        ids.add (id);
    auto& props = c.getProperties();
    props.set (property::parameterIDs, ids);
    props.remove (property::parameterID);
    props.set (property::layoutCell, cellId);
}
} // namespace cv::layout
