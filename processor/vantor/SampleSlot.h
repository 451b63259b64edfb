#pragma once
#include "vantor/SampleData.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantor
{
// A sample that stopped being current, kept alive until the prune rule lets it go.
struct RetiredSample
{
    std::shared_ptr<SampleData> sample;
    std::uint32_t retiredAtMs = 0;
    std::uint64_t retiredAtBlock = 0;
};

// Hands the playing sample from the message thread to the audio thread.
//
// Message thread: set() installs a sample, keeps the replaced one alive and frees old ones.
// Audio thread: beginBlock() once per block, then publishHeld() with the samples the
// player still reads (the one it plays and the one it fades out). The audio thread never
// touches a reference count and never frees memory.
//
// A replaced sample is freed by a later install once it is more than 3 s old, at least two
// audio blocks have started since, and the audio thread no longer publishes it as held; the
// last condition covers a crossfade that runs on after a long pause in processing.
class SampleSlot
{
public:
    using MillisecondClock = std::function<std::uint32_t()>;

    SampleSlot();
    // The clock is read twice per install; tests pass their own.
    explicit SampleSlot (MillisecondClock clock);

    SampleSlot (const SampleSlot&) = delete;
    SampleSlot& operator= (const SampleSlot&) = delete;

    // Message thread: installs a sample (null clears the slot), retires the previous one,
    // prunes, then calls onChange.
    void set (std::shared_ptr<SampleData> sample);

    // Audio thread, at the start of every block: counts the block, then reads the sample.
    const SampleData* beginBlock() noexcept
    {
        audioBlocks.fetch_add (1);
        return raw.load();
    }

    // Audio thread, after the block: the samples the player will read next block.
    void publishHeld (const SampleData* playing, const SampleData* fading) noexcept
    {
        // Fading first: a sample moves from playing to fading, never the other way, so a
        // reader that sees the new playing value also sees it as fading.
        heldFading.store (fading);
        heldPlaying.store (playing);
    }

    bool isHeld (const SampleData* sample) const noexcept
    {
        return sample != nullptr && (heldPlaying.load() == sample || heldFading.load() == sample);
    }

    std::function<void()> onChange;
    std::atomic<SampleData*> raw { nullptr };
    std::atomic<std::uint64_t> audioBlocks { 0 };
    std::shared_ptr<SampleData> current;
    std::vector<RetiredSample> retired;

private:
    bool mayFree (const RetiredSample& entry, std::uint32_t nowMs, std::uint64_t nowBlock) const noexcept;

    MillisecondClock clock;
    std::atomic<const SampleData*> heldPlaying { nullptr };
    std::atomic<const SampleData*> heldFading { nullptr };
};
} // namespace vantor
