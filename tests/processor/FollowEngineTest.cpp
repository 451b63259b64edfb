/*
 * Exercises FollowEngine through its process call, which rewrites a stereo block in place from its
 * input, a Params set and an optional texture sample. The checks cover the output, the published
 * atomics playPosition and followGain, the meter queue, and private state read through
 * FollowEngineTestPeer. Helpers at the top build stereo sine textures, run constant input in
 * fixed-size blocks, and collect peaks or per-sample play positions. Most tests build a fresh
 * engine and call prepare before processing. Those that skip prepare rely on the defaults
 * RateSetUp checks for an engine that was never prepared.
 */
#include "FollowEngineTestPeer.h"
#include "sablewake/FollowEngine.h"
#include "sablewake/EngineParameters.h"
#include "AllocationCounter.h"
#include <gtest/gtest.h>
#include <cmath>
#include <thread>

namespace
{
using sablewake::FollowEngine;
using sablewake::FollowEngineTestPeer;
using vantor::SampleData;
using Params = FollowEngine::Params;

// Builds a two-channel sample whose frame j holds fill(j) on both channels, then builds its
// overview. Left and right are identical unless a caller overwrites a channel afterwards, as
// FilterResponse does.
std::shared_ptr<SampleData> makeSample (int frames, double rate, const std::function<float (int)>& fill)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (2, frames);
    s->sampleRate = rate;
    for (int j = 0; j < frames; ++j)
        for (int ch = 0; ch < 2; ++ch)
            s->buffer.setSample (ch, j, fill (j));
    s->buildOverview();
    return s;
}

// Unit-amplitude sine. With the defaults, 1000 Hz at 48 kHz gives 48 frames per cycle, so frame 12
// is a crest.
std::shared_ptr<SampleData> sine (int frames, double hz = 1000.0, double rate = 48000.0)
{
    // The phase is computed from the frame index, so every frame is independent: for j = 12 the
    // argument is 2π·1000·12/48000 = π/2 and the value is 1.
    return makeSample (frames, rate, [=] (int j) { return (float) std::sin (juce::MathConstants<double>::twoPi * hz * j / rate); });
}

// Texture alone at full level, filters as open as they go.
Params textureOnly()
{
    Params p;
    // With the envelope off, the FollowGainByModeAndEnvelope cases show a follow gain of 1
    // whatever the input, so the texture is never shaped by it.
    p.envelope = false;
    // DryPathWithoutSample shows that mute scales the dry input by 0. Whatever reaches the output
    // is therefore texture.
    p.mute = true;
    p.texture = 0.0f;
    p.hp = 10.0f;
    p.lp = 30000.0f;
    return p;
}

// Two equal-length channel buffers, filled with one value, that serve as both the input and the
// in-place output of process.
struct Stereo
{
    std::vector<float> left, right;
    explicit Stereo (int n, float value = 0.0f) : left ((size_t) n, value), right ((size_t) n, value) {}
};

// Runs n samples of constant input in blocks of the given size; returns the output.
Stereo run (FollowEngine& e, const Params& p, const SampleData* s, int n, int block = 64, float input = 0.0f)
{
    Stereo io (n, input);
    // done advances by block, so block must be positive or the loop never ends. The last block
    // takes what is left: for n = 1000 and block = 64, fifteen blocks of 64 are followed by one of
    // 40.
    for (int done = 0; done < n; done += block)
    {
        const int m = std::min (block, n - done);
        e.process (io.left.data() + done, io.right.data() + done, m, p, s);
    }
    return io;
}

// Largest absolute value over [from, to). An empty range gives 0, and both bounds must lie inside
// x.
float peak (const std::vector<float>& x, int from, int to)
{
    float m = 0.0f;
    for (int i = from; i < to; ++i)
        m = std::max (m, std::abs (x[(size_t) i]));
    return m;
}

// Position in frames after each one-sample block.
std::vector<double> positions (FollowEngine& e, const Params& p, const SampleData& s, int n)
{
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
    {
        float l = 0.0f, r = 0.0f;
        e.process (&l, &r, 1, p, &s);
        // playPosition is read as a fraction of the texture and scaled to frames. When nothing
        // plays it is -1, which would show up here as a negative frame count.
        out.push_back ((double) e.playPosition.load() * s.getNumFrames());
    }
    return out;
}
} // namespace

TEST (FollowEngine, ParamsFromLayoutValues)
{
    // Layout order: start %, end %, rise, fall, sens, envelope, hp, lp, texture dB, mute, output
    // dB, duck, parallel, width %.
    const std::array<float, 14> v { 25, 75, 5, 300, 6, 0, 200, 8000, -6, 1, -3, 1, 0, 150 };
    const auto p = sablewake::engineParams (v);
    // FLOAT_EQ allows rounding for values divided from percentages (25 → 0.25, 150 → 1.5).
    // EXPECT_EQ below demands that the other values arrive unchanged, and that 0 and 1 become
    // false and true.
    EXPECT_FLOAT_EQ (p.start, 0.25f);
    EXPECT_FLOAT_EQ (p.end, 0.75f);
    EXPECT_EQ (p.rise, 5.0f);
    EXPECT_EQ (p.fall, 300.0f);
    EXPECT_EQ (p.sens, 6.0f);
    EXPECT_FALSE (p.envelope);
    EXPECT_EQ (p.hp, 200.0f);
    EXPECT_EQ (p.lp, 8000.0f);
    EXPECT_EQ (p.texture, -6.0f);
    EXPECT_TRUE (p.mute);
    EXPECT_EQ (p.output, -3.0f);
    EXPECT_TRUE (p.duck);
    EXPECT_FALSE (p.parallel);
    EXPECT_FLOAT_EQ (p.width, 1.5f);
}

