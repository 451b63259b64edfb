/*
 * Turns the host's beat position, or a sample count while the host is stopped, into steps of the
 * chosen tempo division. On each new step it keeps the offsets reached so far as starting points
 * and draws new targets. Each block then moves a glide fraction from 0 to 1 between them, and
 * writes the result both to the caller's array and to the published offsets.
 */
#include "vantor/VaryClock.h"
#include <cmath>

namespace vantor
{
VaryClock::VaryClock() noexcept
{
    std::fill (std::begin (previous), std::end (previous), 0.0f);
    std::fill (std::begin (target), std::end (target), 0.0f);
}

void VaryClock::reset (double sampleRate) noexcept
{
    // A non-positive rate falls back to 48 kHz, so the glide step and the free-running beat count
    // never divide by zero. lastStep -1 makes a first block at step 0 count as a new step.
    rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    samples = 0.0;
    lastStep = -1;
    glide = 1.0f;
}

void VaryClock::advance (VaryState& vary, std::atomic<float>* currentOffset, juce::uint32& rngState,
                         juce::AudioPlayHead* playHead, int numSamples) noexcept
{
    const int count = vary.numActiveSlots();

    // With no active range, every offset drops to 0 at once, without a glide.
    if (vary.activeCount.load() <= 0)
    {
        for (int i = 0; i < VaryState::maxSlots; ++i)
        {
            currentOffset[i].store (0.0f, std::memory_order_relaxed);
            previous[i] = 0.0f;
            target[i] = 0.0f;
        }

        glide = 1.0f;
        return;
    }

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    if (playHead != nullptr)
        position = playHead->getPosition();

    double bpm = 120.0;
    if (position.hasValue())
        if (const auto hostBpm = position->getBpm(); hostBpm.hasValue() && std::isfinite (*hostBpm))
            bpm = juce::jlimit (20.0, 999.0, *hostBpm);

    double beats;
    if (position.hasValue() && position->getIsPlaying())
    {
        const auto ppq = position->getPpqPosition();
        beats = ppq.hasValue() && std::isfinite (*ppq) ? *ppq : 0.0;
    }
    else
    {
        // While stopped, beats follow the samples counted since reset: 96000 samples at 48 kHz and
        // 120 BPM give 2 s, which is 4 beats.
        beats = samples / rate * bpm / 60.0;
    }

    samples += numSamples;

    const auto rateIndex = juce::jlimit (0, numTempoDivisions - 1, vary.rateIndex.load());
    const auto stepBeats = tempoDivisions()[(size_t) rateIndex].beats;
    // Bounded so that an absurd host position cannot overflow the conversion.
    const auto step = (juce::int64) juce::jlimit (-1.0e15, 1.0e15, std::floor (beats / stepBeats));

    if (step != lastStep)
    {
        lastStep = step;

        for (int i = 0; i < count; ++i)
        {
            previous[i] = currentOffset[i].load (std::memory_order_relaxed);
            target[i] = vary.getRange (i) > 0.0f ? drawVaryOffset (rngState) : 0.0f;
        }

        for (int i = count; i < VaryState::maxSlots; ++i)
            previous[i] = currentOffset[i].load (std::memory_order_relaxed);

        glide = 0.0f;
    }

    if (glide < 1.0f)
        glide = juce::jmin (1.0f, glide + (float) (numSamples / (rate * glideSeconds)));

    for (int i = 0; i < count; ++i)
    {
        const auto offset = previous[i] + (target[i] - previous[i]) * glide;
        currentOffset[i].store (offset, std::memory_order_relaxed);
        vary.publishOffset (i, offset);
    }
}
} // namespace vantor
