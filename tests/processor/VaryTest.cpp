/*
 * Tests the vary feature, which moves chosen parameters by random offsets once per tempo step.
 * VaryState holds a range for each slot (a slot is null where its parameter can't move), the tempo
 * division and a count of active slots. VaryClock::advance counts samples or follows a playing
 * host's position. When a step begins, it draws a fresh offset in [-1, 1) for each slot that has a
 * range, then glides the published offsets toward those draws. modulate applies an offset to a
 * value in the parameter's normalised scale, and the state also round-trips through a VARY tree
 * child.
 */
#include "TestProduct.h"
#include "sablewake/ParameterLayout.h"
#include "sablewake/SablewakeProcessor.h"
#include "vantor/BaseProcessor.h"
#include "vantor/TempoDivisions.h"
#include "vantor/VaryClock.h"
#include "vantor/VaryState.h"
#include <gtest/gtest.h>

namespace
{
// A host transport whose reports the test sets directly.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    // Returns whatever set last stored. A head that was never set reports no position at all, and
    // the clock then counts at 120 bpm as it does with no host.
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    // Tempo and position may each be left empty to mimic a host that doesn't report them.
    void set (juce::Optional<double> bpm, bool playing, juce::Optional<double> ppq)
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        position = info;
    }

    juce::Optional<PositionInfo> position;
};

// A processor with an integer parameter among the effect's, for the rounding rule.
class ProbeProcessor : public vantor::BaseProcessor
{
public:
    ProbeProcessor() : vantor::BaseProcessor (drevane::test::testProduct ("probe", 0xff000000), layout(), {}, 0.0) {}

    static vantor::ParameterLayout layout()
    {
        auto l = sablewake::makeLayout();
        // Appended after the effect's parameters, so it takes slot 14, the first after the
        // effect's fourteen, and is the only slot flagged as integer.
        l.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "steps", 1 }, "Steps", 0, 10, 5));
        return l;
    }

    // Both do nothing with audio.
    void prepareToPlay (double, int) override {}
    void processEffect (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};

// Drives a VaryClock over a processor's vary state, block by block.
struct ClockRig
{
    // The offsets are zeroed by hand because, before C++20, a default-constructed std::atomic is
    // given no value. reset gives the clock its sample rate before the first advance.
    explicit ClockRig (double sampleRate = 48000.0, juce::uint32 seed = 1) : rng (seed)
    {
        for (auto& o : offsets)
            o = 0.0f;
        clock.reset (sampleRate);
    }

    // Moves one slot by `range` at the tempo division `rateIndex`.
    void vary (int rateIndex, int slot, float range)
    {
        // Writes go straight to the processor's vary state, which advance reads on each block.
        p.vary().rateIndex = rateIndex;
        p.vary().setRange (slot, range);
    }

    void run (int numSamples, juce::AudioPlayHead* head = nullptr)
    {
        // Advances one block: the clock reads ranges and rate from the state, draws from rng and
        // writes the offsets array.
        clock.advance (p.vary(), offsets, rng, head, numSamples);
    }

    // Sample positions (block starts) where a new step began, up to `count` of them.
    std::vector<double> stepStarts (int count, int blockSize, juce::AudioPlayHead* head = nullptr)
    {
        // A new step shows as a change in lastStep after a block. The recorded position is
        // clock.samples from before that block, so starts are block starts, at most one block
        // after the exact boundary. The guard stops after four million blocks, so a clock that
        // never steps returns fewer than count starts instead of hanging.
        std::vector<double> starts;
        for (int guard = 0; (int) starts.size() < count && guard < 4000000; ++guard)
        {
            const auto before = clock.lastStep;
            const auto at = clock.samples;
            run (blockSize, head);
            if (clock.lastStep != before)
                starts.push_back (at);
        }
        return starts;
    }

    ProbeProcessor p;
    vantor::VaryClock clock;
    std::atomic<float> offsets[vantor::VaryState::maxSlots];
    juce::uint32 rng;
};
} // namespace

