/*
 * Gives the prewarped integrator gain g that StateVariableFilter::setCoefficients takes.
 */
#include "sablewake/StateVariableFilter.h"
#include <cmath>

namespace sablewake
{
float stateVariableGain (float cutoffHz, float sampleRate) noexcept
{
    return std::tan (juce::MathConstants<float>::pi * cutoffHz / sampleRate);
}
} // namespace sablewake
