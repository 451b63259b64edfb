// The follow engine per stereo frame at 48 kHz, against the same chain built from JUCE's
// StateVariableTPTFilter and SmoothedValue. Figures: "per_frame" per run; the ratio is the
// engine's figure over the plain chain's with the same arguments.
#include "sablewake/FollowEngine.h"
#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>
#include <cmath>

namespace
{
using sablewake::FollowEngine;
using vantor::SampleData;

// Both chains are prepared at this rate, so one iteration of 48,000 frames is one second of stereo
// audio.
constexpr double rate = 48000.0;
constexpr int framesPerIteration = 48000;

// Two channels of 96,000 frames of uniform noise in [-1, 1) at 44.1 kHz, so every read at 48 kHz
// steps 44100 / 48000 = 0.91875 frames per output frame; the seed makes each sample repeatable and
// the two samples different.
std::shared_ptr<SampleData> noiseSample (int seed)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (2, 96000);
    s->sampleRate = 44100.0;
    juce::Random r (seed);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < s->buffer.getNumSamples(); ++i)
            s->buffer.setSample (ch, i, r.nextFloat() * 2.0f - 1.0f);
    s->buildOverview();
    return s;
}

// Built once on first use and kept for the program's life, so the engine and the plain chain read
// the same data in every run.
const SampleData& sampleA()
{
    static const auto s = noiseSample (1);
    return *s;
}

// Only the worst case reads this one, on every other block.
const SampleData& sampleB()
{
    static const auto s = noiseSample (2);
    return *s;
}

// Both chains get the same settings; the fields not set here keep the defaults of Params.
FollowEngine::Params benchParams (bool parallel)
{
    FollowEngine::Params p;
    p.hp = 150.0f;
    p.lp = 6000.0f;
    p.width = 1.4f;
    p.parallel = parallel;
    return p;
}

// A 0.5-amplitude sine, the same on both sides, gated on for 4,800 frames and off for 4,800 (0.1 s
// each at 48 kHz), so the follower sees attacks and tails.
struct Input
{
    std::vector<float> left, right;
    Input() : left ((size_t) framesPerIteration), right ((size_t) framesPerIteration)
    {
        for (int i = 0; i < framesPerIteration; ++i)
            left[(size_t) i] = right[(size_t) i] = 0.5f * (float) std::sin (0.01 * i) * (i % 9600 < 4800 ? 1.0f : 0.0f);
    }
};

