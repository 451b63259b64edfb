/*
 * Keeps the table of generated sounds with their recipes, finds entries by exact ID, and renders a
 * recipe into a stereo SampleData. A render runs N + H frames of a per-frame mix of generators fed
 * by one random stream. It writes the first N frames into the sample and the rest into a tail. It
 * then blends the tail into the head so the loop wraps without a jump, and finally scales the
 * result to a set loudness. The seed depends only on the recipe's kind, and each frame takes its
 * draws in a fixed order, so equal arguments give equal samples.
 */
#include "sablewake/GeneratedSounds.h"
#include "sablewake/NoiseGenerators.h"
#include "sablewake/StateVariableFilter.h"

namespace sablewake
{
namespace
{
struct Entry
{
    GeneratedSound sound;
    NoiseRecipe recipe;
};

// The setter runs on a default recipe and kind is set only afterwards, so the table's kind always
// wins; kind is the only input to the renderer's seed.
NoiseRecipe recipeOf (int kind, void (*setUp) (NoiseRecipe&))
{
    NoiseRecipe r;
    setUp (r);
    r.kind = kind;
    return r;
}

const std::vector<Entry>& entries()
{
    // Built on first call; the captureless lambdas convert to the plain function pointers recipeOf
    // takes. A field a lambda leaves alone keeps its NoiseRecipe default: hum50 keeps humHz 50,
    // while hum60 sets 60.
    static const std::vector<Entry> table {
        { { "crackle", "Vinyl Crackle" }, recipeOf (11, [] (NoiseRecipe& r) { r.crackle = 1; r.clicksPerSecond = 28; r.rumble = 0.25f; r.toneHz = 9000; }) },
        { { "record", "Old Record" }, recipeOf (12, [] (NoiseRecipe& r) { r.crackle = 0.8f; r.clicksPerSecond = 14; r.rumble = 0.4f; r.hiss = 0.35f; r.hum = 0.15f; r.toneHz = 6000; r.spread = 0.4f; }) },
        { { "dusty", "Dusty Groove" }, recipeOf (13, [] (NoiseRecipe& r) { r.crackle = 1; r.clicksPerSecond = 70; r.rumble = 0.15f; r.hiss = 0.15f; r.toneHz = 12000; }) },
        { { "rain", "Window Rain" }, recipeOf (21, [] (NoiseRecipe& r) { r.rain = 1; r.dropsPerSecond = 140; r.body = 0.5f; r.toneHz = 12000; r.spread = 1; }) },
        { { "downpour", "Downpour" }, recipeOf (22, [] (NoiseRecipe& r) { r.rain = 1; r.dropsPerSecond = 320; r.body = 1.2f; r.brown = 0.3f; r.toneHz = 9000; r.spread = 1; }) },
        { { "hiss", "Tape Hiss" }, recipeOf (31, [] (NoiseRecipe& r) { r.hiss = 1; r.toneHz = 11000; r.spread = 0.9f; }) },
        { { "hum50", "Mains Hum 50 Hz" }, recipeOf (41, [] (NoiseRecipe& r) { r.hum = 1; r.hiss = 0.04f; r.spread = 0.1f; }) },
        { { "hum60", "Mains Hum 60 Hz" }, recipeOf (42, [] (NoiseRecipe& r) { r.hum = 1; r.humHz = 60; r.hiss = 0.04f; r.spread = 0.1f; }) },
        { { "buzz", "Electric Buzz" }, recipeOf (43, [] (NoiseRecipe& r) { r.buzz = 1; r.hum = 0.3f; r.crackle = 0.2f; r.clicksPerSecond = 6; r.toneHz = 7000; r.spread = 0.3f; }) },
        { { "static", "Radio Static" }, recipeOf (51, [] (NoiseRecipe& r) { r.staticAmount = 1; r.crackle = 0.35f; r.clicksPerSecond = 40; r.hiss = 0.2f; r.toneHz = 8000; r.spread = 0.5f; }) },
        { { "white", "White Noise" }, recipeOf (61, [] (NoiseRecipe& r) { r.white = 1; r.toneHz = 22000; r.spread = 1; }) },
        { { "pink", "Pink Noise" }, recipeOf (62, [] (NoiseRecipe& r) { r.pink = 1; r.toneHz = 22000; r.spread = 1; }) },
        { { "brown", "Brown Noise" }, recipeOf (63, [] (NoiseRecipe& r) { r.brown = 1; r.toneHz = 22000; r.spread = 1; }) },
    };
    return table;
}

// Linear scan with exact string comparison; the pointer returned points into the static table and
// stays valid for the program's life.
const Entry* find (const juce::String& id)
{
    for (const auto& e : entries())
        if (id == e.sound.id)
            return &e;
    return nullptr;
}

// Per-channel state of the renderer.
struct Channel
{
    StateVariableFilter<float> click, staticBand, tone;
    noise::OnePole lp60, lp1800, lp2200;
    noise::Pink pink;
    noise::Brown brown;
    float clickAmp = 0.0f;
    float clickDecay = 0.99f;