TEST (FollowEngine, DryPathWithoutSample)
{
    struct Case
    {
        bool mute;
        float outputDb;
        float expectedGain;
    };
    // Expected gains are 10^(dB/20): +6 dB gives 1.9952623 and -24 dB gives 0.0630957. Mute gives
    // 0 regardless of output level.
    const Case cases[] = { { false, 0.0f, 1.0f }, { false, 6.0f, 1.9952623f }, { false, -24.0f, 0.0630957f }, { true, 0.0f, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mute " << c.mute << ", output " << c.outputDb);
        FollowEngine e;
        e.prepare (48000.0);
        Params p;
        p.mute = c.mute;
        p.output = c.outputDb;
        Stereo io (256);
        for (int i = 0; i < 256; ++i)
        {
            io.left[(size_t) i] = 0.5f * std::sin (0.1f * i);
            io.right[(size_t) i] = -0.25f;
        }
        const auto in = io;
        e.process (io.left.data(), io.right.data(), 256, p, nullptr);
        // The assertion covers sample 0 as well. The first block after prepare must therefore
        // already apply the target output gain rather than glide toward it.
        for (int i = 0; i < 256; ++i)
        {
            ASSERT_NEAR (io.left[(size_t) i], in.left[(size_t) i] * c.expectedGain, 1e-6f);
            ASSERT_NEAR (io.right[(size_t) i], in.right[(size_t) i] * c.expectedGain, 1e-6f);
        }
        // Without a texture the engine publishes -1 as its play position.
        EXPECT_EQ (e.playPosition.load(), -1.0f);
    }
}

TEST (FollowEngine, FollowGainByModeAndEnvelope)
{
    struct Case
    {
        bool envelope, duck;
        float input;
        float expectedFollowGain;
    };
    // With sens 0 the follow gain tracks the input level directly. Follow gives K = level, and
    // Duck gives 1 - level: an input of 0.25 gives 0.75.
    const Case cases[] = {
        { false, false, 0.0f, 1.0f },  { false, true, 0.0f, 1.0f }, { false, true, 1.0f, 1.0f }, // envelope off: K = 1
        { true, true, 0.0f, 1.0f },                                                           // Duck on silence
        { true, true, 1.0f, 0.0f },                                                           // Duck under full scale
        { true, false, 0.0f, 0.0f },   { true, false, 0.25f, 0.25f }, { true, true, 0.25f, 0.75f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "envelope " << c.envelope << ", duck " << c.duck << ", input " << c.input);
        FollowEngine e;
        e.prepare (48000.0);
        Params p;
        p.envelope = c.envelope;
        p.duck = c.duck;
        p.sens = 0.0f;
        // One second at the prepared rate, in blocks of 480, lets the envelope settle to within
        // 1e-3 of its target.
        run (e, p, nullptr, 48000, 480, c.input);
        EXPECT_NEAR (e.followGain.load(), c.expectedFollowGain, 1e-3f);
    }
}

TEST (FollowEngine, MutedInputStillDrivesTheTexture)
{
    const auto tex = sine (48000);
    Params p = textureOnly();
    p.envelope = true; // Follow, input muted
    FollowEngine loud, quiet;
    loud.prepare (48000.0);
    quiet.prepare (48000.0);
    // The envelope is driven by the input even though mute removes that input from the output.
    // With silent input the follow gain falls to 0 and the texture vanishes entirely.
    const auto withInput = run (loud, p, tex.get(), 24000, 128, 0.5f);
    const auto silent = run (quiet, p, tex.get(), 24000, 128, 0.0f);

    EXPECT_GT (loud.followGain.load(), 0.9f);
    // The output is the texture alone (no 0.5 offset of the dry input).
    EXPECT_NEAR (peak (withInput.left, 12000, 24000), 0.95f, 0.1f);
    // Exact zero: a silent input leaves nothing of the texture, not even a fade remnant.
    EXPECT_EQ (peak (silent.left, 0, 24000), 0.0f);
}

TEST (FollowEngine, TextureLevelFloor)
{
    const auto tex = sine (48000);
    const auto level = [&] (float db) {
        FollowEngine e;
        e.prepare (48000.0);
        Params p = textureOnly();
        p.texture = db;
        const auto out = run (e, p, tex.get(), 9600);
        // The second half of the run skips the 30 ms fade-in (1440 samples) that precedes full
        // level.
        return peak (out.left, 4800, 9600);
    };
    const float full = level (0.0f);
    ASSERT_GT (full, 0.9f);
    // At -60 dB and below, the texture is switched off completely rather than merely attenuated.
    EXPECT_EQ (level (-60.0f), 0.0f);
    EXPECT_EQ (level (-80.0f), 0.0f);
    // Just above the floor the level follows the usual law: 10^(-59/20) ≈ 0.001122 of full scale.
    EXPECT_NEAR (level (-59.0f) / full, 0.00112f, 0.00001f);
}

TEST (FollowEngine, RegionRules)
{
    struct Case
    {
        int frames;
        double rate;
        float start, end;
        // Bounds are in frames, half open at hi. The assertions below also require the position to
        // come within 1.5 frames of both ends, so the loop really reaches them.
        double lo, hi; // where the play position must stay
    };
    // Minimum region is 480 frames (10 ms at 48 kHz). Start = end = 0.5 plays 24000 to 24480. At
    // the very end the region is moved back to 47520 to 48000. A 40-frame texture is shorter than
    // that, so all of it plays.
    const Case cases[] = {
        { 48000, 48000.0, 0.5f, 0.5f, 24000, 24480 },   // start = end: the minimum length there
        { 48000, 48000.0, 1.0f, 1.0f, 47520, 48000 },   // ... moved back from the end
        { 48000, 48000.0, 0.75f, 0.25f, 12000, 36000 }, // start > end: swapped
        { 40, 48000.0, 0.5f, 0.5f, 0, 40 },             // short texture: the whole of it
        { 10000, 48000.0, 0.1f, 0.2f, 1000, 2000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.frames << " frames, " << c.start << " .. " << c.end);
        const auto tex = sine (c.frames, 1000.0, c.rate);
        FollowEngine e;
        e.prepare (48000.0);
        Params p = textureOnly();
        p.start = c.start;
        p.end = c.end;
        // Three region lengths plus 10 steps, at one frame per sample because texture and host
        // rates match. For the 1000-frame case that is 3010 steps, enough to wrap at least twice.
        const auto pos = positions (e, p, *tex, 3 * (int) (c.hi - c.lo) + 10);
        const auto [mn, mx] = std::minmax_element (pos.begin(), pos.end());
        EXPECT_GE (*mn, c.lo);
        EXPECT_LT (*mn, c.lo + 1.5);
        EXPECT_LT (*mx, c.hi);
        EXPECT_GT (*mx, c.hi - 1.5);
    }

    // Swapped start and end sound the same.
    const auto tex = sine (48000, 333.0);
    Params a = textureOnly(), b = textureOnly();
    a.start = 0.2f; a.end = 0.6f;
    b.start = 0.6f; b.end = 0.2f;
    FollowEngine ea, eb;
    // Neither engine is prepared, so both run at the 48000 default that RateSetUp checks. The
    // outputs must match bit for bit.
    EXPECT_EQ (run (ea, a, tex.get(), 30000).left, run (eb, b, tex.get(), 30000).left);
}

TEST (FollowEngine, TooShortSampleIsSilence)
{
    const auto seven = sine (7);
    FollowEngine e;
    const FollowEngineTestPeer peer (e);
    // A seven-frame texture yields silence, no play position, and no current sample. The 40-frame
    // case in RegionRules still plays.
    const auto out = run (e, textureOnly(), seven.get(), 1000);
    EXPECT_EQ (peak (out.left, 0, 1000), 0.0f);
    EXPECT_EQ (e.playPosition.load(), -1.0f);
    EXPECT_EQ (peer.currentSample(), nullptr);
}

TEST (FollowEngine, TexturePlaysAtItsOwnRate)
{
    struct Case
    {
        double textureRate, hostRate, perSample;
    };
    // perSample is texture rate over host rate: 44100/48000 = 0.91875, so after 1000 host samples
    // the position is 918.75 frames. A texture rate of 0 plays one frame per host sample.
    const Case cases[] = { { 44100.0, 48000.0, 0.91875 }, { 48000.0, 48000.0, 1.0 }, { 96000.0, 48000.0, 2.0 }, { 0.0, 44100.0, 1.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.textureRate << " at " << c.hostRate);
        // sine needs a positive rate for its phase, so 44100 is used to build the texture. The
        // sample's rate is then overwritten with the case's value.
        const auto tex = sine (441000, 1000.0, c.textureRate > 0 ? c.textureRate : 44100.0);
        tex->sampleRate = c.textureRate;
        FollowEngine e;
        e.prepare (c.hostRate);
        run (e, textureOnly(), tex.get(), 1000, 100);
        // 441000 frames is far more than the at most 2000 frames these runs move, so the position
        // never wraps. The tolerance is 0.02 frames.
        EXPECT_NEAR ((double) e.playPosition.load() * 441000, 1000 * c.perSample, 0.02);
    }
}

TEST (FollowEngine, SeamCrossfadeIsEqualPower)
{
    // A region of 9600 frames has a seam of 1920 (40 ms). One half of the texture is
    // silent, so the output's level shows one side of the crossfade alone.
    constexpr int n = 9600, seam = 1920;
    for (bool silentTail : { true, false })
    {
        SCOPED_TRACE (silentTail ? "tail silent: fade in of the head" : "head silent: fade out of the tail");
        const auto tex = makeSample (n, 48000.0, [&] (int j) {
            const bool inTail = j >= n - seam;
            const bool inHead = j < seam;
            if ((silentTail && inTail) || (! silentTail && inHead))
                return 0.0f;
            return (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * j / 48000.0);
        });
        FollowEngine e;
        e.prepare (48000.0);
        const auto out = run (e, textureOnly(), tex.get(), n);
        // Steady level is taken from the 10 ms before the midpoint, well clear of both seam
        // regions.
        const float steady = peak (out.left, n / 2 - 480, n / 2);
        ASSERT_GT (steady, 0.9f);
        for (double fraction : { 0.25, 0.5, 0.75 })
        {
            // The seam occupies the last 1920 frames of the region. Fraction 0.5 lands at 9600 -
            // 1920 + 960 = 8640. The ±24-frame window spans one 1000 Hz cycle, so it always holds
            // a crest.
            const int at = n - seam + (int) (fraction * seam);
            const double u = fraction * juce::MathConstants<double>::halfPi;
            // Equal power: the incoming head rises as sin(u) and the outgoing tail falls as
            // cos(u). At the midpoint both are 0.7071.
            const double expected = silentTail ? std::sin (u) : std::cos (u);
            EXPECT_NEAR (peak (out.left, at - 24, at + 24) / steady, expected, 0.03) << fraction;
        }
    }
}

TEST (FollowEngine, SampleChangeCrossfade)
{
    const auto a = sine (48000), b = sine (48000, 1500.0), c = sine (48000, 700.0);
    constexpr int fade = 1440; // 30 ms

    // Fading out to silence and in from silence follow the equal-power law.
    for (bool fadeOut : { true, false })
    {
        SCOPED_TRACE (fadeOut ? "to silence" : "from silence");
        FollowEngine e;
        e.prepare (48000.0);
        if (fadeOut)
            run (e, textureOnly(), a.get(), 4800);
        // The first run settles playback of a. Passing nullptr afterwards fades it out. On a fresh
        // engine, passing a fades it in from silence.
        const auto out = run (e, textureOnly(), fadeOut ? nullptr : a.get(), 4800);
        // A fade-out starts from full level, so its reference is the texture's unit amplitude. A
        // fade-in is measured against its own settled second half.
        const float steady = fadeOut ? 1.0f : peak (out.left, 2400, 4800);
        for (double fraction : { 0.25, 0.5, 0.75 })
        {
            const int at = (int) (fraction * fade);
            const double u = fraction * juce::MathConstants<double>::halfPi;
            EXPECT_NEAR (peak (out.left, at - 24, at + 24) / steady, fadeOut ? std::cos (u) : std::sin (u), 0.04) << fraction;
        }
        // After the fade plus 200 samples, the fade-out must be silent. The fade-in only has to
        // stay bounded.
        EXPECT_LT (peak (out.left, fade + 200, 4800), fadeOut ? 1e-3f : 2.0f);
    }

    // A second switch within 30 ms restarts the crossfade from the newest pair.
    FollowEngine e;
    const FollowEngineTestPeer peer (e);
    e.prepare (48000.0);
    run (e, textureOnly(), a.get(), 4800);
    // 480 samples into the 1440-sample fade from a to b, a is still the outgoing sample.
    run (e, textureOnly(), b.get(), 480);
    EXPECT_EQ (peer.previousSample(), a.get());
    // Switching to c mid-fade drops a and makes b the outgoing sample, so the fade restarts from
    // the pair (b, c).
    run (e, textureOnly(), c.get(), 1);
    EXPECT_EQ (peer.currentSample(), c.get());
    EXPECT_EQ (peer.previousSample(), b.get());
    // 1 + 1430 = 1431 samples since the switch to c, just short of 1440, so b is still being read.
    run (e, textureOnly(), c.get(), fade - 10, 16);
    EXPECT_EQ (peer.previousSample(), b.get());
    // 1451 samples since the switch, past 1440, so the fade has finished and the outgoing sample
    // is released.
    run (e, textureOnly(), c.get(), 20, 16);
    EXPECT_EQ (peer.previousSample(), nullptr);
}

TEST (FollowEngine, PrepareOpensTheFiltersResetKeepsThem)
{
    const auto tex = sine (48000);
    FollowEngine e;
    const FollowEngineTestPeer peer (e);
    e.prepare (48000.0);
    // prepare sets the filters to 20 Hz and 20 kHz regardless of any earlier settings.
    EXPECT_EQ (peer.highPassHz(), 20.0f);
    EXPECT_EQ (peer.lowPassHz(), 20000.0f);

    Params p = textureOnly();
    p.hp = 1000.0f;
    p.lp = 2000.0f;
    run (e, p, tex.get(), 32);
    EXPECT_GT (peer.highPassHz(), 20.0f);
    // After only 32 samples toward a 1000 Hz target, the high-pass sits between 20 and 100 Hz:
    // cutoffs glide rather than jump.
    EXPECT_LT (peer.highPassHz(), 100.0f); // gliding, not jumping
    run (e, p, tex.get(), 48000);
    EXPECT_NEAR (peer.highPassHz(), 1000.0f, 1.0f);
    EXPECT_NEAR (peer.lowPassHz(), 2000.0f, 1.0f);

    // reset keeps the filter cutoffs but forgets the current sample.
    e.reset();
    EXPECT_NEAR (peer.highPassHz(), 1000.0f, 1.0f);
    EXPECT_EQ (peer.currentSample(), nullptr);
    // The first block after a reset fades the slot's sample in again.
    const auto out = run (e, textureOnly(), tex.get(), 1440);
    // By sample 48 the fade is 48/1440 of the way in, so sin(0.052) ≈ 0.05 of full level, under
    // 0.1.
    EXPECT_LT (peak (out.left, 0, 48), 0.1f);
    // After a reset the fade starts from silence, not from the sample that played before it.
    EXPECT_EQ (peer.previousSample(), nullptr);

    e.prepare (44100.0);
    EXPECT_EQ (peer.highPassHz(), 20.0f);
    EXPECT_EQ (peer.lowPassHz(), 20000.0f);
}

TEST (FollowEngine, RateSetUp)
{
    struct Case
    {
        bool prepared;
        double rate;
        float rate32, coefficient;
        int decimation;
    };
    // Prepared rates glide the output gain with a coefficient of 1 - exp(-1/(rate·0.02)): 48000
    // gives 960, 44100 gives 882, 100 gives 2. Decimation is rate/200 rounded down but at least 1:
    // 220.5 becomes 220, and 0.5 becomes 1. A zero or negative rate falls back to 48000. An engine
    // that was never prepared uses exactly 0.001, not the value computed for 48000.
    const Case cases[] = {
        { false, 0.0, 48000.0f, 0.001f, 240 },                     // never prepared
        { true, 48000.0, 48000.0f, 1.0f - std::exp (-1.0f / 960.0f), 240 },
        { true, 44100.0, 44100.0f, 1.0f - std::exp (-1.0f / 882.0f), 220 },
        { true, 0.0, 48000.0f, 1.0f - std::exp (-1.0f / 960.0f), 240 }, // no rate from the host
        { true, -1.0, 48000.0f, 1.0f - std::exp (-1.0f / 960.0f), 240 },
        { true, 100.0, 100.0f, 1.0f - std::exp (-1.0f / 2.0f), 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.prepared ? "prepared at " : "unprepared ") << c.rate);
        FollowEngine e;
        const FollowEngineTestPeer peer (e);
        if (c.prepared)
            e.prepare (c.rate);
        EXPECT_EQ (peer.sampleRate(), c.rate32);
        EXPECT_EQ (peer.meterDecimation(), c.decimation);

        // The output gain glides by the coefficient per sample: 0 dB, then -20 dB.
        Params p;
        Stereo io (2, 1.0f);
        e.process (io.left.data(), io.right.data(), 1, p, nullptr);
        p.output = -20.0f;
        e.process (io.left.data() + 1, io.right.data() + 1, 1, p, nullptr);
        EXPECT_FLOAT_EQ (io.left[0], 1.0f);
        // The second sample moves from gain 1 toward 0.1 (-20 dB) by one coefficient step. At 48
        // kHz that is 1 - 0.9·0.0010411 ≈ 0.999063.
        EXPECT_NEAR (io.left[1], 1.0f + (0.1f - 1.0f) * c.coefficient, 1e-6f);
        EXPECT_TRUE (std::isfinite (io.right[1]));
    }
}

