#pragma once
// The follow display: the last two seconds of the envelope follower, its input level as a
// filled silhouette and its follow gain as a glowing line ending in a bright dot. It drains
// the engine's meter queue (as the queue's only reader) in its update step and keeps the
// newest 512 points itself. The static screen, backdrop, grid and legend are drawn once per
// pixel size into a picture. Message thread only.
#include "AnimatedComponent.h"
#include "StaticPicture.h"
#include "sablewake/FollowEngine.h"
#include <array>

namespace sablewake
{
class SablewakeProcessor;

class FollowDrevane : public cv::AnimatedComponent
{
public:
    static constexpr int heldPoints = 512;
    static constexpr int shownPoints = 400; // two seconds at 200 points a second

    explicit FollowDrevane (SablewakeProcessor& processor);

    void update (double seconds) override;
    void paint (juce::Graphics&) override;

    int getPointCount() const noexcept { return pointCount; }
    double getIdleSeconds() const noexcept { return idleSeconds; }
    // The i-th newest point (0 the newest); i below getPointCount().
    FollowEngine::MeterPoint newestPoint (int i) const noexcept;

    // How often the background picture was drawn, and how often update asked for a repaint.
    int backgroundBuilds() const noexcept { return background.builds(); }
    int repaintRequests() const noexcept { return requests; }

private:
    SablewakeProcessor& processor;
    std::array<FollowEngine::MeterPoint, heldPoints> points {};
    int writeIndex = 0;
    int pointCount = 0;
    double idleSeconds = 1.0; // a new view starts dimmed and asks for nothing
    cv::StaticPicture background;
    int requests = 0;
};

// The static part over (0, 0, width, height) at display scale s, for pixel scale ps.
void paintFollowBackground (juce::Graphics& g, float width, float height, float s, float ps);

// The live part: the newest (at most 400) of `count` points held in a ring of 512 whose next
// slot is `writeIndex`, at full or half brightness.
void paintFollowTrace (juce::Graphics& g, float width, float height, float s,
                       const std::array<FollowEngine::MeterPoint, FollowDrevane::heldPoints>& points, int writeIndex,
                       int count, float brightness);
} // namespace sablewake
