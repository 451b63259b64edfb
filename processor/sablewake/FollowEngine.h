#pragma once
// The effect's sound: plays the texture sample as a loop over the chosen region, filters it,
// sets its width, scales it by the follow gain that an envelope follower on the input
// drives, and adds it to the (optionally muted) dry input. Audio thread only, apart from
// the published values below; no lock, no allocation, no system call.
//
// The processor prepares it with the host's rate, resets it on the host's reset and when its
// resources are released, and hands each block to process() with the block's settings (Params,
// filled from the parameters' effective values by name: the engine knows nothing of the host's
// parameter order) and its vantor::SampleSlot. That overload counts the block on the slot,
// reads its sample and, after the block, publishes the samples the engine still reads, so the
// slot never frees a sample during a crossfade.
//
// Readers on other threads: `followGain` and `playPosition` (atomic loads, any time) and
// `meterQueue` (from its single reader, the follow display).
#include "sablewake/MeterQueue.h"
#include "sablewake/StateVariableFilter.h"
#include "vantor/SampleData.h"
#include "vantor/SampleSlot.h"
#include <array>
#include <atomic>

namespace sablewake
{
class FollowEngine
{
public:
    // One stage of the texture's filter chain.
    using Filter = StateVariableFilter<float>;

    using MeterPoint = sablewake::MeterPoint;

    // The block's settings: times in ms, levels in dB, frequencies in Hz, start and end as
    // 0..1 of the sample's length, width 0..2.
    struct Params
    {
        float rise = 10.0f, fall = 250.0f, sens = 12.0f, texture = -12.0f, hp = 20.0f, lp = 20000.0f;
        float start = 0.0f, end = 1.0f, width = 1.0f, output = 0.0f;
        bool envelope = true, mute = false, duck = false, parallel = false;
    };

    FollowEngine();
    FollowEngine (const FollowEngine&) = delete;
    FollowEngine& operator= (const FollowEngine&) = delete;

    // Rate-dependent set-up; a rate of 0 or below counts as 48000. Also resets.
    void prepare (double sampleRate) noexcept;

    // Forgets the follower, the filter states and the samples; keeps the rate, the glided
    // filter frequencies, the published values and the meter queue.
    void reset() noexcept;

    // Processes both channels in place. A sample with fewer than 8 frames plays as none.
    // Publishes nothing to a slot: a caller that plays a slot's samples uses the overload below.
    void process (float* left, float* right, int numSamples, const Params& params,
                  const vantor::SampleData* sample) noexcept;

    // The per-block hand-over with the processor's slot (see the top of this file).
    void process (float* left, float* right, int numSamples, const Params& params,
                  vantor::SampleSlot& slot) noexcept;

    // Published once per block.
    std::atomic<float> playPosition { -1.0f };
    std::atomic<float> followGain { 0.0f };

    // A meter point every meter period, written by process.
    MeterQueue meterQueue;

private:
    // The tests read the audio-thread state through a peer of theirs, where process cannot
    // run at the same time.
    friend class FollowEngineTestPeer;

    // A sample's loop region and read state for one block.
    struct Reader
    {
        const float* left = nullptr;
        const float* right = nullptr;
        int frames = 0;
        double increment = 1.0;
        int a = 0, b = 0, seam = 0;
        double start = 0.0, end = 0.0, seamStart = 0.0, afterSeam = 0.0; // a, b, b - seam, a + seam
    };

    // What a block's samples share.
    struct Block
    {
        Reader current, previous;
        float crossfadeStep = 0.0f, riseCoefficient = 0.0f, fallCoefficient = 0.0f, peakDecay = 0.0f;
        float sensGain = 1.0f, textureTarget = 0.0f, outputTarget = 1.0f, inputTarget = 1.0f, width = 1.0f;
        bool envelope = true, duck = false;
    };

    Reader makeReader (const vantor::SampleData* sample, float lo, float hi) const noexcept;
    static void read (const Reader& r, double& position, float& outL, float& outR) noexcept;
    void updateFilters (int subBlock, float hpTarget, float lpTarget) noexcept;
    template <bool parallel>
    void filterSubBlock (float* texL, float* texR, int numSamples) noexcept;
    template <bool parallel, bool steadyGains>
    void processSubBlock (float* left, float* right, int numSamples, Block& block) noexcept;

    float envelopeLevel = 0.0f;
    float sampleRate = 48000.0f;
    float gainCoefficient = 0.001f;
    float peakLevel = 0.0f;
    float textureGainSmoothed = -1.0f, outputGainSmoothed = -1.0f, inputGainSmoothed = -1.0f;
    float highPassHz = 20.0f, lowPassHz = 20000.0f;
    // High-pass stages 0, 1 (left) and 2, 3 (right), low-pass stages 4, 5 and 6, 7.
    std::array<Filter, 8> filters {};
    const vantor::SampleData* currentSample = nullptr;
    double currentPosition = -1.0;
    const vantor::SampleData* previousSample = nullptr;
    double previousPosition = -1.0;
    float crossfade = 1.0f;
    int meterDecimation = 240;
    int meterCount = 0;
    float levelMax = 0.0f, gainMax = 0.0f;

    // Caches: the glide exponent of a full sub-block and the frequencies the stage
    // coefficients were last computed for.
    float fullSubBlockGlide = 0.0f;
    float coefficientsHighPassHz = -1.0f, coefficientsLowPassHz = -1.0f;
};
} // namespace sablewake
