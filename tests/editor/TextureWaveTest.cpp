/*
 * Tests the texture waveform view: the column binning it draws with, the key of its cached
 * picture, what it reports as a source, how drags write the start and end parameters, how the
 * region, play marker and prompt are painted, when its cache is rebuilt, and which file drops it
 * takes. The fixture loads a sample with a synthetic overview and hides the play marker with a
 * position of -1. It reads parameters both as the host sees them and through the value pointers
 * the sound uses. Painted images are checked against paintDirect, which uses the same background
 * and overlay functions, within a small tolerance.
 */
#include "../uikit/MouseEvents.h"
#include "ComponentProperties.h"
#include "PixelProbe.h"
#include "TestSupport.h"
#include "sablewake/SablewakeProcessor.h"
#include "sablewake/SourceStrip.h"
#include "sablewake/TextureWave.h"
#include <gtest/gtest.h>
#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace drevane::test;
using sablewake::TextureWave;

namespace
{
// The audio buffer is two silent channels of 64 samples, so only the overview carries shape. Bin i
// spans -peak (i % 5 + 1) / 5 to peak (i % 3 + 1) / 3. At peak 0.1, bin 0 is about -0.02 to 0.033,
// and any bin with i % 5 == 4 or i % 3 == 2 reaches the full peak.
std::shared_ptr<vantor::SampleData> sampleWithOverview (int bins, float peak)
{
    auto sample = std::make_shared<vantor::SampleData>();
    sample->buffer.setSize (2, 64);
    sample->buffer.clear();
    for (int i = 0; i < bins; ++i)
        sample->overview.push_back ({ -peak * (float) (i % 5 + 1) / 5.0f, peak * (float) (i % 3 + 1) / 3.0f });
    return sample;
}

// Counts what the host hears from one parameter: value changes and gesture edges.
struct HostEar : juce::AudioProcessorParameter::Listener
{
    // The listener is removed in the destructor, so an ear must not outlive its parameter. The
    // tests create ears after their setup, so the setup writes are not counted.
    explicit HostEar (juce::AudioProcessorParameter& p) : parameter (p) { p.addListener (this); }
    ~HostEar() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++values; }
    void parameterGestureChanged (int, bool starting) override { log.add (starting ? "begin" : "end"); }
    juce::AudioProcessorParameter& parameter;
    int values = 0;
    juce::StringArray log;
};

// A texture display 206 x 48 (scale 1): the plot runs from x 3, 200 wide, centre line at 24.
struct WaveFixture : ::testing::Test
{
    sablewake::SablewakeProcessor processor;
    TextureWave view { processor };

    WaveFixture()
    {
        view.setSize (206, 48);
        // A negative play position means no marker is drawn, as the PlayMarker test confirms.
        processor.getEngine().playPosition.store (-1.0f);
        processor.getSampleSlot().set (sampleWithOverview (2048, 0.1f));
    }

    // The id must name a parameter of the processor, because the result of getParameter is
    // dereferenced as it is.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameters().getParameter (id); }
    float valueOf (const char* id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }
    // Takes the host path: the value is normalised and listeners hear the change, but no gesture
    // edges are sent.
    void setValue (const char* id, float v) { parameter (id).setValueNotifyingHost (parameter (id).convertTo0to1 (v)); }
    // What the sound uses: the vary motion moves it away from the parameter.
    void setEffective (const char* id, float v) { processor.valuePointer (id)->store (v); }

    void drag (float from, float to)
    {
        const juce::Point<float> a { from, 20.0f }, b { to, 20.0f };
        view.mouseDown (mouseEvent (view, a, leftButton, a));
        // Press and release are both at y 20. When they share an x, no drag event is sent, so the
        // call acts as a plain click.
        if (to != from)
            view.mouseDrag (mouseEvent (view, b, leftButton, a, 1, true));
        view.mouseUp (mouseEvent (view, b, {}, a, 1, to != from));
    }

