/*
 * Tests a slot that installs shared sample data and moves each replaced sample into a retired
 * list, freeing it during a later install once it is more than 3000 ms old on the injected clock
 * and at least two blocks have begun since, unless the audio side reports holding it. The fixture
 * feeds the clock from a plain field and calls beginBlock directly, so each test decides the time
 * and how many blocks have started. Weak pointers watch the samples, and expiry shows that the
 * slot dropped its last reference. The remaining tests check SampleData's 2048-bin min/max
 * overview, its unique serial numbers, and readSample's interpolation and clamping.
 */
#include "vantor/SampleSlot.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace
{
using vantor::SampleData;
using vantor::SampleSlot;

// Fills both channels of a new sample with value; the slot tests rely only on each call giving a
// distinct object.
std::shared_ptr<SampleData> constantSample (int frames, float value = 0.0f)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (2, frames);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (s->buffer.getWritePointer (ch), value, frames);
    return s;
}

// A slot whose clock the test moves by hand.
struct ClockedSlot
{
    // The clock lambda reads this field through the captured this, so a ClockedSlot must stay
    // where it was built: a copy would still read the original's field.
    std::uint32_t now = 1000;
    SampleSlot slot { [this] { return now; } };

    // Each beginBlock counts one started block, and pruning needs two of them after a retirement.
    void runBlocks (int n)
    {
        for (int i = 0; i < n; ++i)
            slot.beginBlock();
    }
};

// Compares raw pointers, so it tells whether the slot's retired list still holds that exact
// object.
bool isRetired (const SampleSlot& slot, const SampleData* s)
{
    for (const auto& r : slot.retired)
        if (r.sample.get() == s)
            return true;
    return false;
}
} // namespace

// The second install retires the first sample, and after ageMs and blocks a third install decides
// its fate. For example, 3001 ms with 2 blocks frees it, while 3000 ms with 2 blocks, or 3001 ms
// with 1 block, keeps it: the age must exceed 3000 and at least two blocks must have begun.
TEST (SampleSlot, PruneNeedsAgeAndTwoBlocks)
{
    struct Case
    {
        std::uint32_t ageMs;
        int blocks;
        bool kept;
    };
    const Case cases[] = {
        { 3001, 2, false }, { 3001, 50, false }, { 3000, 2, true },  { 3001, 1, true },
        { 100000, 1, true }, { 100000, 0, true }, { 0, 10, true },    { 2999, 100, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "age " << c.ageMs << " ms, " << c.blocks << " blocks");
        ClockedSlot s;
        auto first = constantSample (16);
        std::weak_ptr<SampleData> watch = first;
        s.slot.set (std::move (first));
        s.slot.set (constantSample (16));
        // The shared_ptr from lock lives only until the end of this statement, so it keeps nothing
        // alive for the checks below.
        ASSERT_TRUE (isRetired (s.slot, watch.lock().get()));

        s.now += c.ageMs;
        s.runBlocks (c.blocks);
        s.slot.set (constantSample (16));

        EXPECT_EQ (! watch.expired(), c.kept);
        // The third install retires the second sample with age zero, so the list holds it plus the
        // first one if that was kept.
        EXPECT_EQ (s.slot.retired.size(), c.kept ? 2u : 1u); // the one just replaced always stays
    }
}

// The age is an unsigned 32-bit difference, so it stays correct across the wrap: from 0xFFFFFFFF
// to 3001 is 3002 ms, which is freed, and to 2999 is 3000 ms, which is kept.
TEST (SampleSlot, AgeSurvivesTheMillisecondCounterWrap)
{
    struct Case
    {
        std::uint32_t retiredAt, installedAt;
        bool kept;
    };
    const Case cases[] = {
        { 0xFFFFF000u, 0xFFFFF000u + 4000u, false }, // wraps to 3904
        { 0xFFFFF000u, 0xFFFFF000u + 1000u, true },
        { 0xFFFFFFFFu, 3001u, false },
        { 0xFFFFFFFFu, 2999u, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.retiredAt << " -> " << c.installedAt);
        ClockedSlot s;
        s.now = c.retiredAt;
        auto first = constantSample (16);
        std::weak_ptr<SampleData> watch = first;
        s.slot.set (std::move (first));
        s.slot.set (constantSample (16));
        // Five blocks satisfy the block rule, so only the age decides the outcome.
        s.runBlocks (5);
        s.now = c.installedAt;
        s.slot.set (constantSample (16));
        EXPECT_EQ (! watch.expired(), c.kept);
    }
}