TEST (FollowEngine, MeterPoints)
{
    // 200 points a second at any rate.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        FollowEngine e;
        e.prepare (rate);
        Params p;
        p.sens = 0.0f;
        // One second at each rate gives 200 points: 44100/220 = 200.45 rounds down to 200 full
        // periods, and 96000/480 is exactly 200.
        run (e, p, nullptr, (int) rate, 512, 0.5f);
        std::vector<FollowEngine::MeterPoint> points (300);
        EXPECT_EQ (e.meterQueue.read (points.data(), 300), 200);
        EXPECT_NEAR (points[199].level, 0.5f, 1e-6f);
        // With sens 0 and a steady 0.5 input, the gain in the last point has settled to 0.5.
        EXPECT_NEAR (points[199].gain, 0.5f, 1e-3f);
    }

    // A full queue drops new points; once read, it takes new ones again.
    FollowEngine e;
    Params p;
    // The engine is not prepared, so decimation is 240. 2100·240 samples produce 2100 points, more
    // than the queue accepts.
    run (e, p, nullptr, 2100 * 240, 4096, 0.0f);
    // The queue holds 2047 points, and those are the oldest. The points beyond them were dropped,
    // not written over earlier ones.
    EXPECT_EQ (e.meterQueue.numReady(), 2047);
    std::vector<FollowEngine::MeterPoint> points (4096);
    EXPECT_EQ (e.meterQueue.read (points.data(), 4096), 2047);
    EXPECT_EQ (points[0].level, 0.0f);
    // Exactly one decimation period of input at 1.0 adds one point once the queue has room again.
    run (e, p, nullptr, 240, 100, 1.0f);
    ASSERT_EQ (e.meterQueue.read (points.data(), 4096), 1);
    EXPECT_EQ (points[0].level, 1.0f);
}

