#pragma once
// The one state-variable filter core of the effect: a zero-delay-feedback (trapezoidal) stage
// giving band-pass and low-pass from one step, and high-pass from those two. T is `float` for
// one stage, or a vector type for several stages stepped side by side in its lanes (the follow
// engine's filter chain); every lane then computes exactly what a float stage would. Plain
// state, used on the one thread that runs the filter (audio thread, or a sound's renderer).
#include <juce_core/juce_core.h>

namespace sablewake
{
// The integrator gain of a cutoff: the prewarped tan (pi f / rate).
float stateVariableGain (float cutoffHz, float sampleRate) noexcept;

template <typename T>
struct StateVariableFilter
{
    // Coefficients, from the gain g and the damping k (1/Q; sqrt 2 is a Butterworth stage).
    T a1 {}, a2 {}, a3 {};
    T k {};
    // The two integrator states.
    T s1 {}, s2 {};

    void setCoefficients (T g, T damping) noexcept
    {
        k = damping;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    // One step on states held by the caller, so that a vector of lanes can keep them in
    // registers across a block.
    forcedinline void tick (T x, T& state1, T& state2, T& band, T& low) const noexcept
    {
        const T h = x - state2;
        band = a1 * state1 + a2 * h;
        low = state2 + a2 * state1 + a3 * h;
        state1 = band + band - state1;
        state2 = low + low - state2;
    }

    forcedinline void tick (T x, T& band, T& low) noexcept { tick (x, s1, s2, band, low); }

    // The high-pass output of the step that gave band and low for x.
    forcedinline T highPassOf (T x, T band, T low) const noexcept { return x - k * band - low; }

    T lowPass (T x) noexcept
    {
        T band, low;
        tick (x, band, low);
        return low;
    }

    T bandPass (T x) noexcept
    {
        T band, low;
        tick (x, band, low);
        return band;
    }

    T highPass (T x) noexcept
    {
        T band, low;
        tick (x, band, low);
        return highPassOf (x, band, low);
    }
};
} // namespace sablewake
