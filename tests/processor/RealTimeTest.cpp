/*
 * Runs ten seconds of 32-sample blocks through a prepared processor with every vary slot active, a
 * moving play head and one host automation change per block. It checks that processing allocates
 * nothing, that the output stays finite and free of denormals, and that every parameter value
 * stays finite and inside its range. A nonzero published offset for rise at the end confirms that
 * the vary motion ran.
 */
#include "AllocationCounter.h"
#include "ParameterIds.h"
#include "sablewake/SablewakeProcessor.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// A playing host whose position moves on with every block.
class RunningPlayHead : public juce::AudioPlayHead
{
public:
    // Reports playing at the current bpm and ppq; the test advances ppq after each block.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        info.setPpqPosition (ppq);
        return info;
    }

    double bpm = 132.0;
    double ppq = 0.0;
};

// Nonzero values smaller in magnitude than the smallest normal float are denormal.
bool isDenormal (float x) { return x != 0.0f && std::abs (x) < std::numeric_limits<float>::min(); }
} // namespace

TEST (RealTime, TenSecondsOfBlocksWithEveryVarySlotAllocateNothing)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 32;
    // 480000 samples in 32-sample blocks gives 15000 blocks.
    constexpr int numBlocks = (int) (10.0 * sampleRate) / blockSize;

    sablewake::SablewakeProcessor p;
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    RunningPlayHead head;
    p.setPlayHead (&head);

    p.vary().rateIndex = 0; // "1/64": a new draw every few blocks
    int active = 0;
    for (int i = 0; i < p.vary().numSlots(); ++i)
        if (p.vary().slot (i) != nullptr)
        {
            p.vary().setRange (i, 0.5f);
            ++active;
        }
    // Ten slots are expected to exist, and each must count as active once its range is set.
    ASSERT_EQ (active, 10);
    ASSERT_EQ (p.vary().activeCount.load(), 10);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    auto& params = p.getParameters();
    const auto& ids = drevane::test::parameterIds;
    std::vector<std::atomic<float>*> values;
    for (auto* id : ids)
        values.push_back (p.valuePointer (id));

    juce::Random rng (99);
    std::int64_t allocations = 0;
    bool finite = true, denormalFree = true;
    double phase = 0.0;

    for (int block = 0; block < numBlocks; ++block)
    {
        // A step of 0.0287 radians per sample gives a sine on one channel and a cosine on the
        // other, both at half scale.
        for (int i = 0; i < blockSize; ++i, phase += 0.0287)
        {
            buffer.setSample (0, i, (float) std::sin (phase) * 0.5f);
            buffer.setSample (1, i, (float) std::cos (phase) * 0.5f);
        }
        const float automation = rng.nextFloat();
        // Cycles through each parameter in turn, one per block.
        const int which = block % params.size();

        {
            // Only allocations inside this scope count, so the buffer filling and the checks
            // around it are left out.
            drevane::test::AllocationScope scope;
            // Host automation arrives on the audio thread, right before the block.
            params[which]->setValueNotifyingHost (automation);
            p.processBlock (buffer, midi);
            allocations += scope.count();
        }

        // The play head advances by 32 / 48000 × 132 / 60 ≈ 0.00147 quarter notes per block.
        head.ppq += blockSize / sampleRate * head.bpm / 60.0;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto s = buffer.getSample (ch, i);
                finite = finite && std::isfinite (s);
                denormalFree = denormalFree && ! isDenormal (s);
            }

        for (size_t k = 0; k < values.size(); ++k)
        {
            const auto v = values[k]->load();
            // values[k] is paired with params[k], so the host's parameter list must run in
            // parameterIds order.
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) k]);
            const auto& range = ranged->getNormalisableRange();
            finite = finite && std::isfinite (v) && v >= range.start && v <= range.end;
        }
    }

    // The play head is a local, so it is detached before it goes out of scope.
    p.setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (finite);
    EXPECT_TRUE (denormalFree);
    // The motion really ran: the sound's values left the set ones.
    EXPECT_NE (p.vary().getPublishedOffset (p.vary().indexOf ("rise")), 0.0f);
}
