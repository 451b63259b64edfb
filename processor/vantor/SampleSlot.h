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
// While no audio can run (before the processor is prepared, after it is released) no block
// can be reading a retired sample, so an install frees every retired sample not published as
// held: a plug-in that is switched off does not keep every sound the user tries. Some hosts
// process without preparing first, so a block that starts counts as running audio too.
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

    // Audio thread, at the start of every block: marks audio as running, counts the block,
    // then reads the sample. The mark comes first: an install that stores a new sample and
    // then finds audio not running knows that no block can have read the old one since.
    const SampleData* beginBlock() noexcept
    {
        audioRunning.store (true);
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

    // Host or message thread: whether audio blocks may run. The processor clears it until it
    // is prepared and again when it is released; a block that starts sets it again, until
    // the next release.
    void setAudioRunning (bool running) noexcept { audioRunning.store (running); }
    bool isAudioRunning() const noexcept { return audioRunning.load(); }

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
    std::atomic<bool> audioRunning { true }; // a slot alone assumes blocks may run
};
} // namespace vantor