    // The brown generator needs the rate for its correction filter; the other members are set up
    // in renderNoise.
    explicit Channel (float rate) : brown (rate) {}
};

// Frames beyond which a render is refused: ten minutes at 384 kHz.
constexpr double maxFrames = 600.0 * 384000.0;
} // namespace

const std::vector<GeneratedSound>& generatedSounds()
{
    // Copied from the table once, in table order; every later call returns the same vector.
    static const std::vector<GeneratedSound> sounds = [] {
        std::vector<GeneratedSound> s;
        for (const auto& e : entries())
            s.push_back (e.sound);
        return s;
    }();
    return sounds;
}

juce::String generatedSoundName (const juce::String& id)
{
    const auto* e = find (id);
    return e != nullptr ? juce::String (e->sound.name) : juce::String();
}

NoiseRecipe generatedRecipe (const juce::String& id)
{
    const auto* e = find (id);
    return e != nullptr ? e->recipe : NoiseRecipe {};
}

std::shared_ptr<vantor::SampleData> renderGeneratedSound (const juce::String& id, double sampleRate, double seconds)
{
    const auto* e = find (id);
    if (e == nullptr)
        return nullptr;
    return renderNoise (e->recipe, e->sound.name, sampleRate, seconds);
}

std::shared_ptr<vantor::SampleData> renderNoise (const NoiseRecipe& recipe, const juce::String& name,
                                                 double sampleRate, double seconds)
{
    // The negated form also refuses a NaN rate or length, which fails every comparison, and the
    // bound keeps the frame count well inside int. A zero length passes and yields an empty
    // sample.
    if (! (sampleRate > 0.0 && seconds >= 0.0 && seconds * sampleRate <= maxFrames))
        return nullptr;

    // Decaying clicks and drops would otherwise crawl through denormals.
    const juce::ScopedNoDenormals noDenormals;

    const NoiseRecipe& r = recipe;
    // Truncates: 8 s at 48000 Hz gives N = 384000.
    const int N = (int) (seconds * sampleRate);
    // The seam borrows a quarter second from past the end; a loop shorter than that gets
    // a seam as long as itself.
    const int H = std::min ((int) (sampleRate * 0.25), N);
    const float R = (float) sampleRate;

    // Frames 0 .. N-1 are rendered straight into the sample; the H frames past the end go
    // to a small tail buffer that only the seam reads.
    auto sample = std::make_shared<vantor::SampleData>();
    sample->buffer.setSize (2, N);
    // H frames, 12000 at 48000 Hz, are all the seam needs beyond the end.
    juce::AudioBuffer<float> tail (2, H);

    // The seed comes from kind alone, so two recipes with the same kind start from the same
    // stream.
    noise::Random random ((std::uint32_t) r.kind + 0x5EED0000u);

    // K is the static level's hold in frames, about 1/0.7 s: 68571 at 48000 Hz. cs glides
    // staticSmoothed towards each new target with a time constant of K frames.
    const int K = std::max (1, (int) (R / 0.7f));
    const float cs = 1.0f - std::exp (-1.0f / (float) K);
    // Per-frame chance against one unipolar draw: 28 clicks per second at 48000 Hz gives about
    // 0.00058.
    const float pc = r.clicksPerSecond / R;
    const float pd = r.dropsPerSecond / R;
    noise::RainVoices rain;

    // Each channel keeps its own filter and click state; Channel's constructor is explicit, hence
    // the spelled-out elements.
    Channel channels[2] { Channel (R), Channel (R) };
    for (auto& c : channels)
    {
        // Each centre or cut-off is capped at 0.48 of the rate, and the tone cut-off is also held
        // at 10 Hz or above.
        c.click.setCoefficients (stateVariableGain (std::min (2500.0f, 0.48f * R), R), 1.0f / 0.7f);
        c.staticBand.setCoefficients (stateVariableGain (std::min (1400.0f, 0.48f * R), R), 1.0f / 0.9f);
        c.tone.setCoefficients (stateVariableGain (std::min (std::max (r.toneHz, 10.0f), 0.48f * R), R), 1.0f / 0.7f);
        c.lp60.setup (60.0f, R);
        c.lp1800.setup (1800.0f, R);
        c.lp2200.setup (2200.0f, R);
    }

    double humPhase = 0.0;
    // The phase counts cycles from 0 to 1: 50 Hz at 48000 Hz steps 1/960 per frame.
    const double humStep = (double) r.humHz / sampleRate;
    float staticTarget = 0.0f, staticSmoothed = 0.0f;
    // hold starts at 0, so the first frame draws a static target at once.
    int hold = 0;

    float* const body[2] = { sample->buffer.getWritePointer (0), sample->buffer.getWritePointer (1) };
    float* const past[2] = { tail.getWritePointer (0), tail.getWritePointer (1) };

    // A single pass, so the tail continues the generator states and the random stream the body
    // ended with.
    for (int frame = 0; frame < N + H; ++frame)
    {
        float* const out[2] = { frame < N ? body[0] + frame : past[0] + (frame - N),
                                frame < N ? body[1] + frame : past[1] + (frame - N) };
        // The frame's shared draw; each channel blends it with its own draw by spread.
        const float w = random.bipolar();

        float humTone = 0.0f, buzzTone = 0.0f;
        // Hum and buzz share one phase, which advances only when either one is in the recipe.
        if (r.hum != 0.0f || r.buzz != 0.0f)
        {
            humPhase += humStep;
            humPhase -= std::floor (humPhase);
            const float a = (float) (juce::MathConstants<double>::twoPi * humPhase);
            const float sa = std::sin (a);
            if (r.hum != 0.0f)
                humTone = (sa + 0.5f * std::sin (2.0f * a) + 0.3f * std::sin (3.0f * a)) * 0.2f;
            if (r.buzz != 0.0f)
                buzzTone = std::tanh (5.0f * (0.6f * (2.0f * (float) humPhase - 1.0f) + 0.4f * sa)) * 0.2f;
        }

        if (--hold <= 0)
        {
            staticTarget = random.bipolar();
            hold = K;
        }
        staticSmoothed += (staticTarget - staticSmoothed) * cs;
        // Centred on 0.55, swinging by 0.45 times the smoothed target.
        const float staticLevel = 0.55f + 0.45f * staticSmoothed;

        float rainL = 0.0f, rainR = 0.0f;
        if (r.rain > 0.0f)
        {
            // These draws are taken only when the recipe has rain, so rain shifts every later
            // draw. render runs every frame, so sounding drops keep decaying between starts.
            if (pd > random.unipolar())
                rain.start (random, R);
            rain.render (R, r.spread, rainL, rainR);
        }

        float crackleLeft = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
        {
            auto& c = channels[ch];
            // Spread 0 gives both channels w, a mono noise; spread 1 gives each channel its own
            // draw.
            const float n = w + r.spread * (random.bipolar() - w);

            // Whenever crackle is on, the chance draw is taken for both channels; the right
            // channel starts its own click only when spread is above 0.5.
            if (r.crackle > 0.0f && pc > random.unipolar() && (ch == 0 || r.spread > 0.5f))
            {
                const float sign = random.unipolar() < 0.5f ? -1.0f : 1.0f;
                const float u1 = random.unipolar();
                const float u2 = random.unipolar();
                c.clickAmp = sign * (0.2f + 0.8f * u1 * u2);
                // The decay's time constant is 0.2 ms plus up to 1.2 ms scaled by the draw,
                // converted to frames by R.
                c.clickDecay = std::exp (-1.0f / ((0.0002f + 0.0012f * random.unipolar()) * R));
            }

            // The burst's draw happens for every channel and frame, crackle or not.
            const float burstNoise = random.bipolar();

            float crackle = 0.0f;
            if (r.crackle > 0.0f)
            {
                const float burst = 2.0f * c.click.bandPass (burstNoise * c.clickAmp);
                // A click is its decaying step plus its band-passed burst, with the rumble of
                // low-passed noise under it.
                crackle = 0.3f * c.clickAmp + burst + r.rumble * c.lp60.process (n);
                c.clickAmp *= c.clickDecay;
                // With spread at 0.5 or less the right channel takes the left's crackle, so the
                // clicks sit in the centre.
                if (ch == 0)
                    crackleLeft = crackle;
                else if (r.spread <= 0.5f)
                    crackle = crackleLeft;
            }

            float mix = r.crackle * crackle;
            if (r.hiss != 0.0f)
                mix += r.hiss * 0.5f * (n - c.lp1800.process (n));
            if (r.body != 0.0f)
                mix += r.body * 0.25f * c.lp2200.process (n);
            if (r.rain != 0.0f)
                mix += r.rain * (ch == 0 ? rainL : rainR);
            if (r.staticAmount != 0.0f)
                mix += r.staticAmount * staticLevel * c.staticBand.bandPass (n);
            if (r.white != 0.0f)
                mix += r.white * 0.3f * n;
            if (r.pink != 0.0f)
                mix += r.pink * c.pink.process (n);
            if (r.brown != 0.0f)
                mix += r.brown * c.brown.process (n);

            *out[ch] = c.tone.lowPass (mix) + r.hum * humTone + r.buzz * buzzTone;
        }
    }

    // Level is measured over the whole loop after the seam blend, across both channels.
    double sumSquares = 0.0;
    float peak = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
    {
        const float* after = tail.getReadPointer (ch);
        float* d = sample->buffer.getWritePointer (ch);
        // The head fades from the rendered tail into the rendered head, so the loop's first
        // frame continues its last.
        for (int l = 0; l < H; ++l)
        {
            // Cosine and sine weights keep the blend's power even. At l = 0 the head is tail frame
            // 0, the frame that directly follows body frame N-1; by l = H it is all rendered head.
            const float t = ((float) l / (float) H) * (noise::pi * 0.5f);
            d[l] = std::cos (t) * after[l] + std::sin (t) * d[l];
        }
        for (int i = 0; i < N; ++i)
        {
            sumSquares += (double) d[i] * (double) d[i];
            peak = std::max (peak, std::abs (d[i]));
        }
    }

    // An empty render skips scaling, which would divide by zero.
    if (N > 0)
    {
        // The gain aims at an RMS of 0.1 unless that pushes the peak past 0.89. For example, RMS
        // 0.05 gives a gain of 2, but with a peak of 0.6 that makes 1.2, so the gain becomes
        // 0.89/0.6 ≈ 1.48.
        const double rms = std::sqrt (sumSquares / (2.0 * N));
        // A near-silent render keeps a gain of 1.
        double gain = rms > 1e-9 ? 0.1 / rms : 1.0;
        if (gain * peak > 0.89)
            gain = 0.89 / std::max ((double) peak, 1e-9);
        sample->buffer.applyGain ((float) gain);
    }

    sample->sampleRate = sampleRate;
    sample->name = name;
    sample->buildOverview();
    return sample;
}
} // namespace sablewake
