/*
 * Drives update() from two sources, the display-refresh attachment and a timer, both passed
 * through one RefreshClock that turns raw times into the elapsed step; the timer path calls
 * update() only when the clock hands back a step.
 */
#include "AnimatedComponent.h"

namespace cv
{
AnimatedComponent::AnimatedComponent()
    : vblank (this, [this]
              {
                  // JUCE 7's refresh callback carries no timestamp: the counter stands in.
                  const double t = RefreshClock::now();
                  screenRefreshed (t, t);
              })
{
    startTimer ((int) RefreshClock::fallbackPeriodMs);
}

AnimatedComponent::~AnimatedComponent()
{
    stopTimer();
}

void AnimatedComponent::update (double)
{
    repaint();
}

void AnimatedComponent::screenRefreshed (double timestamp, double now)
{
    update (clock.onRefresh (timestamp, now));
}

void AnimatedComponent::fallbackTick (double now)
{
    if (auto step = clock.onTimer (now))
        update (*step);
}

void AnimatedComponent::timerCallback()
{
    fallbackTick (RefreshClock::now());
}
} // namespace cv
