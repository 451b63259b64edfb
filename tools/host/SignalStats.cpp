/*
 * Computes per-channel RMS and peak of a float buffer in one pass and counts NaN, infinite and
 * subnormal samples. analyse fills SignalStats; allFinite, allNormal and format then read the
 * counts and levels without changing them.
 */
#include "SignalStats.h"
#include <cmath>

namespace drevane::host
{
bool SignalStats::allFinite() const noexcept
{
    for (const auto& c : channels)
        if (c.nans != 0 || c.infs != 0)
            return false;
    return true;
}

bool SignalStats::allNormal() const noexcept
{
    for (const auto& c : channels)
        if (c.subnormals != 0)
            return false;
    // Clean requires both no subnormals and the finiteness check.
    return allFinite();
}

juce::String SignalStats::format() const
{
    juce::StringArray lines;
    juce::int64 nans = 0, infs = 0, subnormals = 0;
    for (size_t i = 0; i < channels.size(); ++i)
    {
        const auto& c = channels[i];
        const auto p = "channel[" + juce::String ((int) i) + "].";
        // Levels are floored at -200 dB, so silence prints as -200.00 dB rather than minus
        // infinity; an RMS of 0.5 prints as -6.02 dB.
        auto db = [] (double v) { return juce::String (juce::Decibels::gainToDecibels (v, -200.0), 2) + " dB"; };
        lines.add (p + "rms: " + juce::String (c.rms, 6) + " (" + db (c.rms) + ")");
        lines.add (p + "peak: " + juce::String (c.peak, 6) + " (" + db (c.peak) + ")");
        // Counts are summed over all channels; levels stay per channel.
        nans += c.nans;
        infs += c.infs;
        subnormals += c.subnormals;
    }
    lines.add ("nan: " + juce::String (nans));
    lines.add ("inf: " + juce::String (infs));
    lines.add ("denormal: " + juce::String (subnormals));
    lines.add ("clean: " + juce::String (allNormal() ? "yes" : "no"));
    return lines.joinIntoString ("\n") + "\n";
}

SignalStats analyse (const juce::AudioBuffer<float>& buffer)
{
    SignalStats stats;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        ChannelStats c;
        double sum = 0.0;
        juce::int64 counted = 0;
        const auto* d = buffer.getReadPointer (ch);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = d[i];
            switch (std::fpclassify (x))
            {
                // continue skips the RMS and peak steps, so NaN and infinite samples are counted
                // but cannot poison the levels.
                case FP_NAN:       ++c.nans; continue;
                case FP_INFINITE:  ++c.infs; continue;
                // break falls through to the level steps: subnormals are counted and still
                // included in RMS and peak.
                case FP_SUBNORMAL: ++c.subnormals; break;
                default: break;
            }
            // Squares are summed in double to limit rounding over long buffers.
            sum += (double) x * x;
            ++counted;
            c.peak = juce::jmax (c.peak, std::abs (x));
        }
        // RMS is taken over counted samples only; a channel with none, empty or entirely
        // non-finite, gets 0.
        c.rms = counted > 0 ? std::sqrt (sum / (double) counted) : 0.0;
        stats.channels.push_back (c);
    }
    return stats;
}
} // namespace drevane::host
