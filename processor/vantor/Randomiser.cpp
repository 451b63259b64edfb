/*
 * Applies one random move to a single parameter, picks the rule by the parameter's concrete type,
 * and writes the result as one host gesture, or writes nothing when the draw says no.
 */
#include "vantor/Randomiser.h"
#include <cmath>

namespace vantor
{
void randomizeParameter (juce::RangedAudioParameter& parameter, float amount, juce::Random& random)
{
    // Every call takes this draw, even one that returns early.
    const auto r = random.nextFloat();

    if (! std::isfinite (amount))
        amount = 0.0f;

    float newValue = 0.0f;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        // With amount 0.3, a draw r of 0.2 re-picks the choice and 0.5 leaves it alone; amount 0
        // never re-picks.
        if (! (amount > r) || choice->choices.isEmpty())
            return;

        const auto index = (float) random.nextInt (choice->choices.size());
        const auto& range = choice->getNormalisableRange();
        newValue = range.convertTo0to1 (range.snapToLegalValue (index));
    }
    else if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        if (! (amount * 0.5f > r))
            return;

        newValue = parameter.getValue() > 0.5f ? 0.0f : 1.0f;
    }
    else
    {
        // Example: value 0.5, amount 0.2 and r 0.75 give 0.5 + 0.5 × 0.2 = 0.6; the result is
        // clamped to 0..1.
        newValue = juce::jlimit (0.0f, 1.0f, parameter.getValue() + (2.0f * r - 1.0f) * amount);
    }

    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (newValue);
    parameter.endChangeGesture();
}
} // namespace vantor
