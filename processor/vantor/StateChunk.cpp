#include "vantor/StateChunk.h"
#include "vantor/OutsideXml.h"
#include <cmath>
#include <limits>

namespace vantor::statechunk
{
const juce::Identifier paramsType { "PARAMS" };
const juce::Identifier extraType { "EXTRA" };
const juce::Identifier randomAmountProperty { "randomAmount" };
const juce::Identifier presetProperty { "preset" };
const juce::Identifier presetNameProperty { "presetName" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

void replaceExtra (juce::ValueTree& tree, const std::function<void (juce::ValueTree&)>& fill)
{
    for (auto old = tree.getChildWithName (extraType); old.isValid(); old = tree.getChildWithName (extraType))
        tree.removeChild (old, nullptr);

    juce::ValueTree extra (extraType);
    fill (extra);
    tree.appendChild (extra, nullptr);
}

double sanitisedAmount (double amount)
{
    return std::isfinite (amount) ? juce::jlimit (0.0, 1.0, amount) : defaultRandomAmount;
}

int storedProgram (const juce::var& value)
{
    const auto d = (double) value;
    if (! std::isfinite (d))
        return 0;
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), d);
}

void dropNonFiniteValues (juce::ValueTree& tree)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasProperty (idProperty) && child.hasProperty (valueProperty)
            && ! std::isfinite ((double) child.getProperty (valueProperty)))
            tree.removeChild (i, nullptr);
    }
}

// JUCE's own reader trusts the text to be valid UTF-8 and reads past the chunk's end on a
// damaged multi-byte sequence, so the text is checked first; a chunk that fails the check
// is no chunk. Nor is one nested deeper than our own chunks could be: JUCE's parser would
// recurse through it on the host's thread.
std::unique_ptr<juce::XmlElement> xmlFromChunk (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    // Read as a signed length, like JUCE's wrapper: 2^31 and up count as 0 or less.
    const auto stated = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto length = std::min (stated, sizeInBytes - 8);
    const auto* text = static_cast<const char*> (data) + 8;
    if (length <= 0 || ! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    return parseOutsideXml (juce::String::fromUTF8 (text, length));
}

void keepUnmentionedValues (juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    // JUCE's parameter tree would reset a parameter without a child to its default;
    // a chunk that does not mention a parameter leaves it where it is.
    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || tree.getChildWithProperty (idProperty, ranged->getParameterID()).isValid())
            continue;

        juce::ValueTree child ("PARAM");
        child.setProperty (idProperty, ranged->getParameterID(), nullptr);
        child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }
}

void settleOnStoredValues (const juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    // JUCE's tree writes a parameter only when its plain value changes, and a switch that a
    // host left at an in-between normalised value (an automation curve's 0.637) already reads
    // "on": it would keep reporting 0.637. Each parameter ends exactly where its stored
    // value puts it.
    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto child = tree.getChildWithProperty (idProperty, ranged->getParameterID());
        if (! child.isValid())
            continue;

        const auto stored = ranged->convertTo0to1 ((float) child.getProperty (valueProperty));
        if (ranged->getValue() != stored)
            ranged->setValueNotifyingHost (stored);
    }
}
} // namespace vantor::statechunk