TEST (FollowEngine, AnyBlockSizeGivesFiniteOutput)
{
    const auto tex = sine (4800, 440.0, 44100.0);
    // A fixed seed makes the random settings and input repeatable. The same engine runs every
    // block, so state carries across blocks of different sizes, including 0.
    juce::Random random (7);
    FollowEngine e;
    e.prepare (44100.0);
    for (int block : { 0, 1, 2, 3, 31, 32, 33, 64, 127, 512, 1000, 4096 })
    {
        SCOPED_TRACE (block);
        for (int repeat = 0; repeat < 4; ++repeat)
        {
            Params p;
            p.rise = random.nextFloat() * 2000.0f;
            p.fall = random.nextFloat() * 2000.0f;
            p.sens = random.nextFloat() * 36.0f;
            // hp and lp cover 20 Hz to 20 kHz independently, so lp may lie below hp.
            p.hp = 20.0f + random.nextFloat() * 19980.0f;
            p.lp = 20.0f + random.nextFloat() * 19980.0f;
            p.start = random.nextFloat();
            p.end = random.nextFloat();
            p.width = random.nextFloat() * 2.0f;
            p.texture = -60.0f + random.nextFloat() * 72.0f;
            p.output = -24.0f + random.nextFloat() * 36.0f;
            p.envelope = random.nextBool();
            p.duck = random.nextBool();
            p.parallel = random.nextBool();
            p.mute = random.nextBool();
            Stereo io (block);
            for (int i = 0; i < block; ++i)
                io.left[(size_t) i] = io.right[(size_t) i] = random.nextFloat() * 2.0f - 1.0f;
            // NaN and infinity are injected only when indices 1 and 2 exist.
            if (block > 2)
            {
                io.left[1] = std::numeric_limits<float>::quiet_NaN();
                io.right[2] = std::numeric_limits<float>::infinity();
            }
            // Even repeats pass the texture and odd repeats pass nothing, so the texture appears
            // and disappears between blocks.
            e.process (io.left.data(), io.right.data(), block, p, repeat % 2 == 0 ? tex.get() : nullptr);
            for (int i = 0; i < block; ++i)
                ASSERT_TRUE (std::isfinite (io.left[(size_t) i]) && std::isfinite (io.right[(size_t) i])) << i;
            EXPECT_TRUE (std::isfinite (e.followGain.load()));
        }
    }

    // Settings outside every range are clamped, NaN included.
    Params wild;
    // NaN reaches every setting read here, and the remaining values lie far outside any range
    // above. The output must still be finite.
    wild.rise = wild.fall = wild.sens = wild.hp = std::numeric_limits<float>::quiet_NaN();
    wild.lp = 1.0e9f;
    wild.width = -5.0f;
    wild.start = std::numeric_limits<float>::quiet_NaN();
    wild.output = 1.0e6f;
    const auto out = run (e, wild, tex.get(), 1000, 100, 0.5f);
    for (float v : out.left)
        ASSERT_TRUE (std::isfinite (v));
}

