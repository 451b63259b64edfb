#pragma once
#include <juce_data_structures/juce_data_structures.h>

namespace vantor
{
// juce::ValueTree::fromXml for XML from outside (state chunks, preset files): text
// content, which a tree cannot hold, is skipped instead of asserting. Any thread.
juce::ValueTree treeFromXml (const juce::XmlElement& xml);
} // namespace vantor
