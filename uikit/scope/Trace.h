#pragma once
// A scrolling trace of the last two seconds of a source's readings, newest at the right. Keeps
// the latest 512 readings in a ring on its own clock and dims when the source goes quiet or
// inactive. Message thread.
#include "AnimatedComponent.h"
#include "scope/Sample.h"
#include <array>
#include <functional>

namespace cv::scope
{
class Trace : public AnimatedComponent
{
public:
    static constexpr int capacity = 512;
    static constexpr double shownSeconds = 2.0;

    struct Point
    {
        float value = 0.0f;
        double time = 0.0;
        std::vector<float> values;
    };

    Trace (std::function<Sample (double seconds)> source, juce::Colour colour);

    std::function<Sample (double seconds)> source;
    juce::Colour colour;

    void update (double seconds) override;
    void paint (juce::Graphics&) override;

    int size() const noexcept { return count; }
    // The j-th held point, oldest first.
    const Point& pointAt (int j) const noexcept;
    // Seconds since the last accepted reading.
    double secondsSinceSample() const noexcept { return sinceSample; }
    // Whether the curves draw at full brightness (a fresh reading from a live source).
    bool isBright() const noexcept { return sinceSample < 0.1 && active; }
    // Number of curves: the main one plus the most extra values any held point carries.
    int curveCount() const noexcept;
    // The path of one curve through the points of the last two seconds, in component pixels.
    juce::Path curvePath (int curve) const;

private:
    std::array<Point, capacity> ring;
    int head = 0, count = 0;
    int lastSequence = -1;
    double sinceSample = 1.0, sourceTime = 0.0, clock = 0.0, lastSampleTime = 0.0;
    bool active = false;
};
} // namespace cv::scope
