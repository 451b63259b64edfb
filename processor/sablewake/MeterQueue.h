#pragma once
// The follower's meter points on their way from the engine on the audio thread, the queue's one
// writer, to the follow display on the message thread, its one reader. A fixed ring over JUCE's
// AbstractFifo: neither side allocates, locks or waits, and a point that finds the queue full is
// dropped. A point's slot is written before the write index moves on, so the reader never sees
// half a point.
#include <juce_core/juce_core.h>
#include <array>

namespace sablewake
{
// Maxima of the follower's input level and of the follow gain over one meter period.
struct MeterPoint
{
    float level = 0.0f;
    float gain = 0.0f;
};

class MeterQueue
{
public:
    // Slots in the ring; at most capacity - 1 points wait at once.
    static constexpr int capacity = 2048;

    MeterQueue() = default;
    MeterQueue (const MeterQueue&) = delete;
    MeterQueue& operator= (const MeterQueue&) = delete;

    // Writer: appends the point, or drops it when the queue is full. Returns whether it went in.
    bool push (MeterPoint point) noexcept;

    // Reader: moves up to maxPoints waiting points into destination, oldest first; returns how
    // many.
    int read (MeterPoint* destination, int maxPoints) noexcept;

    // How many points wait now; the writer may add more at any time.
    int numReady() const noexcept { return meterFifo.getNumReady(); }

private:
    juce::AbstractFifo meterFifo { capacity };
    std::array<MeterPoint, capacity> meterPoints {};
};
} // namespace sablewake
