/*
 * Holds the randomiser's amount, its set of excluded IDs and its generator. randomize() walks the
 * processor's parameters and hands each wanted, non-excluded ranged parameter to
 * randomizeParameter, with one shared generator.
 */
#include "vantor/RandomiserSettings.h"
#include "vantor/Randomiser.h"
#include "vantor/StateChunk.h"
#include <cmath>

namespace vantor
{
RandomiserSettings::RandomiserSettings() : amount (statechunk::defaultRandomAmount)
{
    // Seeded from system randomness, so each instance draws differently until seed() is called.
    random.setSeedRandomly();
}

void RandomiserSettings::setAmount (float newAmount)
{
    // 1.5 stores 1 and -0.2 stores 0; NaN and infinity both store the default.
    amount.store (std::isfinite (newAmount) ? (double) juce::jlimit (0.0f, 1.0f, newAmount)
                                            : statechunk::defaultRandomAmount);
}

void RandomiserSettings::exclude (const juce::StringArray& ids)
{
    for (const auto& id : ids)
        excluded.insert (id);
}

void RandomiserSettings::randomize (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                    const std::function<bool (const juce::String&)>& wanted)
{
    // The amount is read once, so every parameter in one pass moves by the same amount even if
    // setAmount runs meanwhile.
    const auto current = getAmount();

    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& id = ranged->getParameterID();
        if (wanted (id) && isRandomizable (id))
            randomizeParameter (*ranged, current, random);
    }
}
} // namespace vantor