TEST (FollowEngine, ProcessDoesNotAllocate)
{
    const auto a = sine (48000), b = sine (48000, 300.0);
    vantor::SampleSlot slot;
    slot.set (a);
    FollowEngine e;
    e.prepare (48000.0);
    Stereo io (512, 0.3f);
    Params p;
    p.parallel = true;
    // Passing the slot, rather than a raw pointer, selects the slot overload of process. This
    // first call happens before counting starts.
    e.process (io.left.data(), io.right.data(), 512, p, slot); // warm-up

    // The scope counts allocations made while it lives. Every process call in the loop must make
    // none.
    drevane::test::AllocationScope scope;
    for (int i = 0; i < 200; ++i)
    {
        if (i == 50)
            slot.raw.store (b.get()); // a change, without the message-thread install
        // Blocks alternate between 512 and 7 samples. Between them, the pointer overload runs with
        // a or with nothing.
        e.process (io.left.data(), io.right.data(), i % 2 == 0 ? 512 : 7, p, slot);
        e.process (io.left.data(), io.right.data(), 64, p, i % 3 == 0 ? nullptr : a.get());
    }
    EXPECT_EQ (scope.count(), 0);
    slot.raw.store (a.get());
}

// A sample replaced while the host paused is still crossfaded from when processing resumes;
// the slot must not free it while the engine reads it, however small the blocks.
TEST (FollowEngine, SlotKeepsTheFadingSampleAliveAfterAPause)
{
    std::uint32_t now = 5000;
    // The slot reads time through this function, so the test moves its clock by hand through now.
    vantor::SampleSlot slot ([&] { return now; });
    FollowEngine e;
    const FollowEngineTestPeer peer (e);
    e.prepare (48000.0);
    const Params p = textureOnly();
    std::array<float, 16> l {}, r {};
    const auto blocks = [&] (int n) {
        for (int i = 0; i < n; ++i)
            e.process (l.data(), r.data(), 16, p, slot);
    };

    // A weak_ptr watches the first sample without owning it. After the move, only the slot and the
    // engine's use keep it alive.
    std::weak_ptr<SampleData> first;
    {
        auto a = sine (48000);
        first = a;
        slot.set (std::move (a));
    }
    blocks (10);

    // The host pauses; meanwhile the sound changes and time passes.
    auto second = sine (48000, 500.0);
    slot.set (second);
    now += 4000;

    // Processing resumes with small blocks: the crossfade from the first sample starts...
    blocks (2);
    // Two 16-sample blocks after resuming, the engine is crossfading from the first sample to the
    // second.
    ASSERT_EQ (peer.previousSample(), first.lock().get());

    // ... and the same sound is chosen again (the cache hands back the same sample), so
    // the crossfade carries on reading the first one.
    slot.set (second);
    // Installing the same sample again must not free the first sample, which is still fading out.
    EXPECT_FALSE (first.expired());
    // 100 blocks of 16 give 1600 samples, past the 1440-sample crossfade.
    blocks (100); // 1600 samples, past the 30 ms crossfade
    EXPECT_EQ (peer.previousSample(), nullptr);

    // A second swap while fading: the first sample is now dropped by the engine and may go.
    auto third = sine (48000, 700.0);
    slot.set (third);
    blocks (3);
    // Three blocks into the swap to third, second is the outgoing sample.
    ASSERT_EQ (peer.previousSample(), second.get());
    const std::weak_ptr<SampleData> secondWatch = second;
    second.reset();
    now += 4000;
    // With the clock past the age bound, this install frees the first sample, which no one reads
    // any more. It keeps the second, which the engine is still fading out even though the test
    // dropped its own reference.
    slot.set (sine (48000, 900.0)); // prunes: the first is free, the second is still read
    EXPECT_TRUE (first.expired());
    EXPECT_FALSE (secondWatch.expired());
    blocks (100);
    // Once the fades are over, the engine plays whatever the slot currently holds.
    EXPECT_EQ (peer.currentSample(), slot.current.get());
}