    juce::Image reference (float density, bool withOverlay = true)
    {
        const auto sample = processor.getSampleSlot().current;
        // Start and end come from the value pointers, which hold what the sound uses, not from the
        // parameters.
        const float start = processor.valuePointer ("start")->load(), end = processor.valuePointer ("end")->load();
        const float play = processor.getEngine().playPosition.load();
        return paintDirect (view.getWidth(), view.getHeight(), density, [&] (juce::Graphics& g) {
            const float w = (float) view.getWidth(), h = (float) view.getHeight();
            sablewake::paintTextureWaveBackground (g, w, h, h / 48.0f, sample.get());
            if (withOverlay)
                sablewake::paintTextureWaveOverlay (g, w, h, h / 48.0f, sample != nullptr && ! sample->overview.empty(), start, end, play);
        });
    }
};
} // namespace

TEST (TextureWaveColumns, AColumnShowsTheLargestMagnitudeOfItsPairs)
{
    // The binning the waveform is drawn with: a column from t0 to t1 of the sample takes the
    // pairs floor (t0 n) to floor (t1 n), the last pair at most.
    const std::vector<vantor::SampleData::Bin> overview = { { -0.1f, 0.2f }, { -0.5f, 0.1f }, { 0.0f, 0.3f }, { -0.05f, 0.9f } };
    struct Case { float t0, t1, expected; };
    const Case cases[] = {
        { 0.0f, 0.2f, 0.2f },  // pair 0 alone
        { 0.0f, 0.25f, 0.5f }, // 0..1: the pair a column ends on counts
        { 0.3f, 0.6f, 0.5f },  // 1..2
        { 0.5f, 0.7f, 0.3f },  // 2..2
        { 0.7f, 1.0f, 0.9f },  // 2..3: the end stops at the last pair
        { 0.9f, 1.0f, 0.9f },  // 3..3
        { 0.6f, 0.3f, 0.0f },  // an empty stretch
    };
    // Each pair counts by its larger magnitude: pair 1, (-0.5, 0.1), gives 0.5, so any column
    // reaching it reads 0.5. With four pairs, t 0.25 maps to pair floor (1.0) = 1.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (sablewake::columnPeak (overview, c.t0, c.t1), c.expected) << c.t0 << " to " << c.t1;

    EXPECT_FLOAT_EQ (sablewake::columnPeak ({ { -1.5f, 0.2f } }, 0.0f, 1.0f), 1.0f); // at most full height
    // An empty overview reads as zero height.
    EXPECT_FLOAT_EQ (sablewake::columnPeak ({}, 0.0f, 1.0f), 0.0f);
}

TEST (TextureWavePicture, ASampleMadeAfterAnotherWasFreedHasAKeyOfItsOwn)
{
    // An allocator hands a freed block to the next request of its size, so each sample here
    // is likely to sit where the one before it was.
    std::vector<cv::LayerKey> keys { sablewake::textureWavePictureKey (1.0f, nullptr) };
    for (int i = 0; i < 8; ++i)
    {
        // Each sample is released at the end of its pass, before the next one is made, and its key
        // is taken from its raw pointer.
        const auto sample = sampleWithOverview (2048, 0.1f);
        keys.push_back (sablewake::textureWavePictureKey (1.0f, sample.get()));
    }
    // Nine keys, the null one plus eight samples, are compared in all 36 pairs.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_TRUE (keys[i] != keys[j]) << i << " and " << j;
}

