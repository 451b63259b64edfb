// Windows Media files: read on Windows, through JUCE's reader over the system's own decoder
// (GStreamer's under Wine); on other systems no reader takes them.
#include "vantor/SoundFileDecoder.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
juce::File wmaFixture (const char* name)
{
    return juce::File (DREVANE_SOURCE_DIR).getChildFile ("tests/fixtures").getChildFile (name);
}

#if JUCE_WINDOWS
// Under Wine the first 2048 decoded frames are not the file's signal: judged after them.
constexpr int wmaUnsettledFrames = 2048;

double wmaRms (const float* data, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) data[i] * data[i];
    return std::sqrt (sum / (to - from));
}

double wmaFrequency (const float* data, int from, int to, double rate)
{
    int crossings = 0;
    for (int i = from + 1; i < to; ++i)
        if ((data[i - 1] < 0.0f) != (data[i] < 0.0f))
            ++crossings;
    return crossings * 0.5 * rate / (to - from);
}

// The largest step from one frame to the next.
float wmaLargestStep (const float* data, int from, int to)
{
    float largest = 0.0f;
    for (int i = from + 1; i < to; ++i)
        largest = std::max (largest, std::abs (data[i] - data[i - 1]));
    return largest;
}
#endif
} // namespace

// The fixtures (tests/fixtures/make_fixtures.sh): 3 s of 440 Hz (left) and 880 Hz (right) at
// half scale, WMA v2 at 44.1 kHz, and 440 Hz mono, WMA v1 at 48 kHz.
TEST (WindowsMediaFile, DecodesOnWindowsOnly)
{
    struct Case
    {
        const char* file;
        double rate;
        int channels;
    };
    const Case cases[] = { { "tone-stereo.wma", 44100.0, 2 }, { "tone-mono.wma", 48000.0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto file = wmaFixture (c.file);
        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

        const auto sound = vantor::decodeSoundFile (file);
#if JUCE_WINDOWS
        ASSERT_TRUE (sound.succeeded()) << sound.error;
        EXPECT_EQ (sound.sampleRate, c.rate);
        EXPECT_EQ (sound.name, "tone-" + juce::String (c.channels == 1 ? "mono" : "stereo"));
        ASSERT_EQ (sound.audio.getNumChannels(), 2);
        const int frames = sound.audio.getNumSamples();
        EXPECT_NEAR (frames, 3.0 * c.rate, 0.05 * c.rate);

        const auto* left = sound.audio.getReadPointer (0);
        const auto* right = sound.audio.getReadPointer (1);
        const int from = wmaUnsettledFrames, to = frames - (int) (0.05 * c.rate);
        ASSERT_GT (to - from, (int) c.rate);
        EXPECT_NEAR (wmaFrequency (left, from, to, c.rate), 440.0, 2.0);
        const double rightHz = c.channels == 1 ? 440.0 : 880.0;
        EXPECT_NEAR (wmaFrequency (right, from, to, c.rate), rightHz, 2.0);
        EXPECT_NEAR (wmaRms (left, from, to), 0.5 / std::sqrt (2.0), 0.02);
        EXPECT_NEAR (wmaRms (right, from, to), 0.5 / std::sqrt (2.0), 0.02);
        // Every stretch of the file has the tone, and the tone runs on without a jump: no piece
        // was skipped, left silent or read from a misplaced seek (under Wine a seek lands up to
        // 33 frames off, so the file is read in order from its start).
        for (int at = from; at + 4096 <= to; at += 4096)
            ASSERT_NEAR (wmaRms (left, at, at + 4096), 0.5 / std::sqrt (2.0), 0.04) << "frames from " << at;
        const double stepPerHz = juce::MathConstants<double>::twoPi * 0.5 / c.rate; // the tone's steepest
        EXPECT_LT (wmaLargestStep (left, from, to), 1.5 * 440.0 * stepPerHz);
        EXPECT_LT (wmaLargestStep (right, from, to), 1.5 * rightHz * stepPerHz);

        if (c.channels == 1)
        {
            for (int i = 0; i < frames; ++i)
                ASSERT_EQ (left[i], right[i]) << "a mono file plays the same on both sides, frame " << i;
        }
#else
        EXPECT_EQ (sound.error, "Unsupported or unreadable file");
        EXPECT_EQ (sound.audio.getNumSamples(), 0);
#endif
    }
}

// A Windows Media file cut short inside its header. Only one such file is opened here: under
// Wine, opening many damaged ASF headers in one process can hang inside Wine.
TEST (WindowsMediaFile, DamagedHeaderIsUnreadable)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (wmaFixture ("tone-stereo.wma").loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 394u); // the fixture's header object is 394 bytes long
    bytes.setSize (200);

    drevane::test::TempFolder temp;
    const auto file = temp.get().getChildFile ("cut.wma");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    const auto sound = vantor::decodeSoundFile (file);
    EXPECT_EQ (sound.error, "Unsupported or unreadable file");
    EXPECT_EQ (sound.audio.getNumSamples(), 0);
}