// Without beginBlock the block count never advances, so no retired sample is pruned however old it
// is; the five installs leave four retired and one current.
TEST (SampleSlot, NoAudioBlocksMeansNothingIsFreed)
{
    ClockedSlot s;
    std::vector<std::weak_ptr<SampleData>> watches;
    for (int i = 0; i < 5; ++i)
    {
        auto sample = constantSample (16);
        watches.push_back (sample);
        s.slot.set (std::move (sample));
        s.now += 60000;
    }
    for (auto& w : watches)
        EXPECT_FALSE (w.expired());
    EXPECT_EQ (s.slot.retired.size(), 4u);
}

// Installing null still retires the old sample, stamped with the clock and the block count, and it
// calls onChange after raw has been cleared.
TEST (SampleSlot, InstallingNullClearsAndRetires)
{
    ClockedSlot s;
    int changes = 0;
    // Starts non-null, so the later check proves that onChange stored the cleared pointer.
    const SampleData* rawAtChange = reinterpret_cast<const SampleData*> (1);
    s.slot.onChange = [&] {
        ++changes;
        rawAtChange = s.slot.raw.load();
    };

    auto a = constantSample (16);
    s.slot.set (a);
    EXPECT_EQ (s.slot.raw.load(), a.get());
    // beginBlock returns the sample the block should read and also counts the block.
    EXPECT_EQ (s.slot.beginBlock(), a.get());
    EXPECT_EQ (s.slot.audioBlocks.load(), 1u);

    s.slot.set (nullptr);
    EXPECT_EQ (s.slot.raw.load(), nullptr);
    EXPECT_EQ (s.slot.current, nullptr);
    EXPECT_EQ (rawAtChange, nullptr);
    EXPECT_EQ (changes, 2);
    ASSERT_EQ (s.slot.retired.size(), 1u);
    EXPECT_EQ (s.slot.retired[0].sample, a);
    EXPECT_EQ (s.slot.retired[0].retiredAtMs, s.now);
    // One block had begun before the retirement; later prunes compare the block count against this
    // number.
    EXPECT_EQ (s.slot.retired[0].retiredAtBlock, 1u);

    // Clearing an empty slot retires nothing.
    s.slot.set (nullptr);
    EXPECT_EQ (s.slot.retired.size(), 1u);
}

// Reinstalling the current sample still retires it, so current and the retired entry share one
// object: use_count 3 is the local a, current and the retired entry.
TEST (SampleSlot, InstallingTheCurrentSampleAgainKeepsOneData)
{
    ClockedSlot s;
    auto a = constantSample (16);
    s.slot.set (a);
    s.slot.set (a);
    EXPECT_EQ (s.slot.raw.load(), a.get());
    EXPECT_EQ (s.slot.current, a);
    ASSERT_EQ (s.slot.retired.size(), 1u);
    EXPECT_EQ (s.slot.retired[0].sample, a);
    EXPECT_EQ (a.use_count(), 3);

    // Once pruned, the current reference still holds it.
    s.now += 5000;
    s.runBlocks (2);
    s.slot.set (a);
    // The prune dropped the old retired entry, but this set retired a again, so the count stays at
    // 3.
    EXPECT_EQ (a.use_count(), 3); // test, current, and the reference retired just now
    EXPECT_EQ (s.slot.retired.size(), 1u);
}

