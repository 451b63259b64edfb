/*
 * Runs the sample-follow effect: a looped region of a loaded sample plays as a texture, runs
 * through two-stage high- and low-pass filters, is scaled by an envelope follower driven by the
 * input, and is mixed with the dry input. prepare sets the rate-dependent coefficients and resets
 * the state before process runs. process works in sub-blocks of at most 32 samples. Each sub-block
 * runs the follower, meter and sample reading per sample, then the filters, then width, smoothed
 * gains and the mix. When the sample changes, old and new are crossfaded with equal power over 30
 * ms.
 */
#include "sablewake/FollowEngine.h"
#include <cmath>
#include <cstdint>

namespace sablewake
{
namespace
{
// Filter cutoffs and the steady-gain check are updated once per this many samples; the scratch
// arrays in processSubBlock are sized by it.
constexpr int subBlockSize = 32;
constexpr float halfPi = 1.57079632679489662f;
// A sample with fewer frames than this is played as no sample.
constexpr int minimumFrames = 8;

#if (defined(__GNUC__) || defined(__clang__)) && ! defined(DREVANE_PORTABLE_LANES)
// Four filter lanes in one vector register.
using Lanes = float __attribute__ ((vector_size (16)));
using LaneBits = std::int32_t __attribute__ ((vector_size (16)));

// Lanes 0 and 1 set by `low`, lanes 2 and 3 by `high`.
forcedinline LaneBits laneMask (bool low, bool high) noexcept
{
    // All bits set (-1) marks a lane that select takes from its first argument.
    return LaneBits { low ? -1 : 0, low ? -1 : 0, high ? -1 : 0, high ? -1 : 0 };
}

// Lanes of `a` where the mask is set, else of `b`.
forcedinline Lanes select (LaneBits mask, Lanes a, Lanes b) noexcept
{
    // A bitwise blend through the integer view of the lanes picks each lane without a branch.
    return (Lanes) (((LaneBits) a & mask) | ((LaneBits) b & ~mask));
}
#else
// The same lanes for compilers without vector extensions.
struct Lanes
{
    float v[4] {};
    Lanes() = default;
    Lanes (float a, float b, float c, float d) : v { a, b, c, d } {}
    float& operator[] (int i) { return v[i]; }
    float operator[] (int i) const { return v[i]; }
    friend Lanes operator+ (Lanes a, Lanes b) { for (int i = 0; i < 4; ++i) a.v[i] += b.v[i]; return a; }
    friend Lanes operator- (Lanes a, Lanes b) { for (int i = 0; i < 4; ++i) a.v[i] -= b.v[i]; return a; }
    friend Lanes operator* (Lanes a, Lanes b) { for (int i = 0; i < 4; ++i) a.v[i] *= b.v[i]; return a; }
    friend Lanes operator* (float a, Lanes b) { for (int i = 0; i < 4; ++i) b.v[i] *= a; return b; }
};
using LaneBits = std::array<bool, 4>;

inline LaneBits laneMask (bool low, bool high) noexcept
{
    return LaneBits { low, low, high, high };
}

inline Lanes select (LaneBits mask, Lanes a, Lanes b) noexcept
{
    for (int i = 0; i < 4; ++i)
        if (! mask[(size_t) i])
            a[i] = b[i];
    return a;
}
#endif

// Four filter stages stepped side by side.
using LaneStage = StateVariableFilter<Lanes>;

inline float finiteOrZero (float x) noexcept
{
    // Infinities, NaN (whose comparison is false) and anything beyond about the float maximum
    // become 0.
    return std::abs (x) <= 3.0e38f ? x : 0.0f;
}

// Clamp that also maps NaN to the lower bound.
inline float clampTo (float x, float lo, float hi) noexcept
{
    // NaN fails x > lo and yields lo.
    return x > lo ? (x < hi ? x : hi) : lo;
}

inline float atLeast (float x, float lo) noexcept
{
    return x > lo ? x : lo;
}

float glideExponent (float coefficient, int samples) noexcept
{
    // The fraction of the distance a one-pole smoother covers in `samples` steps: the remainder
    // after n steps is (1 - c)^n, so c = 0.5 and n = 2 give 0.75.
    return 1.0f - std::pow (1.0f - coefficient, (float) samples);
}
} // namespace

FollowEngine::FollowEngine()
{
    // Computed from gainCoefficient as it stands before prepare; prepare recomputes it for the
    // real rate.
    fullSubBlockGlide = glideExponent (gainCoefficient, subBlockSize);
}

void FollowEngine::prepare (double rate) noexcept
{
    // A rate that is zero, negative, NaN or absurdly large falls back to 48 kHz.
    const float r = rate > 0.0 && rate < 1.0e7 ? (float) rate : 48000.0f;
    highPassHz = 20.0f;
    lowPassHz = 20000.0f;
    sampleRate = r;
    // One-pole coefficient for a 20 ms time constant: at 48 kHz, 1 - exp(-1/960) is about 0.00104.
    gainCoefficient = 1.0f - std::exp (-1.0f / (0.02f * r));
    // Meter entries go out about 200 times a second: every 240 samples at 48 kHz, and at least
    // once per sample at any rate.
    meterDecimation = std::max (1, (int) (r / 200.0f));
    fullSubBlockGlide = glideExponent (gainCoefficient, subBlockSize);
    // -1 matches no cutoff, so the next updateFilters recomputes both coefficient sets.
    coefficientsHighPassHz = coefficientsLowPassHz = -1.0f;
    reset();
}

void FollowEngine::reset() noexcept
{
    envelopeLevel = peakLevel = 0.0f;
    meterCount = 0;
    levelMax = gainMax = 0.0f;
    // -1 marks a gain as unset, so the next process snaps it to its target instead of gliding from
    // zero.
    textureGainSmoothed = outputGainSmoothed = inputGainSmoothed = -1.0f;
    for (auto& f : filters)
        f.s1 = f.s2 = 0.0f;
    // With both samples forgotten, the next process treats any sample as a change and fades it in.
    currentSample = previousSample = nullptr;
    currentPosition = previousPosition = -1.0;
    // A crossfade of 1 means no fade is in progress.
    crossfade = 1.0f;
}

FollowEngine::Reader FollowEngine::makeReader (const vantor::SampleData* sample, float lo, float hi) const noexcept
{
    Reader r;
    // A null sample gives a default Reader.
    if (sample == nullptr)
        return r;

    const auto& buffer = sample->buffer;
    r.left = buffer.getReadPointer (0);
    // A mono buffer reads channel 0 for both sides.
    r.right = buffer.getReadPointer (buffer.getNumChannels() > 1 ? 1 : 0);
    const int n = buffer.getNumSamples();
    r.frames = n;

    const double sr = sample->sampleRate > 0.0 ? sample->sampleRate : 44100.0;
    // Frames of the sample advanced per output sample: a 44.1 kHz sample at 48 kHz moves 0.91875
    // frames per step.
    r.increment = sr / (double) sampleRate;

    // The loop region is at least 64 frames or 10 ms of the sample, whichever is longer, but never
    // longer than the sample.
    const int minLength = std::min (std::max (64, (int) (0.01 * sr)), n);
    int a = juce::jlimit (0, n, (int) ((float) n * lo));
    int b = juce::jlimit (0, n, (int) ((float) n * hi));
    // A region that is too short is widened and pushed back from the end when needed: with n =
    // 1000, minLength = 64 and lo = hi = 1, a = b = 1000, so b stays 1000 and a becomes 936.
    if (b - a < minLength)
    {
        b = std::min (a + minLength, n);
        a = b - minLength;
    }
    r.a = a;
    r.b = b;
    // The seam is 40 ms of the sample or a third of the region, whichever is shorter.
    r.seam = std::min ((int) (0.04 * sr), (b - a) / 3);
    r.start = a;
    r.end = b;
    r.seamStart = b - r.seam;
    r.afterSeam = a + r.seam;
    return r;
}

// vantor::readFrames on both channels at once: one clamp and one split of the position.
forcedinline void readBoth (const float* left, const float* right, int frames, double position, float& outL, float& outR) noexcept
{
    // Interpolation needs two frames.
    if (frames < 2)
    {
        outL = outR = 0.0f;
        return;
    }
    // The position is capped just below the last frame, so i + 1 stays inside the buffer.
    const double last = (double) frames - 1.001;
    const double p = position > 0.0 ? (position < last ? position : last) : 0.0;
    const int i = (int) p;
    // Linear interpolation: a position of 10.25 takes three quarters of frame 10 and a quarter of
    // frame 11.
    const float f = (float) (p - (double) i);
    outL = left[i] + f * (left[i + 1] - left[i]);
    outR = right[i] + f * (right[i + 1] - right[i]);
}

forcedinline void FollowEngine::read (const Reader& r, double& position, float& outL, float& outR) noexcept
{
    // A position outside the region, including the -1 of a fresh sample, starts again at the
    // region's head.
    if (position < r.start || position >= r.end)
        position = r.start;

    readBoth (r.left, r.right, r.frames, position, outL, outR);

    // Equal-power crossfade from the region's tail into its head.
    if (r.seam > 0 && position >= r.seamStart)
    {
        const double d = position - r.seamStart;
        // u runs from 0 to pi/2 across the seam, so the squares of sin and cos always sum to one.
        const float u = (float) (d / r.seam) * halfPi;
        const float fadeIn = std::sin (u), fadeOut = std::cos (u);
        float headL, headR;
        readBoth (r.left, r.right, r.frames, r.start + d, headL, headR);
        outL = fadeIn * headL + fadeOut * outL;
        outR = fadeIn * headR + fadeOut * outR;
    }

    position += r.increment;
    // The wrap lands at afterSeam plus the overshoot: with start 0, seam 100 and end 1000, a
    // position of 1000.5 becomes 100.5; if that still lies past the end, play restarts at the
    // head.
    if (position >= r.end)
    {
        // The head's first frames were already heard inside the seam.
        position = r.afterSeam + (position - r.end);
        if (position >= r.end)
            position = r.start;
    }
}

void FollowEngine::updateFilters (int subBlock, float hpTarget, float lpTarget) noexcept
{
    // Cutoffs glide geometrically with the same smoothing as the gains: each sub-block covers the
    // fraction q of the distance in log frequency, so a move from 100 Hz to 10 kHz passes 1 kHz
    // halfway.
    const float q = subBlock == subBlockSize ? fullSubBlockGlide : glideExponent (gainCoefficient, subBlock);
    if (hpTarget != highPassHz)
        highPassHz *= std::pow (hpTarget / highPassHz, q);
    if (lpTarget != lowPassHz)
        lowPassHz *= std::pow (lpTarget / lowPassHz, q);

    const float k = juce::MathConstants<float>::sqrt2;
    const auto gain = [this] (float f) {
        // For the coefficients only, the cutoff is kept between 10 Hz and 0.48 of the rate; the
        // stored glide value is left as it is.
        return stateVariableGain (std::min (std::max (f, 10.0f), 0.48f * sampleRate), sampleRate);
    };

    // Coefficients are recomputed only when a cutoff moved, and all four high-pass filters, both
    // stages on both sides, share one set.
    if (highPassHz != coefficientsHighPassHz)
    {
        const float g = gain (highPassHz);
        for (int i = 0; i < 4; ++i)
            filters[(size_t) i].setCoefficients (g, k);
        coefficientsHighPassHz = highPassHz;
    }
    if (lowPassHz != coefficientsLowPassHz)
    {
        const float g = gain (lowPassHz);
        for (int i = 4; i < 8; ++i)
            filters[(size_t) i].setCoefficients (g, k);
        coefficientsLowPassHz = lowPassHz;
    }
}

void FollowEngine::process (float* left, float* right, int numSamples, const Params& p,
                            vantor::SampleSlot& slot) noexcept
{
    // beginBlock supplies this block's sample; publishHeld then reports the current and fading-out
    // samples the engine still refers to.
    process (left, right, numSamples, p, slot.beginBlock());
    slot.publishHeld (currentSample, previousSample);
}

void FollowEngine::process (float* left, float* right, int numSamples, const Params& p,
                            const vantor::SampleData* sample) noexcept
{
    // A sample with no channels or fewer than minimumFrames frames is treated the same as no
    // sample.
    if (sample != nullptr && (sample->buffer.getNumChannels() < 1 || sample->buffer.getNumSamples() < minimumFrames))
        sample = nullptr;

    if (sample != currentSample)
    {
        previousSample = currentSample;
        previousPosition = currentPosition;
        currentSample = sample;
        currentPosition = -1.0;
        // A switch restarts the crossfade at 0; a switch to no sample fades the old one out to
        // silence.
        crossfade = (previousSample != nullptr || currentSample != nullptr) ? 0.0f : 1.0f;
    }

    const float rate = sampleRate;
    const float rise = atLeast (p.rise, 0.1f);
    const float fall = atLeast (p.fall, 0.1f);
    // Texture level in dB: -60 or below, or NaN, turns the texture off, and -20 gives a gain of
    // 0.1.
    const float textureTarget = ! (p.texture > -60.0f) ? 0.0f : std::pow (10.0f, std::min (p.texture, 200.0f) / 20.0f);

    Block k;
    // The crossfade takes 30 ms: 1440 steps at 48 kHz.
    k.crossfadeStep = 1.0f / (0.03f * rate);
    // Rise and fall are one-pole times in milliseconds, floored at 0.1 ms.
    k.riseCoefficient = 1.0f - std::exp (-1.0f / (rise * 0.001f * rate));
    k.fallCoefficient = 1.0f - std::exp (-1.0f / (fall * 0.001f * rate));
    // The peak holder decays with the fall time, but with a time constant of at most 10 ms.
    k.peakDecay = std::exp (-1.0f / (std::min (fall, 10.0f) * 0.001f * rate));
    k.sensGain = std::pow (10.0f, clampTo (p.sens, -200.0f, 200.0f) / 20.0f);
    k.textureTarget = textureTarget;
    k.outputTarget = std::pow (10.0f, clampTo (p.output, -400.0f, 200.0f) / 20.0f);
    k.inputTarget = p.mute ? 0.0f : 1.0f;
    k.width = clampTo (p.width, 0.0f, 2.0f);
    k.envelope = p.envelope;
    k.duck = p.duck;
    // Gains marked unset by reset snap to their targets here.
    if (textureGainSmoothed < 0.0f) textureGainSmoothed = k.textureTarget;
    if (outputGainSmoothed < 0.0f) outputGainSmoothed = k.outputTarget;
    if (inputGainSmoothed < 0.0f) inputGainSmoothed = k.inputTarget;

    // Start and end may come in either order, and both are clamped to the sample's whole length.
    const float lo = clampTo (std::min (p.start, p.end), 0.0f, 1.0f);
    const float hi = clampTo (std::max (p.start, p.end), 0.0f, 1.0f);
    const float hpTarget = clampTo (p.hp, 10.0f, 30000.0f);
    const float lpTarget = clampTo (p.lp, 10.0f, 30000.0f);
    k.current = makeReader (currentSample, lo, hi);
    k.previous = makeReader (previousSample, lo, hi);

    for (int done = 0; done < numSamples;)
    {
        // The last sub-block may be short: 100 samples run as 32, 32, 32 and 4.
        const int m = std::min (subBlockSize, numSamples - done);
        updateFilters (m, hpTarget, lpTarget);
        // A gain whose next step rounds to no change stays put for good: then the sub-block
        // can skip the smoothing.
        const auto settled = [gc = gainCoefficient] (float value, float target) { return value + (target - value) * gc == value; };
        const bool steady = settled (textureGainSmoothed, k.textureTarget) && settled (outputGainSmoothed, k.outputTarget)
                            && settled (inputGainSmoothed, k.inputTarget);
        // One of four compiled variants is chosen, so the per-sample loops carry no routing or
        // smoothing branch.
        if (p.parallel)
            steady ? processSubBlock<true, true> (left + done, right + done, m, k)
                   : processSubBlock<true, false> (left + done, right + done, m, k);
        else
            steady ? processSubBlock<false, true> (left + done, right + done, m, k)
                   : processSubBlock<false, false> (left + done, right + done, m, k);
        done += m;
    }

    const float env = envelopeLevel;
    // The block's last follower gain: inverted when ducking, 1 when the envelope is off.
    followGain.store (p.envelope ? (p.duck ? 1.0f - env : env) : 1.0f);
    // The play position as a fraction of the whole sample, or -1 when nothing plays.
    playPosition.store (currentSample != nullptr && currentPosition >= 0.0 && k.current.frames > 0
                            ? (float) (currentPosition / k.current.frames)
                            : -1.0f);
}

template <bool parallel>
void FollowEngine::filterSubBlock (float* texL, float* texR, int m) noexcept
{
    // Two vectors hold the eight stages, left and right side by side, each stage working one
    // sample behind the stage before it, so that no stage waits for its input within a step.
    // Series: [hp1 L, hp1 R, hp2 L, hp2 R] and [lp1 L, lp1 R, lp2 L, lp2 R], lagging 0 to 3
    // samples. Parallel: [lp1 L, lp1 R, hp1 L, hp1 R] and the second stages, lagging 0 and 1.
    // The stages compute exactly what they would one after the other.
    static constexpr int stageOf[2][2][4] = {
        { { 0, 2, 1, 3 }, { 4, 6, 5, 7 } },
        { { 4, 6, 0, 2 }, { 5, 7, 1, 3 } },
    };
    // The filter each lane stands for under this routing; states are loaded through this map and
    // stored back through it.
    const auto& map = stageOf[parallel ? 1 : 0];
    // Series chains four stages, so the last output trails the input by three samples; parallel
    // has two stages, one behind.
    constexpr int lag = parallel ? 1 : 3;

    const Filter& hp = filters[0];
    const Filter& lp = filters[4];
    // Lanes 0 and 1 take the coefficients of `a`, lanes 2 and 3 those of `b`.
    const auto stages = [] (const Filter& a, const Filter& b) {
        LaneStage s;
        s.a1 = Lanes { a.a1, a.a1, b.a1, b.a1 };
        s.a2 = Lanes { a.a2, a.a2, b.a2, b.a2 };
        s.a3 = Lanes { a.a3, a.a3, b.a3, b.a3 };
        s.k = Lanes { a.k, a.k, b.k, b.k };
        return s;
    };
    // Parallel puts low-pass in lanes 0-1 and high-pass in lanes 2-3 of both vectors; series puts
    // both high-pass stages in the first vector and both low-pass stages in the second.
    const LaneStage first = parallel ? stages (lp, hp) : stages (hp, hp);
    const LaneStage second = parallel ? first : stages (lp, lp);
    // In parallel, the high-pass lanes keep the high-pass output and the others the low-pass
    // output.
    const LaneBits highPassLanes = laneMask (false, true);

    Lanes s1[2], s2[2];
    for (int v = 0; v < 2; ++v)
        for (int lane = 0; lane < 4; ++lane)
        {
            s1[v][lane] = filters[(size_t) map[v][lane]].s1;
            s2[v][lane] = filters[(size_t) map[v][lane]].s2;
        }

    Lanes out1 {}, out2 {};
    const auto step = [&] (int j, bool edge) {
        // Past the end of the sub-block, zeros feed the chain while the lagging stages drain.
        const float inL = j < m ? texL[j] : 0.0f;
        const float inR = j < m ? texR[j] : 0.0f;
        // In series, each stage's input is the previous stage's output from the last step, shifted
        // one lane pair along.
        const Lanes x1 = parallel ? Lanes { inL, inR, inL, inR } : Lanes { inL, inR, out1[0], out1[1] };
        const Lanes x2 = parallel ? out1 : Lanes { out1[2], out1[3], out2[0], out2[1] };
        const Lanes old1[2] = { s1[0], s2[0] }, old2[2] = { s1[1], s2[1] };

        Lanes band, low;
        first.tick (x1, s1[0], s2[0], band, low);
        const Lanes high1 = first.highPassOf (x1, band, low);
        const Lanes next1 = parallel ? select (highPassLanes, high1, low) : high1;
        second.tick (x2, s1[1], s2[1], band, low);
        const Lanes next2 = parallel ? select (highPassLanes, second.highPassOf (x2, band, low), low) : low;

        if (edge)
        {
            // Lanes whose sample lies outside the sub-block keep their states.
            const auto valid = [m] (int sample) { return sample >= 0 && sample < m; };
            // A lane's sample is j minus its lag: in series, lags 0 to 3 along the chain; in
            // parallel, 0 for both first stages and 1 for both second stages.
            const LaneBits keep1 = laneMask (valid (j), valid (j - 1 + (parallel ? 1 : 0)));
            const LaneBits keep2 = parallel ? laneMask (valid (j - 1), valid (j - 1)) : laneMask (valid (j - 2), valid (j - 3));
            s1[0] = select (keep1, s1[0], old1[0]);
            s2[0] = select (keep1, s2[0], old1[1]);
            s1[1] = select (keep2, s1[1], old2[0]);
            s2[1] = select (keep2, s2[1], old2[1]);
        }

        out1 = next1;
        out2 = next2;
        // Output starts once the last stage reaches sample 0; series writes the second low-pass
        // lanes, and parallel sums the low and high branches.
        if (j >= lag)
        {
            texL[j - lag] = parallel ? out2[0] + out2[2] : out2[2];
            texR[j - lag] = parallel ? out2[1] + out2[3] : out2[3];
        }
    };

    // Three runs: warm-up steps while later stages still lag before sample 0, steady steps with
    // every lane valid, and drain steps past the end. With m = 2 in series, steps 0-2 warm up,
    // none are steady, and steps 3-4 drain.
    const int steadyEnd = std::max (lag, m);
    for (int j = 0; j < std::min (lag, m + lag); ++j)
        step (j, true);
    for (int j = lag; j < m; ++j)
        step (j, false);
    for (int j = steadyEnd; j < m + lag; ++j)
        step (j, true);

    for (int v = 0; v < 2; ++v)
        for (int lane = 0; lane < 4; ++lane)
        {
            // A texture that holds NaN must not poison the filters for good.
            const bool finite = std::abs (s1[v][lane]) <= 3.0e38f && std::abs (s2[v][lane]) <= 3.0e38f;
            filters[(size_t) map[v][lane]].s1 = finite ? s1[v][lane] : 0.0f;
            filters[(size_t) map[v][lane]].s2 = finite ? s2[v][lane] : 0.0f;
        }
}

template <bool parallel, bool steadyGains>
void FollowEngine::processSubBlock (float* left, float* right, int m, Block& k) noexcept
{
    // A host's NaN or infinity would stick in the follower; it counts as silence.
    for (int i = 0; i < m; ++i)
    {
        left[i] = finiteOrZero (left[i]);
        right[i] = finiteOrZero (right[i]);
    }

    // Everything the loops update lives in locals: the stores to the channels could
    // otherwise alias the members and force a reload on every sample.
    const Block b = k;
    Reader previous = k.previous;
    const bool playing = currentSample != nullptr;
    bool fading = previousSample != nullptr;
    double position = currentPosition, previousAt = previousPosition;
    float fade = crossfade;
    int count = meterCount;
    const int decimation = meterDecimation;
    float levelPeak = levelMax, gainPeak = gainMax;
    float env = envelopeLevel, peak = peakLevel;

    float texL[subBlockSize], texR[subBlockSize], follow[subBlockSize];

    // Follower, meter and texture.
    for (int i = 0; i < m; ++i)
    {
        // The peak jumps at once to the louder channel and otherwise decays; the follower then
        // smooths it.
        peak = std::max (std::max (peak * b.peakDecay, std::abs (left[i])), std::abs (right[i]));
        // Sensitivity scales the peak, capped at 1, so env stays within 0..1 and 1 - env is never
        // negative.
        const float level = std::min (peak * b.sensGain, 1.0f);
        env += (level - env) * (level > env ? b.riseCoefficient : b.fallCoefficient);
        // Tiny values are flushed to zero, so the follower reaches true silence and avoids
        // denormals.
        if (env < 1.0e-7f)
            env = 0.0f;

        float gain = 1.0f;
        if (b.envelope)
        {
            gain = b.duck ? 1.0f - env : env;
            if (gain < 1.0e-5f)
                gain = 0.0f;
        }
        follow[i] = gain;

        ++count;
        levelPeak = std::max (levelPeak, level);
        gainPeak = std::max (gainPeak, gain);
        // Each meter entry holds the peaks since the entry before it.
        if (count >= decimation)
        {
            meterQueue.push ({ levelPeak, gainPeak }); // dropped when the queue is full
            count = 0;
            levelPeak = gainPeak = 0.0f;
        }

        float tL = 0.0f, tR = 0.0f;
        if (playing)
            read (b.current, position, tL, tR);

        // The previous sample fades out as the current fades in; with no previous sample, pL and
        // pR stay 0 and this is a plain fade-in.
        if (fade < 1.0f)
        {
            float pL = 0.0f, pR = 0.0f;
            if (fading)
                read (previous, previousAt, pL, pR);
            const float u = fade * halfPi;
            const float fadeOut = std::cos (u), fadeIn = std::sin (u);
            tL = pL * fadeOut + tL * fadeIn;
            tR = pR * fadeOut + tR * fadeIn;
            fade = std::min (fade + b.crossfadeStep, 1.0f);
            if (fade >= 1.0f)
            {
                fading = false;
                previousAt = -1.0;
            }
        }
        texL[i] = tL;
        texR[i] = tR;
    }

    filterSubBlock<parallel> (texL, texR, m);

    // Width, gains and the dry signal.
    float texGain = textureGainSmoothed, outGain = outputGainSmoothed, inGain = inputGainSmoothed;
    const float gc = gainCoefficient;
    for (int i = 0; i < m; ++i)
    {
        const float fL = texL[i], fR = texR[i];
        const float mid = (fL + fR) * 0.5f;
        // Width scales only the side signal: 0 gives mono, 1 keeps the image, 2 doubles the side.
        const float side = (fL - fR) * 0.5f * b.width;
        if constexpr (! steadyGains)
        {
            texGain += (b.textureTarget - texGain) * gc;
            outGain += (b.outputTarget - outGain) * gc;
            inGain += (b.inputTarget - inGain) * gc;
        }
        // The follower scales only the texture; the dry input passes at inGain, which glides to 0
        // on mute.
        const float g = texGain * follow[i];
        // Nothing that is not finite leaves: not a texture's NaN, not an overflow of a huge input.
        left[i] = finiteOrZero (((mid + side) * g + left[i] * inGain) * outGain);
        right[i] = finiteOrZero (((mid - side) * g + right[i] * inGain) * outGain);
    }

    currentPosition = position;
    previousPosition = previousAt;
    crossfade = fade;
    // A fade that ended in this sub-block drops the previous sample and clears its reader in the
    // block, so later sub-blocks skip it.
    if (! fading)
    {
        previousSample = nullptr;
        k.previous = Reader {};
    }
    meterCount = count;
    levelMax = levelPeak;
    gainMax = gainPeak;
    envelopeLevel = env;
    peakLevel = peak;
    textureGainSmoothed = texGain;
    outputGainSmoothed = outGain;
    inputGainSmoothed = inGain;
}
} // namespace sablewake