TEST_F (WaveFixture, SourceReadsTheSlotTheEngineAndTheEffectiveRegion)
{
    auto source = TextureWave::source (processor);
    EXPECT_FALSE ((bool) source.peaks) << "the view draws its own waveform";

    // With the fixture's play position of -1 there are no markers; positions 0 and 0.4 each give
    // one marker at that position.
    EXPECT_TRUE (source.markers().empty());
    processor.getEngine().playPosition.store (0.0f);
    EXPECT_EQ (source.markers(), std::vector<float> { 0.0f });
    processor.getEngine().playPosition.store (0.4f);
    EXPECT_EQ (source.markers(), std::vector<float> { 0.4f });

    setValue ("start", 20.0f);
    // The region follows the effective values, as percent over 100: 22 gives 0.22, even though the
    // parameter holds 20.
    setEffective ("start", 22.0f);
    setEffective ("end", 64.0f);
    EXPECT_NEAR (source.region().first, 0.22f, 1e-6f);
    EXPECT_NEAR (source.region().second, 0.64f, 1e-6f);
    EXPECT_FALSE ((bool) source.channelCount);
    EXPECT_FALSE ((bool) source.regionVisible);

    // parameterValue also reports effective values, including ids beyond the two handles such as
    // hp, and nothing for an unknown id.
    EXPECT_NEAR (*view.parameterValue ("start"), 22.0, 1e-5);
    EXPECT_NEAR (*view.parameterValue ("hp"), 20.0, 1e-5);
    EXPECT_FALSE (view.parameterValue ("nothing").has_value());
    // The layout cell and the parameter id list are published as component properties; the list
    // names only start, then end.
    EXPECT_EQ (view.getProperties()[cv::property::layoutCell].toString(), juce::String ("texture-wave"));
    const auto* ids = view.getProperties()[cv::property::parameterIDs].getArray();
    ASSERT_NE (ids, nullptr);
    EXPECT_EQ (ids->size(), 2);
    EXPECT_EQ ((*ids)[0].toString(), juce::String ("start"));
    EXPECT_EQ ((*ids)[1].toString(), juce::String ("end"));
}