// publishHeld names the samples the audio side still uses, here B as current and A as the one
// faded from, and pruning keeps both despite 10000 ms and 10 blocks. After only the newest sample
// is reported, both are freed.
TEST (SampleSlot, SamplesTheAudioThreadHoldsAreKept)
{
    ClockedSlot s;
    auto a = constantSample (16), b = constantSample (16);
    std::weak_ptr<SampleData> watchA = a, watchB = b;
    s.slot.set (std::move (a));
    s.slot.set (std::move (b));
    s.slot.publishHeld (watchB.lock().get(), watchA.lock().get()); // fading out from the first

    s.now += 10000;
    s.runBlocks (10);
    s.slot.set (constantSample (16));
    EXPECT_FALSE (watchA.expired());
    EXPECT_FALSE (watchB.expired());

    s.slot.publishHeld (s.slot.current.get(), nullptr);
    s.now += 10000;
    s.runBlocks (2);
    s.slot.set (constantSample (16));
    EXPECT_TRUE (watchA.expired());
    EXPECT_TRUE (watchB.expired());
}

// A host may process without preparing first. A block that starts then reads the sample the
// slot holds, and the engine reports what it holds only when the block ends: a second
// install during that block must not free the sample it reads.
TEST (SampleSlot, ABlockThatStartsWithoutAPrepareKeepsItsSampleAlive)
{
    ClockedSlot s;
    s.slot.setAudioRunning (false); // as the processor leaves it until it is prepared

    auto z = constantSample (16), a = constantSample (16);
    std::weak_ptr<SampleData> watchZ = z, watchA = a;
    s.slot.set (std::move (z));
    EXPECT_EQ (s.slot.beginBlock(), watchZ.lock().get()); // a block on Z ...
    s.slot.publishHeld (watchZ.lock().get(), nullptr);    // ... reports it at its end

    s.slot.set (std::move (a));
    EXPECT_EQ (s.slot.beginBlock(), watchA.lock().get()); // a block starts on A, still running
    s.slot.set (constantSample (16));                     // B
    // A went to a block that has not published yet, and Z is still the published held sample, so
    // neither may be freed.
    EXPECT_FALSE (watchA.expired());
    EXPECT_FALSE (watchZ.expired());
    // Although the slot was set as not running, the blocks that began since leave it reporting
    // audio as running.
    EXPECT_TRUE (s.slot.isAudioRunning());

    // Released, nothing runs: the next install frees what no block holds.
    s.slot.publishHeld (nullptr, nullptr);
    s.slot.setAudioRunning (false);
    // With nothing held and no audio running, this install frees every retired sample at once,
    // even the one it just replaced, without waiting for age or blocks.
    s.slot.set (constantSample (16));
    EXPECT_TRUE (watchA.expired());
    EXPECT_TRUE (watchZ.expired());
    EXPECT_TRUE (s.slot.retired.empty());
}

// buildOverview always makes 2048 bins holding the min and max of the channel average, each
// widened to include zero. Bin i covers frames from frames*i/2048 up to frames*(i+1)/2048, taking
// at least one frame, so short buffers repeat frames and long ones split with no gap.
TEST (SampleData, OverviewBins)
{
    for (int frames : { 0, 10, 2048, 4097 })
    {
        SCOPED_TRACE (frames);
        SampleData s;
        s.buffer.setSize (2, frames);
        // Left a rising ramp around zero, right its negation plus an offset, so the channel
        // average is a known ramp.
        for (int j = 0; j < frames; ++j)
        {
            // The two channels' ±0.25 offsets cancel in the average, leaving v; for 10 frames,
            // frame 0 gives -0.5.
            const float v = (float) (j - frames / 2) / (float) std::max (1, frames);
            s.buffer.setSample (0, j, v + 0.25f);
            s.buffer.setSample (1, j, v - 0.25f);
        }
        s.buildOverview();
        ASSERT_EQ (s.overview.size(), 2048u);

        const auto average = [&] (juce::int64 j) { return (float) (j - frames / 2) / (float) std::max (1, frames); };
        juce::int64 covered = 0;
        for (int i = 0; i < 2048; ++i)
        {
            const auto& bin = s.overview[(size_t) i];
            EXPECT_LE (bin.min, 0.0f);
            EXPECT_GE (bin.max, 0.0f);
            if (frames == 0)
            {
                EXPECT_EQ (bin.min, 0.0f);
                EXPECT_EQ (bin.max, 0.0f);
                continue;
            }
            // The bin holds frames [first, last); the ramp makes its extremes the end frames.
            const juce::int64 first = (juce::int64) frames * i / 2048;
            // Short buffers give empty ranges, e.g. 10 frames, bin 0 is [0, 0), so one frame is
            // forced.
            const juce::int64 last = std::max (first + 1, (juce::int64) frames * (i + 1) / 2048);
            EXPECT_NEAR (bin.min, std::min (0.0f, average (first)), 1e-6);
            EXPECT_NEAR (bin.max, std::max (0.0f, average (last - 1)), 1e-6);
            if (frames >= 2048)
                covered += last - first;
        }
        if (frames >= 2048)
        {
            EXPECT_EQ (covered, frames); // no gap, no overlap
        }
    }
}

