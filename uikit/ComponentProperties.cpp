/*
 * Stores help texts and the dark-surface flag as component properties, and decides whether a
 * component is on a dark surface by walking up through its parents.
 */
#include "ComponentProperties.h"

namespace cv
{
void setHelp (juce::Component& component, const juce::String& name, const juce::String& text)
{
    auto& props = component.getProperties();
    props.set (property::helpName, name);
    props.set (property::helpText, text);
}

void markOnDark (juce::Component& component)
{
    component.getProperties().set (property::onDark, true);
    component.repaint();
}

bool isOnDark (const juce::Component* component)
{
    if (component == nullptr)
        return false;

    // offset becomes the component's y within each ancestor in turn; a dark top band of 40 counts
    // a component at y 10 with height 31 as dark, because 41 <= 41.
    int offset = 0;
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
    {
        const auto& props = c->getProperties();
        if (const auto* flag = props.getVarPointer (property::onDark))
            return (bool) *flag;

        if (c != component)
            if (const auto* top = props.getVarPointer (property::darkTop))
                return offset + component->getHeight() <= (int) *top + 1;

        offset += c->getY();
    }
    return false;
}
} // namespace cv
