/*
 * Applies a snapshot's parameter values to the live parameters and compares two snapshots.
 * setValues finds each ranged parameter's child by id, snaps the stored plain value into the
 * range, converts it to normalised and sets it as one gesture; a parameter the snapshot does not
 * mention goes back to its default. equal first compares the "EXTRA" and "VARY" children exactly,
 * then each id-bearing child of `stored` against `other` within a relative tolerance, and then
 * counts the ids in `other`.
 */
#include "vantor/Snapshots.h"
#include "vantor/StateChunk.h"
#include "vantor/VaryState.h"
#include <cmath>

namespace vantor::snapshots
{
using statechunk::idProperty;
using statechunk::valueProperty;

void setWithGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

void setValues (const juce::ValueTree& snapshot, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto child = snapshot.getChildWithProperty (idProperty, ranged->getParameterID());
        // An invalid child yields the 0.0 default here; it is rejected by the isValid check below.
        const auto stored = (double) child.getProperty (valueProperty, 0.0);

        // A value that is not a number counts as not mentioned.
        if (child.isValid() && std::isfinite (stored))
        {
            const auto& range = ranged->getNormalisableRange();
            setWithGesture (*ranged, range.convertTo0to1 (range.snapToLegalValue ((float) stored)));
        }
        else if (ranged->getValue() != ranged->getDefaultValue())
        {
            setWithGesture (*ranged, ranged->getDefaultValue());
        }
    }
}

bool equal (const juce::ValueTree& stored, const juce::ValueTree& other)
{
    for (const auto& type : { statechunk::extraType, VaryState::treeType })
    {
        const auto a = stored.getChildWithName (type);
        const auto b = other.getChildWithName (type);

        // Absent on both sides counts as the same; present on only one side differs.
        if (a.isValid() != b.isValid() || (a.isValid() && ! a.isEquivalentTo (b)))
            return false;
    }

    int compared = 0;

    for (const auto& child : stored)
    {
        if (! child.hasProperty (idProperty))
            continue;

        const auto match = other.getChildWithProperty (idProperty, child.getProperty (idProperty));
        if (! match.isValid())
            return false;

        const auto a = (double) child.getProperty (valueProperty);
        const auto b = (double) match.getProperty (valueProperty);

        // Relative tolerance, e.g. 1000 and 1000.005 differ by 0.005, within 1000 × 0.00001 =
        // 0.01. Written as a negated <= so that a NaN difference counts as unequal.
        if (! (std::abs (a - b) <= std::max (std::abs (a), 1.0) * 0.00001))
            return false;

        ++compared;
    }

    int withId = 0;
    for (const auto& child : other)
        if (child.hasProperty (idProperty))
            ++withId;

    // Catches `other` holding an id-bearing child that `stored` never mentioned.
    return compared == withId;
}
} // namespace vantor::snapshots