TEST (Vary, TempoDivisionTable)
{
    const auto& table = vantor::tempoDivisions();
    // Seventeen divisions, indexed by rateIndex. Lengths are in quarter-note beats, so "1/1" is 4
    // and "8 bar" is 32; dotted adds half ("1/8 D" is 0.75), and triplet takes two thirds ("1/4 T"
    // is 2/3).
    ASSERT_EQ (table.size(), 17u);
    EXPECT_STREQ (table[0].name, "1/64");
    EXPECT_EQ (table[0].beats, 0.0625);
    EXPECT_STREQ (table[8].name, "1/8 D");
    EXPECT_EQ (table[8].beats, 0.75);
    EXPECT_STREQ (table[9].name, "1/4 T");
    EXPECT_DOUBLE_EQ (table[9].beats, 2.0 / 3.0);
    EXPECT_STREQ (table[13].name, "1/1");
    EXPECT_EQ (table[13].beats, 4.0);
    EXPECT_STREQ (table[16].name, "8 bar");
    EXPECT_EQ (table[16].beats, 32.0);
}

TEST (Vary, SlotsOfTheEffect)
{
    sablewake::SablewakeProcessor p;
    // Fourteen slots, one per effect parameter; slots 5, 9, 11 and 12 are null and never move.
    ASSERT_EQ (p.vary().numSlots(), 14);
    const bool moves[] = { true, true, true, true, true, false, true, true, true, false, true, false, false, true };
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ (p.vary().slot (i) != nullptr, moves[i]) << i;

    // No parameter of the effect is an integer, while the probe's "steps" at slot 14 is.
    EXPECT_TRUE (p.vary().integerFlags.isZero());
    EXPECT_EQ (p.vary().indexOf ("hp"), 6);
    EXPECT_EQ (p.vary().indexOf ("width"), 13);
    EXPECT_EQ (p.vary().indexOf ("mode"), -1);
    EXPECT_EQ (p.vary().indexOf ("unknown"), -1);
    // The default rate is 13, "1/1", and no slot starts active.
    EXPECT_EQ (p.vary().rateIndex.load(), 13);
    EXPECT_EQ (p.vary().activeCount.load(), 0);

    ProbeProcessor probe;
    EXPECT_TRUE (probe.vary().integerFlags[14]);
    EXPECT_EQ (probe.vary().integerFlags.countNumberOfSetBits(), 1);
}