TEST_F (WaveFixture, ADragWritesOnlyTheParameterOfItsHandle)
{
    struct Case
    {
        const char* name;
        float start, end;           // parameters
        float startVary, endVary;   // effective values (vary motion), 0: none
        float from, to;             // press and release x
        const char* moved;
        float movedTo;
    };
    // The plot maps percent to x as 3 + 2 p, so start 25 sits at 53 and end 75 at 153. A move of
    // 20 pixels is 10 percent: 53 to 73 gives 35, 153 to 183 gives 90, and drags past the other
    // edge stop at its value, 75 or 25.
    const Case cases[] = {
        { "start edge", 25, 75, 0, 0, 53, 73, "start", 35 },
        { "end edge", 25, 75, 0, 0, 153, 183, "end", 90 },
        { "start edge, end varying", 25, 75, 0, 70, 53, 73, "start", 35 },
        { "end edge, start varying", 25, 75, 30, 0, 153, 133, "end", 65 },
        { "start edge stops at the end", 25, 75, 0, 0, 53, 190, "start", 75 },
        { "end edge stops at the start", 25, 75, 0, 0, 153, 10, "end", 25 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setValue ("start", c.start);
        setValue ("end", c.end);
        if (c.startVary > 0)
            setEffective ("start", c.startVary);
        if (c.endVary > 0)
            setEffective ("end", c.endVary);
        const juce::String other = juce::String (c.moved) == "start" ? "end" : "start";
        const float otherBefore = valueOf (other.toRawUTF8());
        // Ears are attached after the setup writes, so they count only what the drag sends.
        HostEar moved (parameter (c.moved)), still (parameter (other.toRawUTF8()));

        drag (c.from, c.to);

        EXPECT_NEAR (valueOf (c.moved), c.movedTo, 0.01f);
        EXPECT_EQ (valueOf (other.toRawUTF8()), otherBefore) << "the other edge keeps its parameter";
        EXPECT_EQ (still.values, 0);
        EXPECT_TRUE (still.log.isEmpty());
        // A drag is exactly one gesture on the moved parameter, and after the release no handle is
        // left dragged.
        EXPECT_EQ (moved.log, juce::StringArray ({ "begin", "end" })) << "one gesture";
        EXPECT_GE (moved.values, 1);
        EXPECT_EQ (view.draggedHandle(), -1);
    }
}

TEST_F (WaveFixture, DraggingAHandleToWhereItIsSendsNothing)
{
    setValue ("start", 25.0f);
    setValue ("end", 75.0f);
    HostEar start (parameter ("start")), end (parameter ("end"));
    // Pressing the start handle without moving still opens and closes a gesture, but writes no
    // value.
    drag (53.0f, 53.0f);
    EXPECT_EQ (start.values, 0);
    EXPECT_EQ (end.values, 0);
    EXPECT_EQ (start.log, juce::StringArray ({ "begin", "end" }));

    // Outside the handles' reach nothing begins.
    drag (103.0f, 120.0f);
    // x 103 is the middle of the plot, 50 pixels from either handle; the logs still hold only the
    // two edges of the first drag.
    EXPECT_EQ (start.log.size() + end.log.size(), 2);
    EXPECT_EQ (start.values + end.values, 0);
}

TEST_F (WaveFixture, RegionPainting)
{
    processor.getSampleSlot().set (sampleWithOverview (2048, 0.8f)); // bars from y 9 to 39, every other column
    const auto screenOnly = reference (1.0f, false);
    // Teal here means blue above red by more than 10.
    const auto tealish = [] (juce::Colour c) { return c.getBlue() > c.getRed() + 10; };

    struct Case { const char* name; float start, end; bool whole; int handleA, handleB; };
    // Start 60 above end 40 collapses the region onto the start: both handles are expected at 3 +
    // 120 = 123, and x 101 inside is shaded. Start 0.05 with end 99.95 is drawn like the whole
    // sample.
    const Case cases[] = {
        { "0 to 100", 0, 100, true, -1, -1 },
        { "0.05 to 99.95", 0.05f, 99.95f, true, -1, -1 },
        { "25 to 75", 25, 75, false, 53, 153 },
        { "start above end", 60, 40, false, 123, 123 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setValue ("start", c.start);
        setValue ("end", c.end);
        const auto image = paintAt (view);
        EXPECT_LE (maxDifference (image, reference (1.0f)), 3);

        // x 101 on the centre line is 49 percent, inside 25 to 75.
        const juce::Rectangle<int> middle (101, 24, 1, 1);
        if (c.whole)
        {
            EXPECT_TRUE (tealish (image.getPixelAt (4, 5))) << "corner tick";
            EXPECT_TRUE (tealish (image.getPixelAt (201, 42))) << "corner tick";
            // A whole region draws only the corner ticks, so the inner area matches the bare
            // screen exactly.
            EXPECT_EQ (maxDifference (image, screenOnly, { 10, 3, 186, 42 }), 0) << "no shading, no handles";
        }
        else
        {
            EXPECT_TRUE (tealish (image.getPixelAt (c.handleA, 30)));
            EXPECT_TRUE (tealish (image.getPixelAt (c.handleB, 30)));
            EXPECT_TRUE (tealish (image.getPixelAt (c.handleA, 4))) << "handle knob";
            // x 21 and x 191 are at 9 and 94 percent, outside the region, so they must be darker
            // than the bare screen.
            EXPECT_LT (luminance (image.getPixelAt (21, 24)), luminance (screenOnly.getPixelAt (21, 24)) - 0.01f) << "shaded outside";
            EXPECT_LT (luminance (image.getPixelAt (191, 24)), luminance (screenOnly.getPixelAt (191, 24)) - 0.01f);
            const bool empty = c.handleA == c.handleB;
            if (empty)
            {
                EXPECT_LT (luminance (image.getPixelAt (101, 24)), luminance (screenOnly.getPixelAt (101, 24)) - 0.01f) << "nothing inside";
            }
            else
            {
                EXPECT_LE (maxDifference (image, screenOnly, middle), 12) << "inside barely tinted";
            }
        }
    }
}

TEST_F (WaveFixture, PlayMarker)
{
    setValue ("start", 0.0f);
    setValue ("end", 100.0f);
    const auto none = paintAt (view);
    EXPECT_LE (maxDifference (none, reference (1.0f)), 3);

    struct Case { float play; int x; };
    // The marker x is 3 + 200 times play, held within the plot: 0.5 gives 103, 1.0 and 1.5 both
    // give 203, and 0 gives 3.
    for (const auto& c : { Case { 0.5f, 103 }, Case { 1.0f, 203 }, Case { 1.5f, 203 }, Case { 0.0f, 3 } })
    {
        SCOPED_TRACE (c.play);
        processor.getEngine().playPosition.store (c.play);
        const auto image = paintAt (view);
        EXPECT_LE (maxDifference (image, reference (1.0f)), 3);
        // At x 203 the probe moves one pixel left, to 202, the last column of the 200-wide plot.
        const auto marker = image.getPixelAt (c.x - (c.x == 203 ? 1 : 0), 30);
        EXPECT_GT (marker.getRed(), marker.getBlue() + 40) << "amber";
        EXPECT_GT (luminance (marker), luminance (none.getPixelAt (c.x - (c.x == 203 ? 1 : 0), 30)) + 0.3f);
    }
    processor.getEngine().playPosition.store (-1.0f);
    EXPECT_EQ (maxDifference (paintAt (view), none), 0) << "no marker without a play position";
}

TEST_F (WaveFixture, PromptWithoutASampleOrOverview)
{
    // At 96 high the scale is 96 / 48 = 2, so the reference painted at density 1 also draws at
    // that scale.
    view.setSize (412, 96); // scale 2
    const auto withSample = paintAt (view);

    processor.getSampleSlot().set (nullptr);
    const auto prompt = paintAt (view);
    EXPECT_LE (maxDifference (prompt, reference (1.0f)), 3);
    EXPECT_GT (maxDifference (prompt, withSample, { 150, 30, 120, 36 }), 60) << "the prompt text in the middle";
    const auto screenOnly = reference (1.0f, false);
    // Comparing with the bare screen shows the prompt is actually drawn, not just the waveform
    // taken away.
    EXPECT_GT (maxDifference (prompt, screenOnly, { 180, 35, 100, 26 }), 60);

    // A sample object with zero overview bins is treated like no sample at all.
    processor.getSampleSlot().set (sampleWithOverview (0, 0.0f));
    EXPECT_EQ (maxDifference (paintAt (view), prompt), 0) << "an empty overview shows the prompt too";

    // No region either, whatever the parameters say.
    setValue ("start", 25.0f);
    EXPECT_EQ (maxDifference (paintAt (view), prompt), 0);
}

TEST_F (WaveFixture, CacheIsRebuiltForANewSampleObjectSizeOrPixelScale)
{
    (void) paintAt (view);
    // The first paint builds the cached picture once. Later paints reuse it while the sample
    // object, size and pixel scale stay the same.
    const int first = view.cacheBuilds();
    EXPECT_EQ (first, 1);
    const auto before = paintAt (view);
    EXPECT_EQ (view.cacheBuilds(), 1) << "region and marker are drawn live";
    setValue ("start", 30.0f);
    processor.getEngine().playPosition.store (0.5f);
    (void) paintAt (view);
    EXPECT_EQ (view.cacheBuilds(), 1);
    // Start and marker are put back so that the comparison with before differs only in the sample
    // object.
    setValue ("start", 0.0f);
    processor.getEngine().playPosition.store (-1.0f);

    processor.getSampleSlot().set (sampleWithOverview (2048, 0.1f)); // same overview, new object
    const auto after = paintAt (view);
    // A new object forces a rebuild even with identical bins, yet it paints the same pixels.
    EXPECT_EQ (view.cacheBuilds(), 2);
    EXPECT_EQ (maxDifference (before, after), 0);

    processor.getSampleSlot().set (sampleWithOverview (2048, 0.8f));
    const auto louder = paintAt (view);
    EXPECT_EQ (view.cacheBuilds(), 3);
    EXPECT_GT (maxDifference (louder, after, { 5, 3, 196, 42 }), 20);

    struct Step { int w, h; float density; int builds; };
    // Doubling the density rebuilds and repeating it does not; a new size and then a return to
    // density 1 each rebuild again.
    for (const auto& st : { Step { 206, 48, 2.0f, 4 }, Step { 206, 48, 2.0f, 4 }, Step { 300, 60, 2.0f, 5 }, Step { 300, 60, 1.0f, 6 } })
    {
        SCOPED_TRACE (juce::String (st.w) + "x" + juce::String (st.h) + " at " + juce::String (st.density));
        view.setSize (st.w, st.h);
        const auto image = paintAt (view, st.density);
        EXPECT_EQ (view.cacheBuilds(), st.builds);
        EXPECT_LE (maxDifference (image, reference (st.density)), 3);
    }
}

TEST_F (WaveFixture, DropsTakeOnlySupportedRegularFiles)
{
    TempFolder temp;
    const auto dir = temp.get();
    const ScopedHome home (dir); // "~/a.wav" would name a file that is there
    // Each file holds only the text x, so acceptance cannot depend on real audio content.
    auto make = [&] (const char* name) { auto f = dir.getChildFile (name); f.replaceWithText ("x"); return f.getFullPathName(); };
    const auto wav = make ("a.wav"), upper = make ("B.FLAC"), mp3 = make ("c.mp3"), text = make ("d.txt");
    dir.getChildFile ("folder.wav").createDirectory();
#if JUCE_WINDOWS
    // No FIFOs on Windows, but device names, which name a device in every folder. JUCE 7.0.5
    // makes symbolic links there only when built with MSVC.
    const auto fifo = dir.getChildFile ("nul.wav").getFullPathName();
#else
    const auto fifo = dir.getChildFile ("pipe.wav").getFullPathName();
    ASSERT_EQ (::mkfifo (fifo.toRawUTF8(), 0600), 0);
    const auto link = dir.getChildFile ("link.ogg");
    // The link replaces any file of that name and points at the regular a.wav; the broken link
    // points at gone, which is never created.
    ASSERT_TRUE (juce::File (wav).createSymbolicLink (link, true));
    const auto brokenLink = dir.getChildFile ("broken.aif");
    ASSERT_TRUE (dir.getChildFile ("gone").createSymbolicLink (brokenLink, true));
#endif

    struct Case { juce::StringArray paths; bool accepted; };
    // The view and SourceStrip::acceptsAudioFiles must give the same answer for each case.
    // Extensions match in any case. Folders, pipes, missing, relative and tilde paths are refused,
    // and so is an empty list, while a single acceptable path makes the whole list acceptable.
    const Case cases[] = {
        { { wav }, true },
        { { upper }, true },
        { { mp3 }, true },
#if ! JUCE_WINDOWS
        { { link.getFullPathName() }, true },                       // a link to a regular file
        { { brokenLink.getFullPathName() }, false },
#endif
        { { text }, false },
        { { dir.getChildFile ("folder.wav").getFullPathName() }, false },
        { { fifo }, false },                                        // would block a reader
        { { dir.getChildFile ("missing.wav").getFullPathName() }, false },
        { { "relative.wav" }, false },
        { { "~/a.wav" }, false },                                   // the import takes no such path
        { {}, false },
        { { text, fifo, wav }, true },                              // one is enough
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (view.isInterestedInFileDrag (c.paths), c.accepted) << c.paths.joinIntoString (", ");
        EXPECT_EQ (sablewake::SourceStrip::acceptsAudioFiles (c.paths), c.accepted) << c.paths.joinIntoString (", ");
    }

    view.filesDropped ({ text, wav }, 10, 10); // no drop handler: nothing happens
    juce::StringArray dropped;
    view.drop = [&] (const juce::StringArray& paths) { dropped = paths; };
    view.filesDropped ({ text, wav }, 10, 10);
    EXPECT_EQ (dropped, juce::StringArray (text, wav)) << "all paths go on; the import skips the rest";
}
