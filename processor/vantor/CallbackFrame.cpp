/*
 * Prepares each block's channels before the sound: a mono input is duplicated into the second
 * channel, otherwise output channels past the inputs are silenced.
 */
#include "vantor/CallbackFrame.h"

namespace vantor::callbackframe
{
void prepareChannels (juce::AudioBuffer<float>& buffer, int numInputs, int numOutputs) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();

    // Only the mono case copies; channel 1 then holds the input and nothing is cleared.
    if (numInputs == 1 && numChannels > 1)
    {
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    }
    else if (! buffer.hasBeenCleared())
    {
        // Clearing stops at the fewer of outputs and buffer channels; with two inputs and two
        // outputs the loop runs from 2 to 2 and clears nothing.
        const int end = juce::jmin (numOutputs, numChannels);
        for (int channel = numInputs; channel < end; ++channel)
            buffer.clear (channel, 0, numSamples);
    }
}
} // namespace vantor::callbackframe
