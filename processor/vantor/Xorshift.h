#pragma once
// The one pseudo-random generator of the plug-in's own code: Marsaglia's xorshift32, cheap and
// free of allocation and locks, so the audio thread (the vary motion) and the noise renderer
// can both draw from it. The caller owns the state; any thread.
#include <cstdint>

namespace vantor
{
// Advances the state by one step and returns it. A state of 0 stays 0 for good: seed with
// anything else.
inline std::uint32_t xorshift32 (std::uint32_t& state) noexcept
{
    auto x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// The top 24 bits of one draw, uniform in 0..1 (1 excluded).
inline float xorshiftUnipolar (std::uint32_t& state) noexcept
{
    return (float) (xorshift32 (state) >> 8) * (1.0f / 16777216.0f);
}

// The top 24 bits of one draw, uniform in -1..1 (1 excluded).
inline float xorshiftBipolar (std::uint32_t& state) noexcept
{
    return (float) (xorshift32 (state) >> 8) * (1.0f / 8388608.0f) - 1.0f;
}
} // namespace vantor
