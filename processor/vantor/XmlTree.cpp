#include "vantor/XmlTree.h"

namespace vantor
{
juce::ValueTree treeFromXml (const juce::XmlElement& xml)
{
    if (xml.isTextElement() || xml.getTagName().isEmpty())
        return {};

    juce::ValueTree tree (xml.getTagName());

    for (int i = 0; i < xml.getNumAttributes(); ++i)
        tree.setProperty (xml.getAttributeName (i), xml.getAttributeValue (i), nullptr);

    for (auto* child : xml.getChildIterator())
        if (auto childTree = treeFromXml (*child); childTree.isValid())
            tree.appendChild (childTree, nullptr);

    return tree;
}
} // namespace vantor
