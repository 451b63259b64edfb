#include "sablewake/GeneratedSounds.h"
#include "sablewake/NoiseGenerators.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <set>

namespace
{
using namespace sablewake;

// Renders are a few milliseconds each; share them between the tests of this program.
const vantor::SampleData& rendered (const juce::String& id)
{
    static std::map<juce::String, std::shared_ptr<vantor::SampleData>> cache;
    auto& s = cache[id];
    if (s == nullptr)
        s = renderGeneratedSound (id, 48000.0, 8.0);
    return *s;
}

bool sameAudio (const vantor::SampleData& a, const vantor::SampleData& b)
{
    if (a.buffer.getNumChannels() != b.buffer.getNumChannels() || a.buffer.getNumSamples() != b.buffer.getNumSamples())
        return false;
    for (int ch = 0; ch < a.buffer.getNumChannels(); ++ch)
        if (std::memcmp (a.buffer.getReadPointer (ch), b.buffer.getReadPointer (ch),
                         sizeof (float) * (size_t) a.buffer.getNumSamples()) != 0)
            return false;
    return true;
}

bool channelsEqual (const vantor::SampleData& s)
{
    return std::memcmp (s.buffer.getReadPointer (0), s.buffer.getReadPointer (1),
                        sizeof (float) * (size_t) s.buffer.getNumSamples()) == 0;
}

std::shared_ptr<vantor::SampleData> render (const NoiseRecipe& r, double rate = 48000.0, double seconds = 1.0)
{
    return renderNoise (r, "test", rate, seconds);
}
} // namespace

TEST (GeneratedSounds, TableAndIds)
{
    ASSERT_EQ (generatedSounds().size(), 13u);
    EXPECT_STREQ (generatedSounds().front().id, "crackle");
    EXPECT_STREQ (generatedSounds().back().id, "brown");
    EXPECT_EQ (generatedSoundName ("hum60"), "Mains Hum 60 Hz");
    EXPECT_EQ (generatedRecipe ("hum60").humHz, 60.0f);

    for (const char* id : { "", "Crackle", "CRACKLE", "crackle ", " crackle", "gen:crackle", "hum", "noise" })
    {
        SCOPED_TRACE (id);
        EXPECT_TRUE (generatedSoundName (id).isEmpty());
        EXPECT_EQ (renderGeneratedSound (id, 48000.0, 1.0), nullptr);
        EXPECT_EQ (generatedRecipe (id).kind, 1);
    }

    // Every sound has a seed of its own.
    std::set<int> kinds;
    for (const auto& s : generatedSounds())
        kinds.insert (generatedRecipe (s.id).kind);
    EXPECT_EQ (kinds.size(), 13u);
}

TEST (GeneratedSounds, RendersAreRepeatableAndDistinct)
{
    const auto again = renderGeneratedSound ("rain", 48000.0, 8.0);
    EXPECT_TRUE (sameAudio (*again, rendered ("rain")));
    EXPECT_FALSE (sameAudio (rendered ("rain"), rendered ("downpour")));
    EXPECT_FALSE (sameAudio (rendered ("white"), rendered ("pink")));
    EXPECT_FALSE (sameAudio (rendered ("hum50"), rendered ("hum60")));
}

TEST (GeneratedSounds, EverySoundIsAnEightSecondStereoLoopAtTheTargetLoudness)
{
    for (const auto& g : generatedSounds())
    {
        SCOPED_TRACE (g.id);
        const auto& s = rendered (g.id);
        ASSERT_EQ (s.buffer.getNumChannels(), 2);
        ASSERT_EQ (s.buffer.getNumSamples(), 384000);
        EXPECT_EQ (s.sampleRate, 48000.0);
        EXPECT_EQ (s.name, g.name);
        EXPECT_TRUE (s.path.isEmpty());
        EXPECT_EQ (s.overview.size(), 2048u);

        double sumSquares = 0.0;
        float peak = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < s.buffer.getNumSamples(); ++i)
            {
                const float v = s.buffer.getSample (ch, i);
                ASSERT_TRUE (std::isfinite (v));
                sumSquares += (double) v * v;
                peak = std::max (peak, std::abs (v));
            }
        const double rms = std::sqrt (sumSquares / (2.0 * 384000));
        // RMS 0.1, unless that would put the peak above 0.89: then the peak is 0.89.
        if (std::abs (peak - 0.89f) < 1e-4f)
            EXPECT_LT (rms, 0.1);
        else
        {
            EXPECT_NEAR (rms, 0.1, 1e-4);
            EXPECT_LT (peak, 0.89f);
        }
    }
    // Spiky sounds hit the peak cap; steady ones reach the RMS.
    EXPECT_NEAR (rendered ("crackle").buffer.getMagnitude (0, 384000), 0.89f, 1e-4f);
    EXPECT_LT (rendered ("white").buffer.getMagnitude (0, 384000), 0.89f);
}

