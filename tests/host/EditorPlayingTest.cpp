// The host program's editor command on the built bundle, with and without the demo signal
// playing in real time: the pictures at the default and the largest size, and probes that
// find the follow trace and the texture display's play marker only while audio plays.
#include "ScreenLock.h"
#include "PixelProbe.h"
#include "TestSupport.h"
#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
struct Picture
{
    juce::Image image;
    juce::String output;
};

// Runs drevane-host editor on the bundle and reads the PNG it wrote.
Picture runEditorCommand (const juce::File& folder, const char* size, bool play)
{
    const auto png = folder.getChildFile (juce::String (size) + (play ? "-playing" : "-idle") + ".png");
    juce::StringArray command { DREVANE_BINARY_DIR "/tools/host/drevane-host", "editor", DREVANE_BUNDLE_PATH,
                                "--size", size, "--png", png.getFullPathName() };
    if (play)
        command.add ("--play");

    Picture result;
    juce::ChildProcess process;
    if (! process.start (command))
    {
        ADD_FAILURE() << "cannot start " << command[0];
        return result;
    }
    result.output = process.readAllProcessOutput();
    EXPECT_TRUE (process.waitForProcessToFinish (60000));
    EXPECT_EQ (process.getExitCode(), 0u) << result.output;
    result.image = juce::ImageFileFormat::loadFrom (png);
    return result;
}

// A cell of the effect's 624-wide design at the picture's scale, shrunk by a margin (design px).
juce::Rectangle<int> cellAt (const juce::Image& image, juce::Rectangle<float> designCell, float margin)
{
    const float s = (float) image.getWidth() / 624.0f;
    return (designCell.reduced (margin) * s).toNearestInt();
}

// Columns of the area where some pixel of `playing` is clearly lighter than in `idle`.
int columnsWithLighterPixels (const juce::Image& playing, const juce::Image& idle, juce::Rectangle<int> area, int by)
{
    int columns = 0;
    for (int x = area.getX(); x < area.getRight(); ++x)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            if (lightness (playing.getPixelAt (x, y)) - lightness (idle.getPixelAt (x, y)) > by)
            {
                ++columns;
                break;
            }
    return columns;
}

// Columns of the area lighter than in `idle` over most of the area's height: a vertical line.
std::vector<int> lighterFullColumns (const juce::Image& playing, const juce::Image& idle, juce::Rectangle<int> area, int by)
{
    std::vector<int> found;
    for (int x = area.getX(); x < area.getRight(); ++x)
    {
        int lighter = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            lighter += lightness (playing.getPixelAt (x, y)) - lightness (idle.getPixelAt (x, y)) > by ? 1 : 0;
        if (lighter * 10 >= area.getHeight() * 7)
            found.push_back (x);
    }
    return found;
}

struct EditorPlaying : ::testing::Test
{
    TempFolder home;
    ScopedHome scoped { home.get() };
    TempFolder pictures;

    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X server (make test runs under xvfb-run)";
    }
};
} // namespace

TEST_F (EditorPlaying, PicturesAtBothSizesShowTheTraceAndThePlayMarkerOnlyWhilePlaying)
{
    struct Case { const char* size; int width, height; };
    for (const auto& c : { Case { "default", 624, 496 }, Case { "largest", 1560, 1240 } })
    {
        SCOPED_TRACE (c.size);
        Picture idle, playing;
        {
            ScreenLock screen; // the host program's window must be alone on the screen
            idle = runEditorCommand (pictures.get(), c.size, false);
            playing = runEditorCommand (pictures.get(), c.size, true);
        }
        ASSERT_TRUE (idle.image.isValid());
        ASSERT_TRUE (playing.image.isValid());
        EXPECT_EQ (playing.image.getWidth(), c.width);
        EXPECT_EQ (playing.image.getHeight(), c.height);
        EXPECT_EQ (idle.image.getBounds(), playing.image.getBounds());

        // The audio thread kept real time: about 94 blocks a second, never more.
        EXPECT_TRUE (playing.output.contains ("played: ")) << playing.output;
        const auto played = playing.output.fromFirstOccurrenceOf ("played: ", false, false);
        const int blocks = played.getIntValue();
        const int expected = played.fromFirstOccurrenceOf ("real time: ", false, false).getIntValue();
        EXPECT_GT (blocks, 200);
        EXPECT_NEAR (blocks, expected, expected / 10 + 2) << playing.output;

        // The follow trace: over two seconds of the groove the line and the silhouette cross
        // the whole display; an idle editor shows only the empty screen.
        const auto trace = cellAt (playing.image, { 24, 120, 576, 48 }, 4.0f);
        EXPECT_GT (columnsWithLighterPixels (playing.image, idle.image, trace, 40), trace.getWidth() * 8 / 10);
        const auto traceIdle = columnsWithLighterPixels (idle.image, idle.image, trace, 40);
        EXPECT_EQ (traceIdle, 0);

        // The play marker: one narrow vertical line across the waveform, absent when idle.
        const auto wave = cellAt (playing.image, { 24, 322, 256, 48 }, 6.0f);
        const auto marker = lighterFullColumns (playing.image, idle.image, wave, 30);
        ASSERT_FALSE (marker.empty());
        const float s = (float) c.width / 624.0f;
        EXPECT_LE (marker.back() - marker.front(), juce::roundToInt (3.0f * s) + 1) << "the marker is one line";
        EXPECT_TRUE (lighterFullColumns (idle.image, playing.image, wave, 30).empty()); // nothing in idle that playing lacks

        // The gain meter's bar fills while the texture follows the groove.
        const auto meter = cellAt (playing.image, { 472, 322, 128, 48 }, 6.0f);
        EXPECT_GT (columnsWithLighterPixels (playing.image, idle.image, meter, 40), meter.getWidth() / 4);
    }
}
