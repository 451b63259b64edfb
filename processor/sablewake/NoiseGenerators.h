#pragma once
// The building blocks of the generated noises: the random draws, the filters besides the
// state-variable stage, and the rain-drop voices. Plain per-render state, used on the thread
// that renders a sound.
#include "vantor/Xorshift.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace sablewake::noise
{
constexpr float pi = 3.14159265358979323846f;
constexpr float twoPi = 2.0f * pi;

// The renderer's draws, from a state that is never 0.
class Random
{
public:
    explicit Random (std::uint32_t seed) noexcept : s (seed != 0 ? seed : 1u) {}

    float unipolar() noexcept { return vantor::xorshiftUnipolar (s); }
    float bipolar() noexcept { return vantor::xorshiftBipolar (s); }

    std::uint32_t state() const noexcept { return s; }

private:
    std::uint32_t s;
};

class OnePole
{
public:
    void setup (float cutoff, float rate) noexcept
    {
        c = 1.0f - std::exp (-twoPi * std::min (cutoff, 0.49f * rate) / rate);
    }

    float process (float x) noexcept { return y += (x - y) * c; }

private:
    float c = 0.0f, y = 0.0f;
};

// Paul Kellet's refined pink filter.
class Pink
{
public:
    float process (float n) noexcept
    {
        b0 = 0.99886f * b0 + 0.0555179f * n;
        b1 = 0.99332f * b1 + 0.0750759f * n;
        b2 = 0.969f * b2 + 0.153852f * n;
        b3 = 0.8665f * b3 + 0.3104856f * n;
        b4 = 0.55f * b4 + 0.5329522f * n;
        b5 = -0.7616f * b5 - 0.016898f * n;
        const float pink = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + 0.5362f * n) * 0.11f;
        b6 = 0.115926f * n;
        return pink;
    }

private:
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
};

// Leaky integrator with its lowest band taken out.
class Brown
{
public:
    explicit Brown (float rate) noexcept { correction.setup (25.0f, rate); }

    float process (float n) noexcept
    {
        b = 0.998f * b + 0.02f * n;
        return b - 0.5f * correction.process (b);
    }

private:
    float b = 0.0f;
    OnePole correction;
};

// Up to 32 decaying sine drops; a drop that finds every voice sounding is lost.
class RainVoices
{
public:
    static constexpr int size = 32;
    static constexpr float silent = 0.001f;

    // Starts a drop on the first silent voice, drawing its settings; returns false and draws
    // nothing when every voice is sounding.
    bool start (Random& random, float rate) noexcept
    {
        if (active == ~0u)
            return false;
        const int i = lowestBit (~active);
        const float u1 = random.unipolar();
        const float u2 = random.unipolar();
        amp[i] = 0.05f + 0.3f * u1 * u2;
        freq[i] = 1500.0f + 5500.0f * random.unipolar();
        phase[i] = 0.0f;
        decay[i] = std::exp (-1.0f / ((0.002f + 0.007f * random.unipolar()) * rate));
        pan[i] = random.unipolar();
        active |= 1u << i;
        return true;
    }

    // Advances every sounding voice by one frame and adds it to both channels, in voice order.
    void render (float rate, float spread, float& left, float& right) noexcept
    {
        left = right = 0.0f;
        if (active == 0)
            return;

        // Voices are stepped four at a time, silent ones too: a silent voice's fields are
        // all drawn afresh when it starts again, and its level only sinks further.
        const int groups = highestBit (active) / 4 + 1;
        for (int g = 0; g < groups * 4; g += 4)
            for (int i = g; i < g + 4; ++i)
            {
                const float p = phase[i] + twoPi * freq[i] / rate;
                phase[i] = p > twoPi ? p - twoPi : p;
                freq[i] *= 0.99995f;
            }

        for (std::uint32_t pending = active; pending != 0; pending &= pending - 1)
        {
            const int i = lowestBit (pending);
            const float v = std::sin (phase[i]) * amp[i];
            left += (1.0f - pan[i] * spread) * v;
            right += (1.0f - (1.0f - pan[i]) * spread) * v;
        }

        std::uint32_t stillSounding = 0;
        for (int g = 0; g < groups * 4; g += 4)
            for (int i = g; i < g + 4; ++i)
            {
                amp[i] *= decay[i];
                stillSounding |= (amp[i] >= silent ? 1u : 0u) << i;
            }
        active &= stillSounding;
    }

    int sounding() const noexcept
    {
        int n = 0;
        for (std::uint32_t bits = active; bits != 0; bits &= bits - 1)
            ++n;
        return n;
    }

private:
    static int lowestBit (std::uint32_t bits) noexcept
    {
       #if defined(__GNUC__) || defined(__clang__)
        return __builtin_ctz (bits);
       #else
        int i = 0;
        while ((bits & 1u) == 0)
        {
            bits >>= 1;
            ++i;
        }
        return i;
       #endif
    }

    static int highestBit (std::uint32_t bits) noexcept
    {
       #if defined(__GNUC__) || defined(__clang__)
        return 31 - __builtin_clz (bits);
       #else
        int i = -1;
        while (bits != 0)
        {
            bits >>= 1;
            ++i;
        }
        return i;
       #endif
    }

    // Structure of arrays, so that a group of four voices steps in one vector.
    alignas (16) float amp[size] {};
    alignas (16) float freq[size] {};
    alignas (16) float phase[size] {};
    alignas (16) float decay[size] {};
    alignas (16) float pan[size] {};
    // Bit i set while voice i sounds (its amp at least `silent`).
    std::uint32_t active = 0;
};
} // namespace sablewake::noise
