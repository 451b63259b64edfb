/*
 * Turns refresh timestamps and timer ticks into bounded animation steps.
 */
#include "RefreshClock.h"
#include <juce_core/juce_core.h>

namespace cv
{
double RefreshClock::onRefresh (double timestamp, double nowSeconds) noexcept
{
    double dt = firstStep;
    // No refresh has been recorded while lastTimestamp is 0, so the first step is firstStep.
    if (lastTimestamp > 0.0)
    {
        const double d = timestamp - lastTimestamp;
        // A timestamp going backwards gives a zero step, and gaps are capped at 0.1 s.
        dt = d < 0.0 ? 0.0 : juce::jmin (d, longestStep);
    }
    lastTimestamp = timestamp;
    lastRefreshTime = nowSeconds;
    return dt;
}

std::optional<double> RefreshClock::onTimer (double nowSeconds) const noexcept
{
    if (nowSeconds - lastRefreshTime > fallbackAfter)
        return fallbackStep;
    return std::nullopt;
}

double RefreshClock::now() noexcept
{
    return juce::Time::getMillisecondCounterHiRes() / 1000.0;
}
} // namespace cv