TEST (Vary, SettingRangesClampsAndCountsActiveSlots)
{
    sablewake::SablewakeProcessor p;
    auto& vary = p.vary();

    vary.setRange (2, 0.3f);
    vary.setRange (6, 0.9f);
    // Ranges are capped at 0.5, so 0.9 reads back as 0.5. Two slots now have a range, so
    // activeCount is 2.
    EXPECT_EQ (vary.getRange (6), 0.5f);
    EXPECT_EQ (vary.activeCount.load(), 2);

    // A null slot, an index out of bounds and NaN are all ignored, leaving the ranges and the
    // count unchanged.
    vary.setRange (5, 0.4f);   // "envelope" cannot move
    vary.setRange (40, 0.4f);  // no such slot
    vary.setRange (-1, 0.4f);
    vary.setRange (3, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (vary.getRange (5), 0.0f);
    EXPECT_EQ (vary.getRange (3), 0.0f);
    EXPECT_EQ (vary.activeCount.load(), 2);

    // A negative range clamps to 0, which turns slot 2 off and drops the count to 1.
    vary.setRange (2, -1.0f);
    EXPECT_EQ (vary.getRange (2), 0.0f);
    EXPECT_EQ (vary.activeCount.load(), 1);
    // Reads outside the slots return 0.
    EXPECT_EQ (vary.getRange (300), 0.0f);
    EXPECT_EQ (vary.getPublishedOffset (300), 0.0f);
}

TEST (Vary, Modulate)
{
    ProbeProcessor p;
    auto& vary = p.vary();
    const int start = vary.indexOf ("start"), rise = vary.indexOf ("rise"), hp = vary.indexOf ("hp");
    const int steps = vary.indexOf ("steps");
    vary.setRange (start, 0.5f);
    vary.setRange (rise, 0.5f);
    vary.setRange (hp, 0.25f);
    vary.setRange (steps, 0.5f);

    struct Case { int slot; float value, offset, expected; };
    // On "start" with range 0.5, the cases put 50 at normalised 0.5. Offset 1 adds 0.5 and reaches
    // the top, 100, while 90 with offset -1 drops 0.5 to 40. Results clamp to the parameter's
    // range, and a null or out-of-range slot returns the value unchanged.
    const Case cases[] = {
        { start, 50.0f, 1.0f, 100.0f },   { start, 50.0f, -1.0f, 0.0f },
        { start, 90.0f, -1.0f, 40.0f },   { start, 90.0f, 1.0f, 100.0f }, // clamped at the top
        { start, 50.0f, 0.5f, 75.0f },
        { start, 150.0f, 0.0f, 150.0f },  // offset 0: returned as is, not even snapped
        { rise, 100.0f, 1.0f, 2000.0f },  { rise, 100.0f, -1.0f, 1.0f },
        { 5, 1.0f, 1.0f, 1.0f },          // "envelope" has no slot
        { 11, 0.0f, 1.0f, 0.0f },         // nor has "mode"
        { -1, 3.0f, 1.0f, 3.0f },         { 300, 3.0f, 1.0f, 3.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (vary.modulate (c.slot, c.value, c.offset), c.expected, 1e-3f)
            << "slot " << c.slot << " value " << c.value << " offset " << c.offset;

    // A skewed range moves in its own scale: 640 Hz is the middle of "hp", so a quarter up
    // lands on the value at normalised 0.75, far above the linear answer.
    const auto& hpRange = vary.slot (hp)->getNormalisableRange();
    const auto moved = vary.modulate (hp, 640.0f, 1.0f);
    EXPECT_NEAR (hpRange.convertTo0to1 (moved), 0.75f, 1e-5f);
    EXPECT_GT (moved, 3000.0f);

    // A slot without a range never moves, whatever the offset.
    EXPECT_EQ (vary.modulate (vary.indexOf ("fall"), 123.0f, 1.0f), 123.0f);

    // Integer parameters come out whole.
    for (float offset : { 0.13f, -0.37f, 0.61f })
    {
        // Offsets off the grid would give fractional steps, so the result is rounded to a whole
        // number.
        const auto v = vary.modulate (steps, 5.0f, offset);
        EXPECT_EQ (v, std::round (v)) << offset;
    }
    // 5 is normalised 0.5 on 0..10, and offset 1 at range 0.5 adds 0.5, giving 1.0, which is 10.
    EXPECT_EQ (vary.modulate (steps, 5.0f, 1.0f), 10.0f);
}

TEST (Vary, SamplesPerStep)
{
    struct Case { int rateIndex; double bpm, sampleRate, samplesPerStep; };
    // A step lasts beats × 60 / bpm seconds. "1/1" at 120 is 4 × 0.5 s = 2 s, or 96000 samples at
    // 48 kHz; "1/8 D" at 150 is 0.75 × 0.4 s = 0.3 s, or 13230 at 44.1 kHz; "2 bar" at 240 is 8 ×
    // 0.25 s = 2 s.
    const Case cases[] = {
        { 13, 120.0, 48000.0, 96000.0 },  // "1/1": every 2 s
        { 0, 120.0, 48000.0, 1500.0 },    // "1/64": every 31.25 ms
        { 1, 120.0, 48000.0, 2000.0 },    // "1/32 T"
        { 11, 90.0, 48000.0, 48000.0 },   // "1/4 D"
        { 8, 150.0, 44100.0, 13230.0 },   // "1/8 D"
        { 14, 240.0, 48000.0, 96000.0 },  // "2 bar"
    };

    for (const auto& c : cases)
    {
        FakePlayHead head;
        // The host is stopped, so the clock counts samples at the host's tempo instead of
        // following a position.
        head.set (c.bpm, false, juce::Optional<double>());
        ClockRig rig (c.sampleRate);
        rig.vary (c.rateIndex, 0, 0.2f);

        // Blocks of 2 samples keep each recorded start within 2 samples of the exact boundary.
        const auto starts = rig.stepStarts (3, 2, &head);
        ASSERT_EQ (starts.size(), 3u) << c.rateIndex;
        EXPECT_EQ (starts[0], 0.0) << c.rateIndex; // the first active block steps at once
        // A boundary can land one block late when the beat count rounds just below it.
        EXPECT_NEAR (starts[1], c.samplesPerStep, 2.0) << c.rateIndex;
        EXPECT_NEAR (starts[2], 2.0 * c.samplesPerStep, 2.0) << c.rateIndex;
    }
}

TEST (Vary, HostWithoutTempoCountsAt120AndTempoIsClamped)
{
    // "1/16" is a quarter beat, which at 120 bpm is 0.125 s, or 6000 samples at the rig's 48 kHz.
    auto startsWith = [] (juce::AudioPlayHead* head)
    {
        ClockRig rig;
        rig.vary (4, 0, 0.2f); // "1/16"
        return rig.stepStarts (4, 8, head);
    };

    FakePlayHead noTempo;
    noTempo.set (juce::Optional<double>(), false, juce::Optional<double>());
    FakePlayHead noPosition;
    const auto at120 = std::vector<double> { 0.0, 6000.0, 12000.0, 18000.0 };
    // No host, a host without a tempo and a host without a position all count at 120 bpm.
    EXPECT_EQ (startsWith (nullptr), at120);
    EXPECT_EQ (startsWith (&noTempo), at120);
    EXPECT_EQ (startsWith (&noPosition), at120);

    FakePlayHead slow, at20, fast, at999, nan;
    slow.set (5.0, false, {});
    at20.set (20.0, false, {});
    fast.set (2000.0, false, {});
    at999.set (999.0, false, {});
    nan.set (std::numeric_limits<double>::quiet_NaN(), false, {});
    // Tempo is clamped to 20..999 bpm, so 5 counts as 20 and 2000 as 999, while NaN falls back to
    // 120. At 20 bpm a quarter beat lasts 0.75 s, which is 36000 samples.
    EXPECT_EQ (startsWith (&slow), startsWith (&at20));
    EXPECT_EQ (startsWith (&fast), startsWith (&at999));
    EXPECT_EQ (startsWith (&nan), at120);
    EXPECT_EQ (startsWith (&at20)[1], 36000.0);
}

TEST (Vary, PlayingHostPositionDrivesTheSteps)
{
    ClockRig rig;
    rig.vary (10, 0, 0.5f); // "1/4": one step per beat
    FakePlayHead head;

    // While the host plays, the step is its beat position over the division's length, rounded
    // down. For "1/4" (one beat), 2.5 gives step 2, 2.99 still 2 and 3.0 gives 3.
    head.set (120.0, true, 2.5);
    rig.run (32, &head);
    EXPECT_EQ (rig.clock.lastStep, 2);
    // target holds each slot's offset drawn for the current step.
    const auto first = rig.clock.target[0];

    head.set (120.0, true, 2.99);
    rig.run (32, &head);
    EXPECT_EQ (rig.clock.lastStep, 2);
    EXPECT_EQ (rig.clock.target[0], first); // same step: no new draw

    head.set (120.0, true, 3.0);
    rig.run (32, &head);
    EXPECT_EQ (rig.clock.lastStep, 3);
    EXPECT_NE (rig.clock.target[0], first);

    // A jump backwards is taken as it comes: the step follows the position down to 0.
    head.set (120.0, true, 0.2); // the host looped back
    rig.run (32, &head);
    EXPECT_EQ (rig.clock.lastStep, 0);
}

TEST (Vary, PlayingWithoutPositionStaysInStepZero)
{
    ClockRig rig;
    rig.vary (0, 2, 0.5f);
    FakePlayHead head;
    // Playing with no position: the clock neither follows the host nor counts samples, so the step
    // stays at 0.
    head.set (120.0, true, juce::Optional<double>());

    int steps = 0;
    for (int block = 0; block < 3000; ++block) // 4 s: some 128 steps of "1/64" if it counted
    {
        const auto before = rig.clock.lastStep;
        rig.run (64, &head);
        steps += rig.clock.lastStep != before ? 1 : 0;
    }
    EXPECT_EQ (steps, 1); // one draw at the start, none after
    EXPECT_EQ (rig.clock.lastStep, 0);
}

TEST (Vary, StoppedHostKeepsTheCountedClockRunning)
{
    ClockRig rig;
    rig.vary (10, 2, 0.5f);
    FakePlayHead head;
    head.set (60.0, false, 17.0); // a position that is ignored while stopped

    const auto starts = rig.stepStarts (3, 32, &head);
    // "1/4" at 60 bpm is one second, or 48000 samples, which 32-sample blocks divide exactly, so
    // the starts land on the boundaries.
    EXPECT_EQ (starts, (std::vector<double> { 0.0, 48000.0, 96000.0 }));
}

TEST (Vary, GlideTakes30Milliseconds)
{
    ClockRig rig;
    const int slot = 3;
    rig.p.vary().setRange (slot, 0.5f);

    rig.run (32);
    const auto target = rig.clock.target[slot];
    ASSERT_NE (target, 0.0f);
    // The glide lasts 30 ms, 1440 samples at 48 kHz. After one 32-sample block, the offset has
    // gone 32/1440 of the way to the target, and the state publishes that same value.
    EXPECT_NEAR (rig.offsets[slot].load(), target * (32.0f / 1440.0f), 1e-6f);
    EXPECT_EQ (rig.p.vary().getPublishedOffset (slot), rig.offsets[slot].load());

    // 44 blocks are 1408 samples, still short of 1440; the 45th completes the glide and the offset
    // equals the target.
    for (int i = 1; i < 44; ++i)
        rig.run (32);
    EXPECT_LT (rig.clock.glide, 1.0f);
    rig.run (32); // 45 x 32 = 1440 samples
    EXPECT_EQ (rig.clock.glide, 1.0f);
    EXPECT_EQ (rig.offsets[slot].load(), target);

    // Slots without a range stay at 0.
    EXPECT_EQ (rig.offsets[2].load(), 0.0f);
}

TEST (Vary, RemovingTheLastRangeSnapsOffsetsToZero)
{
    ClockRig rig;
    rig.p.vary().setRange (3, 0.5f);
    // 60 blocks, 1920 samples, take the glide past its end.
    for (int i = 0; i < 60; ++i)
        rig.run (32);
    ASSERT_NE (rig.offsets[3].load(), 0.0f);
    const auto counted = rig.clock.samples;
    const auto published = rig.p.vary().getPublishedOffset (3);

    // Removing the only range leaves no active slot. The next block zeroes offset and target at
    // once without a glide and counts no samples. The published offset keeps its last value.
    rig.p.vary().setRange (3, 0.0f);
    rig.run (32);
    EXPECT_EQ (rig.offsets[3].load(), 0.0f);
    EXPECT_EQ (rig.clock.target[3], 0.0f);
    EXPECT_EQ (rig.clock.samples, counted); // the clock stands still while nothing varies
    EXPECT_EQ (rig.p.vary().getPublishedOffset (3), published);
}

TEST (Vary, DeterministicDraws)
{
    // drawVaryOffset advances the state it is given and returns an offset, so the same seed always
    // gives the same sequence.
    juce::uint32 state = 1;
    EXPECT_FLOAT_EQ (vantor::drawVaryOffset (state), -0.9998741149902344f);
    EXPECT_EQ (state, 0x42021u);
    EXPECT_FLOAT_EQ (vantor::drawVaryOffset (state), -0.9685051441192627f);
    EXPECT_FLOAT_EQ (vantor::drawVaryOffset (state), 0.23280811309814453f);
    EXPECT_EQ (state, 0x9dcca8c5u);

    EXPECT_EQ (vantor::varySeed (0x5bd1e995u), 0x9e3779b9u); // never the stuck state 0
    EXPECT_EQ (vantor::varySeed (0), 0x5bd1e995u);

    // The generator advances only for slots with a range, in slot order.
    ClockRig rig (48000.0, 1);
    // The rig's seed 1 starts where state did above. Slot 2, the first with a range, takes the
    // first draw and slot 6 the second, while slot 3 has no range and takes no draw.
    rig.p.vary().setRange (2, 0.1f);
    rig.p.vary().setRange (6, 0.4f);
    rig.run (32);
    EXPECT_FLOAT_EQ (rig.clock.target[2], -0.9998741149902344f);
    EXPECT_FLOAT_EQ (rig.clock.target[6], -0.9685051441192627f);
    EXPECT_EQ (rig.clock.target[3], 0.0f);

    for (int i = 0; i < 16; ++i)
    {
        // Sixteen spread-out states check that each draw is at least -1 and below 1.
        juce::uint32 s = (juce::uint32) i * 2654435761u + 1u;
        const auto v = vantor::drawVaryOffset (s);
        EXPECT_GE (v, -1.0f);
        EXPECT_LT (v, 1.0f);
    }
}

TEST (Vary, SeededProcessorsMoveAlike)
{
    ProbeProcessor a, b;
    for (auto* p : { &a, &b })
    {
        // Same seed, rate "1/64" and ranges on both processors, so after every block their varied
        // values must match exactly.
        p->seedVary (1234);
        p->vary().rateIndex = 0;
        p->vary().setRange (p->vary().indexOf ("rise"), 0.5f);
        p->vary().setRange (p->vary().indexOf ("width"), 0.25f);
    }

    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    buffer.clear();
    for (int block = 0; block < 400; ++block)
    {
        a.processBlock (buffer, midi);
        b.processBlock (buffer, midi);
        ASSERT_EQ (a.valuePointer ("rise")->load(), b.valuePointer ("rise")->load()) << block;
        ASSERT_EQ (a.valuePointer ("width")->load(), b.valuePointer ("width")->load()) << block;
    }
    // valuePointer gives the value after vary, which by now differs from the parameter's own raw
    // value.
    EXPECT_NE (a.valuePointer ("rise")->load(), a.parameters().getRawParameterValue ("rise")->load());
}

TEST (Vary, TreeRoundTrip)
{
    sablewake::SablewakeProcessor p;
    p.vary().setRange (p.vary().indexOf ("rise"), 0.25f);
    p.vary().setRange (p.vary().indexOf ("width"), 0.5f);
    p.vary().rateIndex = 7;

    juce::ValueTree parent ("PARAMS");
    parent.appendChild (juce::ValueTree ("VARY"), nullptr); // an old child is replaced
    parent.appendChild (juce::ValueTree ("EXTRA"), nullptr);
    // writeTo drops the existing VARY child and appends a new one after EXTRA, so there are still
    // two children and VARY is at index 1.
    p.vary().writeTo (parent);

    ASSERT_EQ (parent.getNumChildren(), 2);
    const auto vary = parent.getChild (1);
    ASSERT_EQ (vary.getType().toString(), "VARY");
    // Only slots with a range are written, in slot order, followed by the rate as cv_rate.
    ASSERT_EQ (vary.getNumProperties(), 3);
    EXPECT_EQ (vary.getPropertyName (0).toString(), "rise");
    EXPECT_EQ (vary.getPropertyName (1).toString(), "width");
    EXPECT_EQ (vary.getPropertyName (2).toString(), "cv_rate");
    EXPECT_EQ ((double) vary["rise"], 0.25);
    EXPECT_EQ ((int) vary["cv_rate"], 7);

    sablewake::SablewakeProcessor restored;
    // readFrom restores the ranges and the rate and recounts the active slots, giving 2.
    restored.vary().readFrom (vary);
    EXPECT_EQ (restored.vary().getRange (restored.vary().indexOf ("rise")), 0.25f);
    EXPECT_EQ (restored.vary().getRange (restored.vary().indexOf ("width")), 0.5f);
    EXPECT_EQ (restored.vary().rateIndex.load(), 7);
    EXPECT_EQ (restored.vary().activeCount.load(), 2);

    // Without ranges and at the default rate the child is empty.
    sablewake::SablewakeProcessor plain;
    juce::ValueTree other ("PARAMS");
    // At the default rate with no ranges, writeTo still adds a VARY child, but one without
    // properties.
    plain.vary().writeTo (other);
    ASSERT_TRUE (other.getChildWithName ("VARY").isValid());
    EXPECT_EQ (other.getChildWithName ("VARY").getNumProperties(), 0);
}

TEST (Vary, TreeReadingClamps)
{
    struct Case { const char* xml; float rise; int rate; };
    // The rate clamps to 0..16, text that is not a number reads as 0 and a missing rate means the
    // default 13. Ranges clamp to 0..0.5, and names without a slot, such as "mode", are ignored.
    const Case cases[] = {
        { "<VARY cv_rate=\"-3\"/>", 0.0f, 0 },
        { "<VARY cv_rate=\"40\"/>", 0.0f, 16 },
        { "<VARY cv_rate=\"1e30\"/>", 0.0f, 16 },
        { "<VARY cv_rate=\"nonsense\"/>", 0.0f, 0 },
        { "<VARY rise=\"0.9\"/>", 0.5f, 13 },
        { "<VARY rise=\"-0.2\"/>", 0.0f, 13 },
        { "<VARY rise=\"0.125\" cv_rate=\"2\"/>", 0.125f, 2 },
        { "<VARY mode=\"0.3\" rise=\"0\"/>", 0.0f, 13 },
    };

    for (const auto& c : cases)
    {
        sablewake::SablewakeProcessor p;
        // readFrom clears every range first, so only ranges named in the tree survive.
        p.vary().setRange (p.vary().indexOf ("width"), 0.3f); // cleared by any read
        auto xml = juce::parseXML (c.xml);
        ASSERT_NE (xml, nullptr);
        p.vary().readFrom (juce::ValueTree::fromXml (*xml));

        EXPECT_EQ (p.vary().getRange (p.vary().indexOf ("rise")), c.rise) << c.xml;
        EXPECT_EQ (p.vary().getRange (p.vary().indexOf ("width")), 0.0f) << c.xml;
        EXPECT_EQ (p.vary().rateIndex.load(), c.rate) << c.xml;
        EXPECT_EQ (p.vary().activeCount.load(), c.rise > 0.0f ? 1 : 0) << c.xml;
    }

    sablewake::SablewakeProcessor p;
    p.vary().setRange (0, 0.4f);
    p.vary().rateIndex = 3;
    // An invalid tree resets all ranges and the rate to their defaults.
    p.vary().readFrom (juce::ValueTree());
    EXPECT_EQ (p.vary().getRange (0), 0.0f);
    EXPECT_EQ (p.vary().rateIndex.load(), 13);
    EXPECT_EQ (p.vary().activeCount.load(), 0);
}
