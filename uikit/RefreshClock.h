#pragma once
// Decides when a live display steps and by how much: the screen refresh drives the frames, and
// when refreshes stop coming for 0.2 s a 33 ms timer takes over until they return. Plain
// arithmetic on times the caller passes in (seconds), so it runs without a window; the
// animated displays feed it from their refresh and timer callbacks on the message thread.
#include <optional>

namespace cv
{
class RefreshClock
{
public:
    static constexpr double fallbackPeriodMs = 33.0;
    static constexpr double fallbackAfter = 0.2;   // seconds without a refresh
    static constexpr double fallbackStep = 1.0 / 30.0;
    static constexpr double firstStep = 1.0 / 60.0;
    static constexpr double longestStep = 0.1;

    // A screen refresh with its timestamp, at the time `now`: the step to animate by.
    double onRefresh (double timestamp, double now) noexcept;

    // A fallback timer tick at `now`: a step when refreshes have stopped, else nothing.
    std::optional<double> onTimer (double now) const noexcept;

    // Seconds, on the clock the high-resolution millisecond counter keeps.
    static double now() noexcept;

private:
    double lastTimestamp = 0.0;
    double lastRefreshTime = 0.0;
};
} // namespace cv