TEST (FollowEngine, FilterResponse)
{
    struct Case
    {
        bool parallel;
        float hp, lp, toneHz;
        float expected, tolerance;
    };
    // Each Butterworth stage passes 1/√2 at its cutoff: four stages give 0.25. Two high-pass
    // stages three octaves down give (1/8)²·(1/8)² = 1/4096 ≈ 0.00024. Two low-pass stages one
    // octave above their cutoff give (1/√17)² ≈ 0.0588. In parallel at a shared cutoff, each chain
    // passes 0.5, and the two add to 1.
    const Case cases[] = {
        { false, 1000.0f, 1000.0f, 1000.0f, 0.25f, 0.003f },   // four Butterworth stages at their cutoff
        { false, 100.0f, 10000.0f, 1000.0f, 1.0f, 0.02f },     // inside the band
        { false, 2000.0f, 20000.0f, 250.0f, 0.00024f, 0.0001f }, // two high-pass stages, three octaves down
        { true, 8000.0f, 500.0f, 1000.0f, 0.0588f, 0.002f },   // between the bands: low-pass tail only
        { true, 1000.0f, 1000.0f, 1000.0f, 1.0f, 0.005f },     // both chains at their cutoff add up in phase
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.parallel ? "parallel" : "series") << " hp " << c.hp << " lp " << c.lp
                                         << " tone " << c.toneHz);
        // Only the left channel carries the tone: the right must stay silent.
        const auto tex = makeSample (48000, 48000.0, [&] (int j) { return (float) std::sin (juce::MathConstants<double>::twoPi * c.toneHz * j / 48000.0); });
        // Clearing the right channel after building the sample makes any output on the right a
        // leak from the left.
        juce::FloatVectorOperations::clear (tex->buffer.getWritePointer (1), 48000);
        FollowEngine e;
        e.prepare (48000.0);
        Params p = textureOnly();
        p.parallel = c.parallel;
        p.hp = c.hp;
        p.lp = c.lp;
        // 70000 samples wrap past the 48000-frame texture. Measuring only after sample 50000 lets
        // the cutoffs glide away from the 20 Hz and 20 kHz that prepare sets.
        const auto out = run (e, p, tex.get(), 70000, 256);
        EXPECT_NEAR (peak (out.left, 50000, 70000), c.expected, c.tolerance);
        EXPECT_LT (peak (out.right, 50000, 70000), 1e-6f);
    }
}

