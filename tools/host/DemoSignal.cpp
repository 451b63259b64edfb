/*
 * Builds the demo groove by walking a sixteenth-note grid at 120 BPM and mixing kick, snare and
 * plucked-string voices into a zeroed stereo buffer, each voice cut off at the buffer's end. A
 * single fixed-seed Random feeds snare noise and pluck lines in step order, so the output depends
 * only on rate and length. Afterwards the whole buffer is normalised to a peak of 0.5, and values
 * below the smallest normal float are set to zero.
 */
#include "DemoSignal.h"
#include <juce_core/juce_core.h>
#include <cmath>
#include <vector>

namespace drevane::host
{
namespace
{
constexpr double bpm = 120.0;
constexpr double pi = juce::MathConstants<double>::pi;

void addKick (juce::AudioBuffer<float>& out, juce::int64 start, double rate)
{
    // 0.35 s long, with the pitch sweeping from 130 Hz (45 + 85 at t = 0) down towards 45 Hz.
    const int length = (int) (0.35 * rate);
    double phase = 0.0;
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / rate;
        const double frequency = 45.0 + 85.0 * std::exp (-t * 30.0);
        phase += 2.0 * pi * frequency / rate;
        const double fade = 1.0 - (double) i / length; // ends at exactly zero
        const float s = (float) (0.9 * std::sin (phase) * std::exp (-t * 9.0) * fade);
        for (int c = 0; c < out.getNumChannels(); ++c)
            out.addSample (c, (int) start + i, s);
    }
}

void addSnare (juce::AudioBuffer<float>& out, juce::int64 start, double rate, juce::Random& random)
{
    const int length = (int) (0.2 * rate);
    float previous = 0.0f;
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / rate;
        const float noise = random.nextFloat() * 2.0f - 1.0f;
        // Subtracting 0.6 of the previous noise value removes low frequencies, which leaves more
        // highs.
        const float bright = noise - 0.6f * previous; // tilt the noise upwards
        previous = noise;
        const double fade = 1.0 - (double) i / length;
        const double body = 0.25 * std::sin (2.0 * pi * 190.0 * t) * std::exp (-t * 25.0);
        const float s = (float) ((0.35 * bright * std::exp (-t * 22.0) + body) * fade);
        // The left channel gets 90% of the right's level.
        out.addSample (0, (int) start + i, s * 0.9f);
        if (out.getNumChannels() > 1)
            out.addSample (1, (int) start + i, s);
    }
}

// A Karplus-Strong string, panned by `pan` (0 left .. 1 right).
void addPluck (juce::AudioBuffer<float>& out, juce::int64 start, double rate, double frequency,
               float pan, juce::Random& random)
{
    // The delay line is one period long: at 44100 Hz a 220 Hz note gives 200 samples; the line is
    // never shorter than 2.
    const int period = juce::jmax (2, (int) std::lround (rate / frequency));
    std::vector<float> line ((size_t) period);
    for (auto& s : line)
        s = random.nextFloat() * 2.0f - 1.0f;

    const int length = (int) (0.45 * rate);
    // Equal-power panning at half amplitude: pan 0 gives left 0.5 and right 0, pan 1 the reverse.
    const float left = 0.5f * std::cos (pan * (float) pi * 0.5f);
    const float right = 0.5f * std::sin (pan * (float) pi * 0.5f);
    size_t index = 0;
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const size_t next = (index + 1) % line.size();
        const float s = line[index];
        // Averaging neighbours smooths the line, and 0.497 rather than 0.5 loses energy each pass,
        // so the string decays.
        line[index] = 0.497f * (line[index] + line[next]);
        index = next;
        const float fade = 1.0f - (float) i / (float) length;
        out.addSample (0, (int) start + i, s * left * fade);
        if (out.getNumChannels() > 1)
            out.addSample (1, (int) start + i, s * right * fade);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
{
    const int numSamples = juce::jmax (0, (int) std::lround (seconds * sampleRate));
    juce::AudioBuffer<float> out (2, numSamples);
    out.clear();

    juce::Random random (0x5ab1e);
    // 0.125 s per step: a quarter note of 0.5 s split in four.
    const double sixteenth = 60.0 / bpm / 4.0;
    // Rounded up, so a trailing partial step still starts its notes.
    const int totalSteps = (int) std::ceil (seconds / sixteenth);
    // Notes of the plucked line, one per eighth-note step of a bar (0 = rest).
    const double notes[] = { 220.0, 0.0, 261.63, 329.63, 0.0, 392.0, 329.63, 0.0 };

    for (int step = 0; step < totalSteps; ++step)
    {
        // 16 steps per bar; bars 3, 7, 11 and so on are skipped.
        const int bar = step / 16;
        if (bar % 4 == 3)
            continue; // every fourth bar is silent
        const int inBar = step % 16;
        // Example: step 5 at 48000 Hz starts at 5 × 0.125 × 48000 = 30000.
        const auto at = (juce::int64) std::llround (step * sixteenth * sampleRate);
        if (inBar == 0 || inBar == 8 || inBar == 10)
            addKick (out, at, sampleRate);
        if (inBar == 4 || inBar == 12)
            addSnare (out, at, sampleRate, random);
        // Plucks fall on even steps, and the note index inBar / 2 also sets the pan (index / 7, so
        // index 0 is hard left). Odd bars play each note at 0.75 of its frequency.
        if (inBar % 2 == 0 && notes[inBar / 2] > 0.0)
            addPluck (out, at, sampleRate, notes[inBar / 2] * (bar % 2 == 1 ? 0.75 : 1.0),
                      (float) (inBar / 2) / 7.0f, random);
    }

    // Peak at -6 dBFS, free of subnormals.
    const float peak = out.getMagnitude (0, numSamples);
    // A silent or empty buffer (zero seconds) is left as it is rather than divided by zero.
    if (peak > 0.0f)
        out.applyGain (0.5f / peak);
    for (int c = 0; c < out.getNumChannels(); ++c)
    {
        auto* d = out.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
            if (std::abs (d[i]) < std::numeric_limits<float>::min())
                d[i] = 0.0f;
    }
    return out;
}
} // namespace drevane::host