TEST (GeneratedSounds, LoopSeamJoinsWithoutAStep)
{
    // Brown noise wanders far between the end and the start of a render; only a seam that
    // continues the tail makes the join as small as a step between neighbouring frames.
    for (const char* id : { "brown", "downpour", "hum50" })
    {
        SCOPED_TRACE (id);
        const auto& s = rendered (id);
        const int n = s.buffer.getNumSamples();
        for (int ch = 0; ch < 2; ++ch)
        {
            const float* x = s.buffer.getReadPointer (ch);
            float largestStep = 0.0f;
            for (int i = 1; i < n; ++i)
                largestStep = std::max (largestStep, std::abs (x[i] - x[i - 1]));
            EXPECT_LE (std::abs (x[0] - x[n - 1]), largestStep);
        }
    }
    // Without the seam brown noise jumps by far more than a step (so the check above bites).
    const auto& b = rendered ("brown");
    const float* x = b.buffer.getReadPointer (0);
    EXPECT_GT (std::abs (x[12000] - x[384000 - 1]), 10.0f * std::abs (x[0] - x[384000 - 1]));
}

TEST (GeneratedSounds, ChannelRules)
{
    // "record" (spread 0.4) crackles alike on both channels; its hiss differs.
    auto record = generatedRecipe ("record");
    EXPECT_FALSE (channelsEqual (*render (record)));
    record.hiss = 0.0f;
    EXPECT_TRUE (channelsEqual (*render (record)));

    // "crackle" (spread 0.8) clicks on each channel by itself.
    auto crackle = generatedRecipe ("crackle");
    crackle.rumble = 0.0f;
    const auto c = render (crackle);
    EXPECT_FALSE (channelsEqual (*c));
    int leftOnly = 0;
    for (int i = 0; i < c->buffer.getNumSamples(); ++i)
        if (std::abs (c->buffer.getSample (0, i)) > 0.3f && std::abs (c->buffer.getSample (1, i)) < 0.05f)
            ++leftOnly;
    EXPECT_GT (leftOnly, 0);
}

TEST (GeneratedSounds, HumAndBuzzBypassTheToneFilter)
{
    for (const char* id : { "hum50", "buzz" })
    {
        SCOPED_TRACE (id);
        auto r = generatedRecipe (id);
        r.hiss = r.crackle = 0.0f; // only the tones
        auto dark = r;
        dark.toneHz = 200.0f;
        EXPECT_TRUE (sameAudio (*render (r), *render (dark)));
    }
    // The filter does act on everything else.
    auto hiss = generatedRecipe ("hiss");
    auto darkHiss = hiss;
    darkHiss.toneHz = 200.0f;
    EXPECT_FALSE (sameAudio (*render (hiss), *render (darkHiss)));
}

TEST (GeneratedSounds, ToneCutoffIsCappedBelowNyquist)
{
    struct Case
    {
        double rate;
        float toneA, toneB;
        bool same;
    };
    const Case cases[] = {
        { 44100.0, 22000.0f, 21168.0f, true },  // capped at 0.48 x 44100
        { 44100.0, 21000.0f, 21168.0f, false },
        { 48000.0, 22000.0f, 23040.0f, false }, // used as is
        { 48000.0, 23040.0f, 30000.0f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << ": " << c.toneA << " vs " << c.toneB);
        auto a = generatedRecipe ("white");
        auto b = a;
        a.toneHz = c.toneA;
        b.toneHz = c.toneB;
        EXPECT_EQ (sameAudio (*render (a, c.rate, 0.5), *render (b, c.rate, 0.5)), c.same);
    }
}

TEST (GeneratedSounds, RainDropsNeedAFreeVoice)
{
    noise::Random random (12345);
    noise::RainVoices voices;
    for (int i = 0; i < noise::RainVoices::size; ++i)
        ASSERT_TRUE (voices.start (random, 48000.0f));
    EXPECT_EQ (voices.sounding(), 32);

    // With all 32 sounding a new drop is lost and draws nothing.
    const auto state = random.state();
    EXPECT_FALSE (voices.start (random, 48000.0f));
    EXPECT_EQ (random.state(), state);

    // Once a voice has died away there is room again.
    float l, r;
    for (int i = 0; i < 48000 && voices.sounding() == 32; ++i)
        voices.render (48000.0f, 1.0f, l, r);
    ASSERT_LT (voices.sounding(), 32);
    EXPECT_TRUE (voices.start (random, 48000.0f));
    EXPECT_NE (random.state(), state);
}

TEST (GeneratedSounds, OtherRatesAndShortLengths)
{
    for (double rate : { 22050.0, 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const auto s = renderGeneratedSound ("dusty", rate, 0.25);
        ASSERT_NE (s, nullptr);
        EXPECT_EQ (s->buffer.getNumSamples(), (int) (0.25 * rate));
        EXPECT_EQ (s->sampleRate, rate);
        EXPECT_GT (s->buffer.getRMSLevel (0, 0, s->buffer.getNumSamples()), 0.01f);
    }
    // Outside the contract, but never out of bounds.
    const auto tiny = renderGeneratedSound ("white", 48000.0, 0.01);
    ASSERT_NE (tiny, nullptr);
    EXPECT_EQ (tiny->buffer.getNumSamples(), 480);
    EXPECT_EQ (renderGeneratedSound ("white", 0.0, 8.0), nullptr);
}