// The message thread installs sample after sample while the audio thread plays small
// blocks; the installs' clock jumps past the age bound every time, so only the block count
// and the samples the engine publishes keep a sample alive (run under the sanitizers).
TEST (FollowEngine, SlotAndEngineOnTwoThreads)
{
    std::atomic<std::uint32_t> now { 0 };
    // The clock is atomic because only the main thread advances it, while set reads it on that
    // thread. Each jump of 4000 passes the age bound.
    vantor::SampleSlot slot ([&] { return now.load(); });
    FollowEngine e;
    e.prepare (48000.0);
    std::atomic<bool> done { false };
    std::atomic<int> audioBlocks { 0 };

    std::thread audio ([&] {
        std::array<float, 8> l {}, r {};
        const Params p = textureOnly();
        while (! done.load())
        {
            e.process (l.data(), r.data(), 8, p, slot);
            audioBlocks.fetch_add (1);
        }
    });

    for (int i = 0; i < 300; ++i)
    {
        now += 4000;
        // Lengths cycle through 480 to 576 frames and frequencies rise with i, so every install is
        // a distinct sample.
        slot.set (sine (480 + 16 * (i % 7), 500.0 + i));
        // Let the audio thread run a block or two between installs, whatever the scheduler.
        const int seen = audioBlocks.load();
        // Waits until the audio thread has finished at least two more blocks since the count was
        // taken.
        while (audioBlocks.load() < seen + 2)
            std::this_thread::yield();
    }
    // Stopping and joining the audio thread comes before reading retired, so that check does not
    // race with process.
    done = true;
    audio.join();
    // After 300 installs, at most three old samples remain waiting to be freed.
    EXPECT_LE (slot.retired.size(), 3u); // old samples do get freed
}