// The counter holds the frames run, kIsRate divides them by the elapsed time and kInvert turns
// frames per second into seconds per frame.
void setCounters (benchmark::State& state)
{
    // Printed as time per frame, e.g. "18.2ns".
    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * framesPerIteration,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Args: block size, parallel routing (0/1), worst case (0/1): the worst case switches the
// sample every block so that the change crossfade never ends, over the shortest region, so
// both samples pass through their loop seams. Runs either chain the same way.
template <typename Chain>
void runChain (benchmark::State& state)
{
    const int block = (int) state.range (0);
    const bool parallel = state.range (1) != 0;
    const bool worst = state.range (2) != 0;
    Chain chain;
    chain.prepare (rate);
    auto p = benchParams (parallel);
    // A zero-length region at the middle, which region() widens to its shortest length.
    if (worst)
        p.start = p.end = 0.5f;
    Input input;
    Input io;
    int blockIndex = 0;
    for (auto _ : state)
    {
        // The chain writes in place, so each iteration starts again from the clean input rather
        // than from the last output.
        io.left = input.left;
        io.right = input.right;
        // With blocks of 512 the last block holds 48,000 - 93 × 512 = 384 frames; with 32 they
        // divide evenly.
        for (int done = 0; done < framesPerIteration; done += block)
        {
            // blockIndex carries across iterations, so in the worst case the sample alternates A,
            // B, A, … on every block; otherwise A is always used and only the first block
            // crossfades.
            const auto* s = worst && (blockIndex++ & 1) ? &sampleB() : &sampleA();
            chain.process (io.left.data() + done, io.right.data() + done, std::min (block, framesPerIteration - done), p, s);
        }
        benchmark::DoNotOptimize (io.left.data());
    }
    setCounters (state);
}

void engine (benchmark::State& state) { runChain<FollowEngine> (state); }

// The same topology and settings the plain way.
class PlainChain
{
public:
    void prepare (double sampleRate)
    {
        sr = (float) sampleRate;
        const juce::dsp::ProcessSpec processSpec { sampleRate, 32, 2 };
        for (auto* f : { &hp1, &hp2, &lp1, &lp2 })
        {
            f->prepare (processSpec);
            f->setResonance (1.0f / juce::MathConstants<float>::sqrt2);
        }
        hp1.setType (juce::dsp::StateVariableTPTFilterType::highpass);
        hp2.setType (juce::dsp::StateVariableTPTFilterType::highpass);
        lp1.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        lp2.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        for (auto* s : { &hpHz, &lpHz })
            s->reset (sampleRate, 0.02);
        hpHz.setCurrentAndTargetValue (20.0f);
        lpHz.setCurrentAndTargetValue (20000.0f);
        for (auto* g : { &textureGain, &outputGain, &inputGain })
            g->reset (sampleRate, 0.02);
        textureGain.setCurrentAndTargetValue (0.25f);
        outputGain.setCurrentAndTargetValue (1.0f);
        inputGain.setCurrentAndTargetValue (1.0f);
    }

    // A new sample keeps the old one as previous with its position, and restarts the 30 ms fade;
    // position -1 lies outside every region, so read() begins at the region's start.
    void process (float* left, float* right, int n, const FollowEngine::Params& p, const SampleData* s)
    {
        if (s != current)
        {
            previous = current;
            previousPosition = position;
            current = s;
            position = -1.0;
            fade = 0.0f;
        }
        // One-pole coefficients from times in ms, floored at 0.1 ms; a 10 ms rise at 48 kHz gives
        // 1 - exp(-1 / 480) ≈ 0.00208. The peak's decay time is also capped at 10 ms.
        const float rise = 1.0f - std::exp (-1.0f / (std::max (p.rise, 0.1f) * 0.001f * sr));
        const float fall = 1.0f - std::exp (-1.0f / (std::max (p.fall, 0.1f) * 0.001f * sr));
        const float decay = std::exp (-1.0f / (std::min (std::max (p.fall, 0.1f), 10.0f) * 0.001f * sr));
        const float sens = juce::Decibels::decibelsToGain (p.sens);
        textureGain.setTargetValue (juce::Decibels::decibelsToGain (p.texture, -60.0f));
        outputGain.setTargetValue (juce::Decibels::decibelsToGain (p.output));
        inputGain.setTargetValue (p.mute ? 0.0f : 1.0f);
        hpHz.setTargetValue (p.hp);
        lpHz.setTargetValue (p.lp);
        const Region cur = region (current, p), prev = region (previous, p);

        for (int i = 0; i < n; ++i)
        {
            // The cutoffs move at a control rate: every 32 frames both smoothers advance by the
            // chunk's length, at most 32, and all four filters take the new cutoff.
            if (i % 32 == 0)
            {
                const int m = std::min (32, n - i);
                hpHz.skip (m);
                lpHz.skip (m);
                for (auto* f : { &hp1, &hp2 })
                    f->setCutoffFrequency (hpHz.getCurrentValue());
                for (auto* f : { &lp1, &lp2 })
                    f->setCutoffFrequency (lpHz.getCurrentValue());
            }
            const float inL = left[i], inR = right[i];
            // A peak hold over both channels that decays each frame, then a follower that rises
            // and falls at different rates.
            peak = std::max ({ peak * decay, std::abs (inL), std::abs (inR) });
            const float level = std::min (peak * sens, 1.0f);
            env += (level - env) * (level > env ? rise : fall);
            // With the envelope off the texture is at full level; ducking inverts the envelope.
            const float k = p.envelope ? (p.duck ? 1.0f - env : env) : 1.0f;

            float tL = 0.0f, tR = 0.0f;
            if (current != nullptr)
                read (cur, position, tL, tR);
            if (fade < 1.0f)
            {
                float pL = 0.0f, pR = 0.0f;
                if (previous != nullptr)
                    read (prev, previousPosition, pL, pR);
                // An equal-power crossfade from the previous sample to the current one over 0.03 ×
                // 48000 = 1,440 frames; a previous sample of null fades in from silence.
                const float u = fade * juce::MathConstants<float>::halfPi;
                tL = pL * std::cos (u) + tL * std::sin (u);
                tR = pR * std::cos (u) + tR * std::sin (u);
                fade = std::min (fade + 1.0f / (0.03f * sr), 1.0f);
            }

            float fL, fR;
            // Parallel sums a low-pass branch and a high-pass branch; serial runs all four in
            // series. Channels 0 and 1 keep separate filter state.
            if (p.parallel)
            {
                fL = lp2.processSample (0, lp1.processSample (0, tL)) + hp2.processSample (0, hp1.processSample (0, tL));
                fR = lp2.processSample (1, lp1.processSample (1, tR)) + hp2.processSample (1, hp1.processSample (1, tR));
            }
            else
            {
                fL = lp2.processSample (0, lp1.processSample (0, hp2.processSample (0, hp1.processSample (0, tL))));
                fR = lp2.processSample (1, lp1.processSample (1, hp2.processSample (1, hp1.processSample (1, tR))));
            }
            // Mid/side widening: the side part is scaled by width before left and right are
            // rebuilt.
            const float mid = (fL + fR) * 0.5f, side = (fL - fR) * 0.5f * p.width;
            const float g = textureGain.getNextValue() * k;
            const float in = inputGain.getNextValue(), out = outputGain.getNextValue();
            // The texture, scaled by its smoothed gain and the envelope, is added to the input
            // (zero when muted), and the sum goes through the output gain.
            left[i] = ((mid + side) * g + inL * in) * out;
            right[i] = ((mid - side) * g + inR * in) * out;
        }
    }

private:
    struct Region
    {
        const float* l = nullptr;
        const float* r = nullptr;
        int frames = 0, a = 0, b = 0, seam = 0;
        double increment = 1.0;
    };

    // Worked case at 44.1 kHz with start = end = 0.5: the shortest length is max(64, 441) = 441,
    // so a = 48,000 and b = 48,441, and seam = min(1,764, 441 / 3) = 147.
    Region region (const SampleData* s, const FollowEngine::Params& p) const
    {
        Region g;
        if (s == nullptr)
            return g;
        g.l = s->buffer.getReadPointer (0);
        g.r = s->buffer.getReadPointer (1);
        g.frames = s->getNumFrames();
        g.increment = s->sampleRate / sr;
        const int minLength = std::min (std::max (64, (int) (0.01 * s->sampleRate)), g.frames);
        g.a = (int) (g.frames * std::min (p.start, p.end));
        g.b = (int) (g.frames * std::max (p.start, p.end));
        if (g.b - g.a < minLength)
        {
            g.b = std::min (g.a + minLength, g.frames);
            g.a = g.b - minLength;
        }
        g.seam = std::min ((int) (0.04 * s->sampleRate), (g.b - g.a) / 3);
        return g;
    }

    // Inside the last seam frames before b the output crossfades into the frames from a, so a jump
    // back past a + seam continues the faded-in sound without a click.
    static void read (const Region& g, double& pos, float& l, float& r)
    {
        if (pos < g.a || pos >= g.b)
            pos = g.a;
        l = vantor::readFrames (g.l, g.frames, pos);
        r = vantor::readFrames (g.r, g.frames, pos);
        if (g.seam > 0 && pos >= g.b - g.seam)
        {
            const double d = pos - (g.b - g.seam);
            const float u = (float) (d / g.seam) * juce::MathConstants<float>::halfPi;
            l = std::sin (u) * vantor::readFrames (g.l, g.frames, g.a + d) + std::cos (u) * l;
            r = std::sin (u) * vantor::readFrames (g.r, g.frames, g.a + d) + std::cos (u) * r;
        }
        pos += g.increment;
        if (pos >= g.b)
        {
            // The overshoot past b is kept; if it still lands beyond b, the read restarts at a.
            pos = g.a + g.seam + (pos - g.b);
            if (pos >= g.b)
                pos = g.a;
        }
    }

    // fade starts at 1, so no crossfade runs until a sample is set; the first set fades in from
    // silence, because previous is still null.
    float sr = 48000.0f, env = 0.0f, peak = 0.0f, fade = 1.0f;
    const SampleData* current = nullptr;
    const SampleData* previous = nullptr;
    double position = -1.0, previousPosition = -1.0;
    juce::dsp::StateVariableTPTFilter<float> hp1, hp2, lp1, lp2;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> hpHz, lpHz;
    juce::SmoothedValue<float> textureGain, outputGain, inputGain;
};

void plainJuce (benchmark::State& state) { runChain<PlainChain> (state); }

// Block sizes 32 and 512, each serial and parallel, plus the worst case, serial only, at both
// sizes: six runs per chain.
void arguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "block", "parallel", "worst" });
    for (int block : { 32, 512 })
        for (int parallel : { 0, 1 })
            b->Args ({ block, parallel, 0 });
    b->Args ({ 32, 0, 1 });
    b->Args ({ 512, 0, 1 });
    b->Unit (benchmark::kMicrosecond);
}
} // namespace

// Both chains take the same arguments, so each engine row has a plain row to compare its figure
// with.
BENCHMARK (engine)->Apply (arguments);
BENCHMARK (plainJuce)->Apply (arguments);
