#include "sablewake/FollowEngine.h"
#include <cmath>

namespace sablewake
{
namespace
{
constexpr int subBlockSize = 32;
constexpr float halfPi = 1.57079632679489662f;
constexpr int minimumFrames = 8;

enum LayoutIndex
{
    startIndex, endIndex, riseIndex, fallIndex, sensIndex, envelopeIndex, hpIndex, lpIndex,
    textureIndex, muteIndex, outputIndex, modeIndex, routingIndex, widthIndex
};

inline float finiteOrZero (float x) noexcept
{
    return std::abs (x) <= 3.0e38f ? x : 0.0f;
}

// Clamp that also maps NaN to the lower bound.
inline float clampTo (float x, float lo, float hi) noexcept
{
    return x > lo ? (x < hi ? x : hi) : lo;
}

inline float atLeast (float x, float lo) noexcept
{
    return x > lo ? x : lo;
}

float glideExponent (float coefficient, int samples) noexcept
{
    return 1.0f - std::pow (1.0f - coefficient, (float) samples);
}
} // namespace

FollowEngine::Params FollowEngine::Params::fromLayoutValues (const std::array<float, 14>& v) noexcept
{
    Params p;
    p.start = v[startIndex] / 100.0f;
    p.end = v[endIndex] / 100.0f;
    p.rise = v[riseIndex];
    p.fall = v[fallIndex];
    p.sens = v[sensIndex];
    p.envelope = v[envelopeIndex] > 0.5f;
    p.hp = v[hpIndex];
    p.lp = v[lpIndex];
    p.texture = v[textureIndex];
    p.mute = v[muteIndex] > 0.5f;
    p.output = v[outputIndex];
    p.duck = v[modeIndex] > 0.5f;
    p.parallel = v[routingIndex] > 0.5f;
    p.width = v[widthIndex] / 100.0f;
    return p;
}

FollowEngine::FollowEngine()
{
    fullSubBlockGlide = glideExponent (gainCoefficient, subBlockSize);
}

void FollowEngine::prepare (double rate) noexcept
{
    const float r = rate > 0.0 && rate < 1.0e7 ? (float) rate : 48000.0f;
    highPassHz = 20.0f;
    lowPassHz = 20000.0f;
    sampleRate = r;
    gainCoefficient = 1.0f - std::exp (-1.0f / (0.02f * r));
    meterDecimation = std::max (1, (int) (r / 200.0f));
    fullSubBlockGlide = glideExponent (gainCoefficient, subBlockSize);
    coefficientsHighPassHz = coefficientsLowPassHz = -1.0f;
    reset();
}

void FollowEngine::reset() noexcept
{
    envelopeLevel = peakLevel = 0.0f;
    meterCount = 0;
    levelMax = gainMax = 0.0f;
    textureGainSmoothed = outputGainSmoothed = inputGainSmoothed = -1.0f;
    for (auto& f : filters)
        f.s1 = f.s2 = 0.0f;
    currentSample = previousSample = nullptr;
    currentPosition = previousPosition = -1.0;
    crossfade = 1.0f;
}

FollowEngine::Reader FollowEngine::makeReader (const vantor::SampleData* sample, float lo, float hi) const noexcept
{
    Reader r;
    if (sample == nullptr)
        return r;

    const auto& buffer = sample->buffer;
    r.left = buffer.getReadPointer (0);
    r.right = buffer.getReadPointer (buffer.getNumChannels() > 1 ? 1 : 0);
    const int n = buffer.getNumSamples();
    r.frames = n;

    const double sr = sample->sampleRate > 0.0 ? sample->sampleRate : 44100.0;
    r.increment = sr / (double) sampleRate;

    const int minLength = std::min (std::max (64, (int) (0.01 * sr)), n);
    int a = juce::jlimit (0, n, (int) ((float) n * lo));
    int b = juce::jlimit (0, n, (int) ((float) n * hi));
    if (b - a < minLength)
    {
        b = std::min (a + minLength, n);
        a = b - minLength;
    }
    r.a = a;
    r.b = b;
    r.seam = std::min ((int) (0.04 * sr), (b - a) / 3);
    return r;
}

void FollowEngine::read (const Reader& r, double& position, float& outL, float& outR) noexcept
{
    if (position < r.a || position >= r.b)
        position = r.a;

    float l = vantor::readFrames (r.left, r.frames, position);
    float rr = vantor::readFrames (r.right, r.frames, position);

    // Equal-power crossfade from the region's tail into its head.
    const int seamStart = r.b - r.seam;
    if (r.seam > 0 && position >= seamStart)
    {
        const double d = position - seamStart;
        const float u = (float) (d / r.seam) * halfPi;
        const float fadeIn = std::sin (u), fadeOut = std::cos (u);
        l = fadeIn * vantor::readFrames (r.left, r.frames, r.a + d) + fadeOut * l;
        rr = fadeIn * vantor::readFrames (r.right, r.frames, r.a + d) + fadeOut * rr;
    }

    position += r.increment;
    if (position >= r.b)
    {
        // The head's first frames were already heard inside the seam.
        position = r.a + r.seam + (position - r.b);
        if (position >= r.b)
            position = r.a;
    }

    outL = finiteOrZero (l);
    outR = finiteOrZero (rr);
}

void FollowEngine::updateFilters (int subBlock, float hpTarget, float lpTarget) noexcept
{
    const float q = subBlock == subBlockSize ? fullSubBlockGlide : glideExponent (gainCoefficient, subBlock);
    if (hpTarget != highPassHz)
        highPassHz *= std::pow (hpTarget / highPassHz, q);
    if (lpTarget != lowPassHz)
        lowPassHz *= std::pow (lpTarget / lowPassHz, q);

    const float k = juce::MathConstants<float>::sqrt2;
    const auto gain = [this] (float f) {
        const float fc = std::min (std::max (f, 10.0f), 0.48f * sampleRate);
        return std::tan (juce::MathConstants<float>::pi * fc / sampleRate);
    };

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
    process (left, right, numSamples, p, slot.beginBlock());
    slot.publishHeld (currentSample, previousSample);
}

void FollowEngine::process (float* left, float* right, int numSamples, const Params& p,
                            const vantor::SampleData* sample) noexcept
{
    if (sample != nullptr && (sample->buffer.getNumChannels() < 1 || sample->buffer.getNumSamples() < minimumFrames))
        sample = nullptr;

    if (sample != currentSample)
    {
        previousSample = currentSample;
        previousPosition = currentPosition;
        currentSample = sample;
        currentPosition = -1.0;
        crossfade = (previousSample != nullptr || currentSample != nullptr) ? 0.0f : 1.0f;
    }
    if (previousSample == nullptr)
        previousPosition = -1.0;

    const float rate = sampleRate;
    const float crossfadeStep = 1.0f / (0.03f * rate);
    const float rise = atLeast (p.rise, 0.1f);
    const float fall = atLeast (p.fall, 0.1f);
    const float riseCoefficient = 1.0f - std::exp (-1.0f / (rise * 0.001f * rate));
    const float fallCoefficient = 1.0f - std::exp (-1.0f / (fall * 0.001f * rate));
    const float peakDecay = std::exp (-1.0f / (std::min (fall, 10.0f) * 0.001f * rate));
    const float sensGain = std::pow (10.0f, clampTo (p.sens, -200.0f, 200.0f) / 20.0f);

    const float textureTarget = ! (p.texture > -60.0f) ? 0.0f : std::pow (10.0f, std::min (p.texture, 200.0f) / 20.0f);
    const float outputTarget = std::pow (10.0f, clampTo (p.output, -400.0f, 200.0f) / 20.0f);
    const float inputTarget = p.mute ? 0.0f : 1.0f;
    if (textureGainSmoothed < 0.0f) textureGainSmoothed = textureTarget;
    if (outputGainSmoothed < 0.0f) outputGainSmoothed = outputTarget;
    if (inputGainSmoothed < 0.0f) inputGainSmoothed = inputTarget;

    const float lo = clampTo (std::min (p.start, p.end), 0.0f, 1.0f);
    const float hi = clampTo (std::max (p.start, p.end), 0.0f, 1.0f);
    const float width = clampTo (p.width, 0.0f, 2.0f);
    const float hpTarget = clampTo (p.hp, 10.0f, 30000.0f);
    const float lpTarget = clampTo (p.lp, 10.0f, 30000.0f);

    const Reader current = makeReader (currentSample, lo, hi);
    Reader previous = makeReader (previousSample, lo, hi);

    const bool envelopeOn = p.envelope, duck = p.duck, parallel = p.parallel;
    const float gc = gainCoefficient;

    float env = envelopeLevel, peak = peakLevel;
    float texGain = textureGainSmoothed, outGain = outputGainSmoothed, inGain = inputGainSmoothed;
    auto& hpL1 = filters[0]; auto& hpL2 = filters[1]; auto& hpR1 = filters[2]; auto& hpR2 = filters[3];
    auto& lpL1 = filters[4]; auto& lpL2 = filters[5]; auto& lpR1 = filters[6]; auto& lpR2 = filters[7];

    for (int done = 0; done < numSamples;)
    {
        const int m = std::min (subBlockSize, numSamples - done);
        updateFilters (m, hpTarget, lpTarget);

        for (int i = done; i < done + m; ++i)
        {
            const float inL = finiteOrZero (left[i]);
            const float inR = finiteOrZero (right[i]);

            peak = std::max (std::max (peak * peakDecay, std::abs (inL)), std::abs (inR));
            const float level = std::min (peak * sensGain, 1.0f);
            env += (level - env) * (level > env ? riseCoefficient : fallCoefficient);
            if (env < 1.0e-7f)
                env = 0.0f;

            float follow = 1.0f;
            if (envelopeOn)
            {
                follow = duck ? 1.0f - env : env;
                if (follow < 1.0e-5f)
                    follow = 0.0f;
            }

            float tL = 0.0f, tR = 0.0f;
            if (currentSample != nullptr)
                read (current, currentPosition, tL, tR);

            if (crossfade < 1.0f)
            {
                float pL = 0.0f, pR = 0.0f;
                if (previousSample != nullptr)
                    read (previous, previousPosition, pL, pR);
                const float u = crossfade * halfPi;
                const float fadeOut = std::cos (u), fadeIn = std::sin (u);
                tL = pL * fadeOut + tL * fadeIn;
                tR = pR * fadeOut + tR * fadeIn;
                crossfade = std::min (crossfade + crossfadeStep, 1.0f);
                if (crossfade >= 1.0f)
                {
                    previousSample = nullptr;
                    previousPosition = -1.0;
                    previous = Reader {};
                }
            }

            float fL, fR;
            if (parallel)
            {
                fL = lpL2.lowPass (lpL1.lowPass (tL)) + hpL2.highPass (hpL1.highPass (tL));
                fR = lpR2.lowPass (lpR1.lowPass (tR)) + hpR2.highPass (hpR1.highPass (tR));
            }
            else
            {
                fL = lpL2.lowPass (lpL1.lowPass (hpL2.highPass (hpL1.highPass (tL))));
                fR = lpR2.lowPass (lpR1.lowPass (hpR2.highPass (hpR1.highPass (tR))));
            }

            const float mid = (fL + fR) * 0.5f;
            const float side = (fL - fR) * 0.5f * width;
            texGain += (textureTarget - texGain) * gc;
            outGain += (outputTarget - outGain) * gc;
            inGain += (inputTarget - inGain) * gc;
            const float g = texGain * follow;

            left[i] = finiteOrZero (((mid + side) * g + inL * inGain) * outGain);
            right[i] = finiteOrZero (((mid - side) * g + inR * inGain) * outGain);

            ++meterCount;
            levelMax = std::max (levelMax, level);
            gainMax = std::max (gainMax, follow);
            if (meterCount >= meterDecimation)
            {
                int start1, size1, start2, size2;
                meterFifo.prepareToWrite (1, start1, size1, start2, size2);
                if (size1 + size2 == 1)
                {
                    meterPoints[(size_t) (size1 == 1 ? start1 : start2)] = { levelMax, gainMax };
                    meterFifo.finishedWrite (1);
                }
                meterCount = 0;
                levelMax = gainMax = 0.0f;
            }
        }
        done += m;
    }

    envelopeLevel = env;
    peakLevel = peak;
    textureGainSmoothed = texGain;
    outputGainSmoothed = outGain;
    inputGainSmoothed = inGain;

    followGain.store (envelopeOn ? (duck ? 1.0f - env : env) : 1.0f);
    playPosition.store (currentSample != nullptr && currentPosition >= 0.0 && current.frames > 0
                            ? (float) (currentPosition / current.frames)
                            : -1.0f);
}

int FollowEngine::readMeterPoints (MeterPoint* destination, int maxPoints) noexcept
{
    int start1, size1, start2, size2;
    meterFifo.prepareToRead (std::max (0, maxPoints), start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
        destination[i] = meterPoints[(size_t) (start1 + i)];
    for (int i = 0; i < size2; ++i)
        destination[size1 + i] = meterPoints[(size_t) (start2 + i)];
    meterFifo.finishedRead (size1 + size2);
    return size1 + size2;
}
} // namespace sablewake