TEST (SampleData, OverviewOfShortBufferRepeatsFrames)
{
    SampleData s;
    s.buffer.setSize (2, 10);
    for (int j = 0; j < 10; ++j)
    {
        s.buffer.setSample (0, j, (float) (j + 1));
        s.buffer.setSample (1, j, (float) (j + 1));
    }
    s.buildOverview();
    EXPECT_EQ (s.overview[0].max, 1.0f);
    EXPECT_EQ (s.overview[204].max, 1.0f);  // frame 0 again
    EXPECT_EQ (s.overview[205].max, 2.0f);  // 10 * 205 / 2048 = 1
    EXPECT_EQ (s.overview[2047].max, 10.0f);
    // The min is widened to zero, so a buffer of positive values still shows 0.
    EXPECT_EQ (s.overview[1000].min, 0.0f);
}

// Every SampleData must get a nonzero serial that no other gets, even after the previous one is
// freed, after copy construction and after assignment.
TEST (SampleData, SerialNumbersAreNeverReused)
{
    std::vector<juce::uint64> serials;
    for (int i = 0; i < 8; ++i)
        serials.push_back (std::make_shared<SampleData>()->serial()); // freed before the next is made

    SampleData original, assigned;
    serials.push_back (assigned.serial());
    const SampleData copy (original);
    assigned = original; // new content, so a new number
    for (const SampleData* s : std::initializer_list<const SampleData*> { &original, &copy, &assigned })
        serials.push_back (s->serial());

    EXPECT_EQ (std::count (serials.begin(), serials.end(), juce::uint64 { 0 }), 0);
    std::sort (serials.begin(), serials.end());
    EXPECT_EQ (std::adjacent_find (serials.begin(), serials.end()), serials.end());
}

// readSample interpolates linearly between neighbouring frames, clamps the position to [0, frames
// - 1.001], and gives 0 for a channel outside the buffer, e.g. 1.25 lies between 10 and 20 and
// reads 12.5.
TEST (SampleData, ReadSampleInterpolates)
{
    SampleData s;
    s.buffer.setSize (2, 4);
    for (int j = 0; j < 4; ++j)
    {
        s.buffer.setSample (0, j, (float) (j * 10));
        s.buffer.setSample (1, j, -1.0f);
    }
    struct Case
    {
        int channel;
        double position;
        float expected;
    };
    const Case cases[] = {
        { 0, 0.0, 0.0f }, { 0, 1.25, 12.5f }, { 0, -3.0, 0.0f }, { 0, 2.999, 29.99f },
        { 0, 100.0, 29.99f }, // clamped to frames - 1.001
        { 1, 1.5, -1.0f },  { 2, 1.0, 0.0f },  { -1, 1.0, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (vantor::readSample (s, c.channel, c.position), c.expected, 1e-4f) << c.channel << " @ " << c.position;

    for (int frames : { 0, 1 })
    {
        SampleData tiny;
        tiny.buffer.setSize (2, frames);
        tiny.buffer.clear();
        if (frames > 0)
            tiny.buffer.setSample (0, 0, 1.0f);
        // With fewer than two frames there is nothing to interpolate, so the read gives 0 even
        // when frame 0 holds 1.
        EXPECT_EQ (vantor::readSample (tiny, 0, 0.0), 0.0f) << frames;
    }
}
