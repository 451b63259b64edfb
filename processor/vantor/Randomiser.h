#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

namespace vantor
{
// Moves one parameter at random by `amount` (0..1): a choice is re-picked with
// probability amount, a switch flips with probability amount / 2, anything else moves by
// a uniform offset of at most amount in normalised units. Draws from `random` first in
// every case; message thread.
void randomizeParameter (juce::RangedAudioParameter& parameter, float amount, juce::Random& random);
} // namespace vantor