// The engine's filter chain, sample for sample, against the stage it documents.
TEST (FollowEngine, FiltersMatchTheDocumentedStage)
{
    // Series and parallel are checked with several block sizes, including 1 and 33. The exact
    // match must hold however the 4800 samples are split.
    for (auto [parallel, block] : { std::pair { false, 100 }, { false, 1 }, { false, 2 }, { false, 3 }, { true, 100 }, { true, 1 }, { true, 33 } })
    {
        SCOPED_TRACE (testing::Message() << (parallel ? "parallel" : "series") << ", blocks of " << block);
        juce::Random random (3);
        const auto tex = makeSample (48000, 48000.0, [&] (int) { return random.nextFloat() * 2.0f - 1.0f; });
        FollowEngine e;
        e.prepare (48000.0);
        Params p = textureOnly();
        p.hp = 20.0f; // where prepare leaves the filters, so their coefficients hold still
        p.lp = 20000.0f;
        p.parallel = parallel;
        const auto out = run (e, p, tex.get(), 4800, block);

        const float pi = juce::MathConstants<float>::pi;
        // f[0..3] are high-pass stages and f[4..7] low-pass stages. The left channel uses 0, 1, 4
        // and 5, and the right uses 2, 3, 6 and 7, so each stage keeps its own state for one
        // channel.
        FollowEngine::Filter hp, lp;
        hp.setCoefficients (std::tan (pi * 20.0f / 48000.0f), juce::MathConstants<float>::sqrt2);
        lp.setCoefficients (std::tan (pi * 20000.0f / 48000.0f), juce::MathConstants<float>::sqrt2);
        std::array<FollowEngine::Filter, 8> f { hp, hp, hp, hp, lp, lp, lp, lp };
        float fade = 0.0f;
        for (int i = 0; i < 4800; ++i)
        {
            // The texture fades in from silence over 30 ms.
            const float u = fade * juce::MathConstants<float>::halfPi;
            // The outgoing side of the crossfade is silence, because the engine starts with no
            // previous sample.
            const float tL = 0.0f * std::cos (u) + tex->buffer.getSample (0, i) * std::sin (u);
            const float tR = 0.0f * std::cos (u) + tex->buffer.getSample (1, i) * std::sin (u);
            // The fade advances by 1/1440 per sample after u is taken. Sample 0 is therefore
            // exactly zero, and the fade holds at 1 from sample 1440 on.
            fade = std::min (fade + 1.0f / (0.03f * 48000.0f), 1.0f);
            float fL, fR;
            if (parallel)
            {
                fL = f[5].lowPass (f[4].lowPass (tL)) + f[1].highPass (f[0].highPass (tL));
                fR = f[7].lowPass (f[6].lowPass (tR)) + f[3].highPass (f[2].highPass (tR));
            }
            else
            {
                fL = f[5].lowPass (f[4].lowPass (f[1].highPass (f[0].highPass (tL))));
                fR = f[7].lowPass (f[6].lowPass (f[3].highPass (f[2].highPass (tR))));
            }
            // With a side scale of 1, mid + side and mid - side rebuild fL and fR.
            const float mid = (fL + fR) * 0.5f, side = (fL - fR) * 0.5f * 1.0f;
            // ASSERT_EQ demands bit-exact equality, not closeness, and stops at the first
            // differing sample, whose index it reports.
            ASSERT_EQ (out.left[(size_t) i], ((mid + side) * 1.0f + 0.0f * 0.0f) * 1.0f) << i;
            ASSERT_EQ (out.right[(size_t) i], ((mid - side) * 1.0f + 0.0f * 0.0f) * 1.0f) << i;
        }
    }
}
