#pragma once
// Base of every display that moves: calls update() once per screen refresh with the elapsed
// time measured and limited, and falls back to a 33 ms timer when the refresh stops coming
// (the RefreshClock decides). Message thread only.
#include "RefreshClock.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace cv
{
class AnimatedComponent : public juce::Component,
                          private juce::Timer
{
public:
    AnimatedComponent();
    ~AnimatedComponent() override;

    // The display scale when above 0; otherwise height / 48.
    float scale = 0.0f;

    float displayScale() const noexcept { return scale > 0.0f ? scale : (float) getHeight() / 48.0f; }

    // The animation step. The default repaints the whole component.
    virtual void update (double seconds);

    // The refresh and timer entry points, public so a host window's own clock (or a test) can
    // drive a display directly.
    void screenRefreshed (double timestamp, double now);
    void fallbackTick (double now);

private:
    void timerCallback() override;

    RefreshClock clock;
    juce::VBlankAttachment vblank;
};
} // namespace cv
