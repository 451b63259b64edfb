// The effect's editor as a host opens it: seventeen mapped components on their solver cells at
// every size, the widget chosen for each parameter with its label and help, the displays' help,
// no control for the loop region's edges, the refresh timer and what one tick does; the
// combo-box branch of the widget choice on a fixture; and the editor refreshing and painting
// while host threads change programs and restore states.
#include "EditorTestSupport.h"
#include "TestProduct.h"
#include "PixelProbe.h"
#include "ScreenLock.h"
#include "WavWriter.h"
#include "XErrorHandler.h"
#include "../processor/SoundTestSupport.h"

#include "AnimatedComponent.h"
#include "ChoiceButtons.h"
#include "ComponentProperties.h"
#include "effect_layout/Editor.h"
#include "layout/PaintLayout.h"
#include "layout/Rounding.h"
#include "sablewake/FilterCurve.h"
#include "sablewake/FollowDrevane.h"
#include "sablewake/SablewakeEditor.h"
#include "sablewake/SourceStrip.h"
#include "sablewake/TextureGain.h"
#include "sablewake/TextureWave.h"
#include "scope/Curve.h"
#include "vantor/Knob.h"
#include "vantor/ParamButton.h"
#include "vantor/ParameterFactory.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace drevane::test;
using sablewake::SablewakeEditor;

namespace
{
// Texts compared code point by code point, so a look-alike apostrophe or a composed accent
// shows as a different number.
std::vector<juce::uint32> codePoints (const juce::String& text)
{
    std::vector<juce::uint32> out;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        out.push_back ((juce::uint32) p.getAndAdvance());
    return out;
}

juce::Rectangle<int> cellAtScale (const cv::layout::Cell& cell, double s)
{
    auto edge = [s] (float v) { return (int) cv::layout::roundHalfEven ((double) v * s); };
    const int left = edge (cell.x), top = edge (cell.y);
    return { left, top, edge (cell.x + cell.w) - left, edge (cell.y + cell.h) - top };
}

using EditorTest = EffectFixture;
} // namespace

TEST_F (EditorTest, CreateEditorBuildsTheEffectEditorAtItsDesignSize)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* effect = dynamic_cast<SablewakeEditor*> (editor.get());
    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (editor->getWidth(), 624);
    EXPECT_EQ (editor->getHeight(), 496);
    EXPECT_TRUE (effect->hasLayout());
    EXPECT_TRUE (effect->layoutResult().warnings.isEmpty()) << effect->layoutResult().warnings.joinIntoString ("; ");
}

TEST_F (EditorTest, SeventeenComponentsSitOnTheirCellsAtEverySize)
{
    SablewakeEditor editor (processor);
    const auto& layout = editor.layoutResult();

    juce::StringArray ids;
    for (const auto& [id, component] : editor.getComponents())
        ids.add (id);
    EXPECT_EQ (ids, juce::StringArray ({ "$source", "envelope", "fall", "filter-curve", "follow-trace", "gain-meter", "hp",
                                         "lp", "mode", "mute", "output", "rise", "routing", "sens", "texture",
                                         "texture-wave", "width" }));

    // At the design size every component covers its cell exactly.
    const std::pair<const char*, juce::Rectangle<int>> designCells[] = {
        { "$source", { 12, 48, 600, 40 } },     { "follow-trace", { 24, 120, 576, 48 } },
        { "sens", { 32, 171, 112, 104 } },      { "mode", { 484, 211, 104, 24 } },
        { "texture-wave", { 24, 322, 256, 48 } }, { "routing", { 156, 396, 120, 24 } },
        { "filter-curve", { 312, 322, 128, 48 } }, { "gain-meter", { 472, 322, 128, 48 } },
        { "mute", { 476, 396, 56, 24 } },      { "output", { 536, 370, 64, 76 } },
    };
    for (const auto& [id, bounds] : designCells)
    {
        SCOPED_TRACE (id);
        ASSERT_NE (editor.findComponent (id), nullptr);
        EXPECT_EQ (editor.findComponent (id)->getBounds(), bounds);
    }

    struct Size { const char* what; int w, h; };
    // The constrainer's smallest size here is 375 x 298, so the smallest is set directly.
    for (const auto& size : { Size { "default", 624, 496 }, Size { "smallest", 374, 298 }, Size { "largest", 1560, 1240 } })
    {
        SCOPED_TRACE (size.what);
        editor.setSize (size.w, size.h);
        const double s = size.w / 624.0;
        for (const auto& [id, component] : editor.getComponents())
        {
            SCOPED_TRACE (id);
            const auto* cell = layout.findCell (id);
            ASSERT_NE (cell, nullptr);
            EXPECT_EQ (component->getBounds(), cellAtScale (*cell, s));
            EXPECT_EQ (component->getParentComponent(), &editor);
            EXPECT_TRUE (component->isVisible());
        }
    }
}

TEST_F (EditorTest, EachParameterGetsItsWidgetLabelAndHelp)
{
    enum Kind { knob, button, choices };
    struct Row
    {
        const char* id;
        Kind kind;
        int role; // knobs only
        juce::StringArray shown; // a knob's or button's label, or the choice buttons' texts
        const char* helpName;
        const char* helpText;
    };
    const Row rows[] = {
        { "sens", knob, 0, { "Sensitivity" }, "Sensitivity", "Input sensitivity of the envelope follower (Alt+drag: random range)" },
        { "rise", knob, 0, { "Rise" }, "Rise", "How fast the texture follows a louder input (Alt+drag: random range)" },
        { "fall", knob, 0, { "Fall" }, "Fall", "How fast the texture fades when the input gets quieter (Alt+drag: random range)" },
        { "envelope", button, -1, { "Envelope" }, "Envelope", "Let the input level drive the texture level" },
        { "mode", choices, -1, { "Follow", "Duck" }, "Env Mode",
          "Follow: texture rises with the input. Duck: texture drops when you play" },
        { "texture", knob, 2, { "Level" }, "Texture Level", " (Alt+drag: random range)" },
        { "width", knob, 2, { "Width" }, "Width", "Stereo width of the texture (Alt+drag: random range)" },
        { "routing", choices, -1, { "Series", "Parallel" }, "Filter Routing", "Filters in series or in parallel" },
        { "hp", knob, 2, { "High-pass" }, "High-pass", "High-pass filter on the texture (Alt+drag: random range)" },
        { "lp", knob, 2, { "Low-pass" }, "Low-pass", "Low-pass filter on the texture (Alt+drag: random range)" },
        { "mute", button, -1, { "Input Mute" }, "Input Mute", "Mute the input and keep only the texture" },
        { "output", knob, 2, { "Output" }, "Output", "Output level (Alt+drag: random range)" },
    };

    SablewakeEditor editor (processor);
    int parameterWidgets = 0;
    for (const auto& [id, component] : editor.getComponents())
        if (dynamic_cast<vantor::Knob*> (component) != nullptr || dynamic_cast<vantor::ParamButton*> (component) != nullptr
            || dynamic_cast<cv::ChoiceButtons*> (component) != nullptr || dynamic_cast<juce::ComboBox*> (component) != nullptr)
            ++parameterWidgets;
    EXPECT_EQ (parameterWidgets, 12);
    EXPECT_EQ (editor.numComboAttachments(), 0u);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        auto* c = editor.findComponent (row.id);
        ASSERT_NE (c, nullptr);
        EXPECT_EQ (c->getProperties()[cv::property::parameterID].toString(), row.id);
        EXPECT_EQ (c->getProperties()[cv::property::layoutCell].toString(), row.id);
        EXPECT_EQ (codePoints (helpNameOf (*c)), codePoints (row.helpName)) << helpNameOf (*c);
        EXPECT_EQ (codePoints (helpTextOf (*c)), codePoints (row.helpText)) << helpTextOf (*c);

        switch (row.kind)
        {
            case knob:
            {
                auto* k = dynamic_cast<vantor::Knob*> (c);
                ASSERT_NE (k, nullptr);
                EXPECT_EQ (k->getName(), row.shown[0]);
                EXPECT_EQ ((int) k->getSlider().getProperties()[cv::property::knobRole], row.role);
                ASSERT_TRUE (k->getStyle().has_value());
                EXPECT_FLOAT_EQ (k->getStyle()->cellWidth, editor.layoutResult().findCell (row.id)->w);
                EXPECT_TRUE (k->isAttached());
                break;
            }
            case button:
            {
                auto* b = dynamic_cast<vantor::ParamButton*> (c);
                ASSERT_NE (b, nullptr);
                EXPECT_EQ (b->getButtonText(), row.shown[0]);
                EXPECT_TRUE (b->isAttached());
                break;
            }
            case choices:
            {
                auto* b = dynamic_cast<cv::ChoiceButtons*> (c);
                ASSERT_NE (b, nullptr);
                juce::StringArray texts;
                for (int i = 0; i < b->getNumButtons(); ++i)
                    texts.add (b->getButton (i).getButtonText());
                EXPECT_EQ (texts, row.shown);
                break;
            }
        }
    }

    // The choice buttons are attached: a click moves the parameter.
    auto& mode = dynamic_cast<cv::ChoiceButtons&> (*editor.findComponent ("mode"));
    mode.getButton (1).triggerClick();
    pumpUntil ([&] { return processor.parameters().getRawParameterValue ("mode")->load() == 1.0f; }, 1000);
    EXPECT_EQ (processor.parameters().getRawParameterValue ("mode")->load(), 1.0f);
}

TEST_F (EditorTest, DisplaysAndStripCarryTheirOwnHelp)
{
    SablewakeEditor editor (processor);

    EXPECT_NE (dynamic_cast<sablewake::SourceStrip*> (editor.findComponent ("$source")), nullptr);
    EXPECT_EQ (editor.findComponent ("$source"), &editor.getSourceStrip());
    EXPECT_NE (dynamic_cast<sablewake::TextureWave*> (editor.findComponent ("texture-wave")), nullptr);
    EXPECT_NE (dynamic_cast<sablewake::TextureGain*> (editor.findComponent ("gain-meter")), nullptr);

    auto* follow = dynamic_cast<sablewake::FollowDrevane*> (editor.findComponent ("follow-trace"));
    ASSERT_NE (follow, nullptr);
    EXPECT_EQ (helpNameOf (*follow), "Follow");
    // Plain ASCII apostrophes (U+0027) throughout.
    EXPECT_EQ (codePoints (helpTextOf (*follow)),
               codePoints ("Ultimi due secondi: il livello d'ingresso (sagoma blu-grigia) e l'inviluppo reale della "
                           "texture (linea luminosa)"));

    auto* gain = editor.findComponent ("gain-meter");
    EXPECT_EQ (helpNameOf (*gain), "Texture gain");
    const auto gainText = juce::String ("Guadagno reale dell'inviluppo della texture; non ") + juce::String::charToString (0xe8)
                          + " il livello d'uscita";
    EXPECT_EQ (codePoints (helpTextOf (*gain)), codePoints (gainText));
    EXPECT_EQ (helpTextOf (*gain).length(), 70); // one code point for the accented e

    auto* curve = dynamic_cast<cv::scope::Curve*> (editor.findComponent ("filter-curve"));
    ASSERT_NE (curve, nullptr);
    EXPECT_EQ (curve->colour, juce::Colour (0xff79a8b8));
    EXPECT_FALSE (curve->getProperties().contains (cv::property::helpName));
    EXPECT_FALSE (curve->getProperties().contains (cv::property::helpText));

    // The curve draws this processor's filter response.
    ASSERT_TRUE (curve->function);
    processor.parameters().getParameter ("hp")->setValueNotifyingHost (0.8f);
    processor.parameters().getParameter ("routing")->setValueNotifyingHost (1.0f);
    const auto reference = sablewake::makeFilterCurveFunction (processor);
    for (const float x : { 0.0f, 0.1f, 0.5f, 0.9f, 1.0f })
        EXPECT_EQ (curve->function (x), reference (x)) << x;
}

TEST_F (EditorTest, StartAndEndHaveNoControlOfTheirOwn)
{
    SablewakeEditor editor (processor);
    EXPECT_EQ (editor.findComponent ("start"), nullptr);
    EXPECT_EQ (editor.findComponent ("end"), nullptr);
    for (auto* child : editor.getChildren())
    {
        const auto id = child->getProperties()[cv::property::parameterID].toString();
        EXPECT_NE (id, "start");
        EXPECT_NE (id, "end");
    }
    // The texture display edits both through its handles.
    auto* wave = editor.findComponent ("texture-wave");
    const auto* ids = wave->getProperties()[cv::property::parameterIDs].getArray();
    ASSERT_NE (ids, nullptr);
    EXPECT_EQ (ids->size(), 2);
    EXPECT_TRUE (ids->contains ("start"));
    EXPECT_TRUE (ids->contains ("end"));
}

TEST_F (EditorTest, AFileDroppedOnTheTextureViewIsImportedAndChosen)
{
    if (! hasDisplay() || ! installXErrorHandler())
        GTEST_SKIP() << "needs an X display";

    TempFolder desk;
    const auto source = writeWav (desk.get().getChildFile ("rain.wav"), 4800);
    ScreenLock screen;
    SablewakeEditor editor (processor);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    // Dragged in from outside over the middle of the texture display, as the window's drag
    // and drop delivers it: the display is the target and the drop reaches the import.
    auto* wave = editor.findComponent ("texture-wave");
    ASSERT_NE (dynamic_cast<sablewake::TextureWave*> (wave), nullptr);
    juce::ComponentPeer::DragInfo drag;
    drag.files = { source.getFullPathName() };
    drag.position = editor.getLocalPoint (wave, wave->getLocalBounds().getCentre());
    EXPECT_EQ (editor.getComponentAt (drag.position), wave);
    EXPECT_TRUE (peer->handleDragMove (drag));
    EXPECT_TRUE (peer->handleDragDrop (drag));

    const auto copy = processor.libraryFolder().getChildFile ("User/rain.wav");
    EXPECT_TRUE (pumpUntil ([&] { return processor.currentSound().sound == copy.getFullPathName(); }, 5000));
    EXPECT_EQ (processor.currentSound().category, "User");
    EXPECT_TRUE (copy.hasIdenticalContentTo (source));
    EXPECT_TRUE (waitForLoader());
    const auto playing = processor.getSampleSlot().current;
    ASSERT_NE (playing, nullptr);
    EXPECT_EQ (playing->path, copy.getFullPathName());

    editor.removeFromDesktop();
    pumpMessages (100);
}

TEST_F (EditorTest, TheTimerTicksEvery33MsAndATickRefreshesTheStrip)
{
    SablewakeEditor editor (processor);
    EXPECT_TRUE (editor.isTimerRunning());
    EXPECT_EQ (editor.getTimerInterval(), 33);
    editor.stopTimer(); // the test ticks it by hand

    auto& strip = editor.getSourceStrip();
    auto soundText = [&] { return dynamic_cast<juce::Button*> (strip.find ("sound"))->getButtonText(); };
    auto infoText = [&] { return dynamic_cast<juce::Label*> (strip.find ("info"))->getText(); };
    EXPECT_EQ (soundText(), sablewake::SablewakeProcessor::soundDisplayName (processor.currentSound()));

    // A sound chosen elsewhere (a preset, undo, the host) shows with the next tick, not before.
    const auto generated = processor.soundsInCategory ("Generated");
    ASSERT_GE (generated.size(), 3u);
    const auto other = generated[2].sound == processor.currentSound().sound ? generated[1] : generated[2];
    processor.selectSound (other);
    const auto shownBefore = soundText();
    EXPECT_NE (shownBefore, sablewake::SablewakeProcessor::soundDisplayName (other));
    editor.timerCallback();
    EXPECT_EQ (soundText(), sablewake::SablewakeProcessor::soundDisplayName (other));

    processor.selectSound ({});
    editor.timerCallback();
    EXPECT_EQ (soundText(), "No sound");
    EXPECT_EQ (infoText(), "Drop audio here");
}

namespace
{
// Counts the paints that cover the whole editor, which only a repaint of the whole editor asks for.
struct PaintCountingEditor : SablewakeEditor
{
    using SablewakeEditor::SablewakeEditor;

    void paint (juce::Graphics& g) override
    {
        if (g.getClipBounds() == getLocalBounds())
            ++wholePaints;
        ++paints;
        SablewakeEditor::paint (g);
    }

    void refresh() override
    {
        ++refreshes;
        SablewakeEditor::refresh();
    }

    std::atomic<int> wholePaints { 0 }, paints { 0 };
    int refreshes = 0;
};
} // namespace

TEST_F (EditorTest, TheLiveDisplaysDrawTheirStaticPicturesOncePerSize)
{
    // The three displays that repaint at the display's rate keep what does not move in a
    // picture of their own, drawn once per size.
    SablewakeEditor editor (processor);
    editor.stopTimer();
    auto& wave = dynamic_cast<sablewake::TextureWave&> (*editor.findComponent ("texture-wave"));
    auto& follow = dynamic_cast<sablewake::FollowDrevane&> (*editor.findComponent ("follow-trace"));
    auto& gain = dynamic_cast<sablewake::TextureGain&> (*editor.findComponent ("gain-meter"));

    struct Display { juce::Component& c; std::function<int()> builds; };
    const Display displays[] = { { wave, [&] { return wave.cacheBuilds(); } },
                                 { follow, [&] { return follow.backgroundBuilds(); } },
                                 { gain, [&] { return gain.panelBuilds(); } } };
    for (const auto& size : { juce::Point<int> (624, 496), juce::Point<int> (1560, 1240), juce::Point<int> (624, 496) })
    {
        editor.setSize (size.x, size.y);
        for (const auto& d : displays)
        {
            SCOPED_TRACE (juce::String (size.x) + " wide, display at " + d.c.getBounds().toString());
            const int builds = d.builds();
            (void) paintAt (d.c);
            EXPECT_EQ (d.builds(), builds + 1);
            (void) paintAt (d.c);
            EXPECT_EQ (d.builds(), builds + 1);
        }
    }
}

TEST_F (EditorTest, ATickRepaintsTheWholeEditorInAWindow)
{
    if (! hasDisplay() || ! installXErrorHandler())
        GTEST_SKIP() << "needs an X display";
    if (runningUnderWine())
        GTEST_SKIP() << "JUCE 7.0.5 hands repaints to Windows only after a DXGI vertical blank, which Wine 8 lacks";

    ScreenLock screen;
    PaintCountingEditor editor (processor);
    editor.stopTimer();
    EXPECT_EQ (editor.refreshes, 0); // the constructor's own refresh is the effect editor's
    editor.addToDesktop (0);
    editor.setVisible (true);
    // The window's first paint, slow under a sanitizer, then some quiet.
    EXPECT_TRUE (pumpUntil ([&] { return editor.wholePaints.load() > 0; }, 10000));
    pumpMessages (300);

    // Without ticks only the displays' own areas repaint.
    editor.wholePaints = 0;
    pumpMessages (300);
    EXPECT_EQ (editor.wholePaints.load(), 0);

    editor.timerCallback();
    EXPECT_EQ (editor.refreshes, 1);
    EXPECT_TRUE (pumpUntil ([&] { return editor.wholePaints.load() > 0; }, 2000));

    // The running timer keeps doing so, tick after tick (its rate is the benchmark's to measure:
    // a sanitizer's slow paints make it late).
    editor.wholePaints = 0;
    const int refreshesBefore = editor.refreshes;
    editor.startTimer (effect_layout::Editor::refreshIntervalMs);
    EXPECT_TRUE (pumpUntil ([&] { return editor.refreshes - refreshesBefore >= 10 && editor.wholePaints.load() >= 5; }, 10000));
    editor.removeFromDesktop();
    pumpMessages (100);
}

TEST_F (EditorTest, ThePaintOfTheWholeEditorIsOpaqueAndDrawsTheFrameOncePerSize)
{
    // Repainted 30 times a second, the editor paints its static frame from a picture made once
    // per size and pixel scale, and covers every pixel, so nothing behind it is painted.
    SablewakeEditor editor (processor);
    editor.stopTimer();
    EXPECT_TRUE (editor.isOpaque());

    struct Case { int w, h; float density; };
    int redraws = editor.frameRedraws();
    for (const auto& c : { Case { 624, 496, 1.0f }, Case { 1560, 1240, 1.0f }, Case { 936, 744, 2.0f }, Case { 374, 298, 1.0f } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + " at " + juce::String (c.density));
        editor.setSize (c.w, c.h);
        const auto first = paintAt (editor, c.density);
        const auto again = paintAt (editor, c.density);
        EXPECT_EQ (editor.frameRedraws(), redraws + 1);
        redraws = editor.frameRedraws();
        EXPECT_EQ (maxDifference (first, again), 0);
        const auto direct = paintDirect (c.w, c.h, c.density, [&] (juce::Graphics& g) { editor.paint (g); });
        EXPECT_LE (maxDifference (first, direct), 4);
        for (const auto corner : { juce::Point<int> (0, 0), juce::Point<int> (first.getWidth() - 1, first.getHeight() - 1) })
            EXPECT_EQ (first.getPixelAt (corner.x, corner.y).getAlpha(), 255);
    }

    // A value the frame does not show changes nothing in the editor's own paint.
    editor.setSize (624, 496);
    const auto before = paintAt (editor);
    processor.parameters().getParameter ("output")->setValueNotifyingHost (0.1f);
    EXPECT_EQ (maxDifference (before, paintAt (editor)), 0);
    EXPECT_EQ (editor.frameRedraws(), redraws + 1);
}

TEST_F (EditorTest, TheWholeEditorFromItsPicturesAndLayersMatchesDirectDrawing)
{
    // Frame picture, layers, text layers and the displays' pictures, copied onto the device,
    // against every widget and display drawn straight, with live displays, at the default and
    // the largest size and at twice the pixels.
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    SablewakeEditor editor (processor);
    editor.stopTimer();
    juce::Random random (1);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int n = 0; n < 200; ++n)
    {
        const bool burst = (n * 512) % 24000 < 4800;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, burst ? 0.5f * (random.nextFloat() * 2.0f - 1.0f) : 0.0f);
        processor.processBlock (buffer, midi);
        for (const auto& entry : editor.getComponents())
            if (auto* display = dynamic_cast<cv::AnimatedComponent*> (entry.second))
                display->update (0.01);
    }

    struct Case { int w, h; float density; };
    for (const auto& c : { Case { 624, 496, 1.0f }, Case { 1560, 1240, 1.0f }, Case { 624, 496, 2.0f } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + " at " + juce::String (c.density));
        editor.setSize (c.w, c.h);
        auto cached = [&] {
            juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) c.w * c.density),
                               juce::roundToInt ((float) c.h * c.density), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.density));
            editor.paintEntireComponent (g, true);
            return image;
        };
        const auto first = cached();
        const auto again = cached(); // now every picture and layer exists already
        const auto direct = paintDirect (c.w, c.h, c.density, [&] (juce::Graphics& g) { editor.paintEntireComponent (g, true); });
        EXPECT_EQ (maxDifference (first, again), 0);

        // Layers blended into a clear picture first round a level or two differently at their
        // edges; a misplaced, stale or resampled picture differs by far more and in many pixels.
        int over = 0;
        for (int y = 0; y < direct.getHeight(); ++y)
            for (int x = 0; x < direct.getWidth(); ++x)
                over += maxDifference (again, direct, { x, y, 1, 1 }) > 2 ? 1 : 0;
        EXPECT_LE ((double) over / (double) (direct.getWidth() * direct.getHeight()), 0.002);
        EXPECT_LE (maxDifference (again, direct), 24);
    }
}

//==============================================================================
namespace
{
// A processor whose parameters reach every branch of the widget choice.
class ChoiceProcessor : public vantor::BaseProcessor
{
public:
    ChoiceProcessor() : vantor::BaseProcessor (drevane::test::testProduct ("fixture", 0xff336699), makeParameters(), { { "Init", {} } }, 0.0) {}

    static vantor::ParameterLayout makeParameters()
    {
        vantor::ParameterLayout l;
        vantor::addChoice (l, "six", "Six Ways", { "One", "Two", "Three", "Four", "Five", "Six" });
        vantor::addChoice (l, "five", "Five Ways", { "A", "B", "C", "D", "E" });
        vantor::addChoice (l, "pair", "Pair", { "Left", "Right" });
        vantor::addBool (l, "flag", "Flag", false);
        vantor::addFloat (l, "level", "A Level Whose Name Runs Past Thirty-Two Characters", 0.0f, 1.0f, 0.5f, "",
                          vantor::noCentre);
        return l;
    }

    void prepareToPlay (double, int) override {}
    void processEffect (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};

cv::layout::Item cellItem (const char* id, cv::layout::WidgetKind widgetKind)
{
    cv::layout::Item i;
    i.id = id;
    i.widgetKind = widgetKind;
    return i;
}

cv::layout::Description choiceDescription()
{
    using namespace cv::layout;
    Description d;
    d.title = "Fixture";
    d.bands.push_back (sideBySide (
        { section ("a", "A", { row (RowKind::small, { cellItem ("six", WidgetKind::choiceButtons), cellItem ("five", WidgetKind::choiceButtons), cellItem ("pair", WidgetKind::comboBox) }) }, ""),
          section ("b", "B", { row (RowKind::small, { cellItem ("flag", WidgetKind::toggle), cellItem ("level", WidgetKind::knob), cellItem ("nothing", WidgetKind::knob) }) }, ""),
          section ("c", "C", { row (RowKind::small, { cellItem ("level", WidgetKind::knob) }) }, "") }));
    return d;
}

// The same controls with the first section split into two pages, so the layout has tabs.
cv::layout::Description pagedDescription()
{
    auto d = choiceDescription();
    auto& first = d.bands.front().children.front();
    cv::layout::Page one, two;
    one.id = "one";
    one.label = "One";
    one.rows = first.rows;
    two.id = "two";
    two.label = "Two";
    two.rows = { cv::layout::row (cv::layout::RowKind::small, { cellItem ("level", cv::layout::WidgetKind::knob) }) };
    first.rows.clear();
    first.pages = { one, two };
    return d;
}

struct ChoiceEditor : effect_layout::Editor
{
    explicit ChoiceEditor (ChoiceProcessor& p, cv::layout::Description d = choiceDescription())
        : effect_layout::Editor (p, std::move (d), {})
    {
        initialise();
    }

    using effect_layout::Editor::designWidth;
    using effect_layout::Editor::paintContent;
    using effect_layout::Editor::tabSelected;
};
} // namespace

TEST (EditorWidgetChoice, ManyChoicesOrAKindOneCellMakeACentredComboBox)
{
    EditorHome home;
    ChoiceProcessor processor;
    ChoiceEditor editor (processor);

    struct Row
    {
        const char* id;
        bool comboBox;
        juce::StringArray choices;
    };
    const Row rows[] = {
        { "six", true, { "One", "Two", "Three", "Four", "Five", "Six" } },
        { "five", false, { "A", "B", "C", "D", "E" } }, // five choices in a kind-5 cell stay buttons
        { "pair", true, { "Left", "Right" } },          // a kind-1 cell makes a box of any size
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        auto* c = editor.findComponent (row.id);
        ASSERT_NE (c, nullptr);
        EXPECT_EQ (helpNameOf (*c), processor.parameters().getParameter (row.id)->getName (64));
        EXPECT_EQ (c->getProperties()[cv::property::layoutCell].toString(), row.id);
        if (! row.comboBox)
        {
            auto* buttons = dynamic_cast<cv::ChoiceButtons*> (c);
            ASSERT_NE (buttons, nullptr);
            EXPECT_EQ (buttons->getNumButtons(), row.choices.size());
            continue;
        }
        auto* box = dynamic_cast<juce::ComboBox*> (c);
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->getName().isEmpty());
        EXPECT_EQ (box->getJustificationType().getFlags(), juce::Justification::centred);
        ASSERT_EQ (box->getNumItems(), row.choices.size());
        for (int i = 0; i < row.choices.size(); ++i)
        {
            EXPECT_EQ (box->getItemText (i), row.choices[i]);
            EXPECT_EQ (box->getItemId (i), i + 1);
        }
    }
    EXPECT_EQ (editor.numComboAttachments(), 2u);

    // The attachments the editor keeps tie box and parameter both ways.
    auto& six = dynamic_cast<juce::ComboBox&> (*editor.findComponent ("six"));
    EXPECT_EQ (six.getSelectedId(), 1);
    six.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (processor.parameters().getRawParameterValue ("six")->load(), 3.0f);
    auto* pair = processor.parameters().getParameter ("pair");
    pair->setValueNotifyingHost (1.0f);
    auto& pairBox = dynamic_cast<juce::ComboBox&> (*editor.findComponent ("pair"));
    EXPECT_TRUE (pumpUntil ([&] { return pairBox.getSelectedId() == 2; }, 1000));

    // The other branches, the label cut to 32 characters, the empty help rows of an unknown
    // product, and no widget for a cell without a parameter or for a second cell of an ID.
    EXPECT_NE (dynamic_cast<vantor::ParamButton*> (editor.findComponent ("flag")), nullptr);
    auto* level = dynamic_cast<vantor::Knob*> (editor.findComponent ("level"));
    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->getName(), juce::String ("A Level Whose Name Runs Past Thirty-Two Characters").substring (0, 32));
    EXPECT_EQ (helpNameOf (*level), "A Level Whose Name Runs Past Thirty-Two Characters");
    EXPECT_EQ (helpTextOf (*level), vantor::Knob::varyHelpSuffix);
    EXPECT_EQ (helpTextOf (*editor.findComponent ("flag")), "");
    EXPECT_EQ (editor.findComponent ("nothing"), nullptr);
    EXPECT_EQ (editor.getComponents().size(), 5u);
    int levelWidgets = 0;
    for (auto* child : editor.getChildren())
        if (child->getProperties()[cv::property::parameterID].toString() == "level")
            ++levelWidgets;
    EXPECT_EQ (levelWidgets, 1);
    // The first "level" cell is the one it sits in.
    EXPECT_EQ (level->getBounds(), cellAtScale (*editor.layoutResult().findCell ("level"), 1.0));
}

TEST (EditorWidgetChoice, WithoutADesignWidthItPlacesAndPaintsAtScaleOne)
{
    EditorHome home;
    ChoiceProcessor processor;
    ChoiceEditor editor (processor);
    editor.designWidth = 0;
    editor.setSize (300, 200);
    for (const auto& [id, component] : editor.getComponents())
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (component->getBounds(), cellAtScale (*editor.layoutResult().findCell (id), 1.0));
    }

    const int w = editor.layoutResult().width, h = editor.layoutResult().height;
    juce::Image painted (juce::Image::ARGB, w, h, true), expected (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (painted);
        editor.paintContent (g, editor.contentArea());
    }
    {
        juce::Graphics g (expected);
        cv::layout::paintLayout (editor.layoutResult(), g, 1.0f, {});
    }
    EXPECT_EQ (maxDifference (painted, expected), 0);
    int ink = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            ink += painted.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (ink, 0); // the panels were painted at all
}

TEST (EditorWidgetChoice, TheLayoutIsKeptInTheFramePictureOnlyWhileNoTabCanChange)
{
    // With every tab drawn selected the panels depend on the size alone and are painted once
    // into the frame's picture; a tab predicate makes them live again, painted on every paint,
    // so a tab that changes shows at once.
    EditorHome home;
    ChoiceProcessor processor;
    ChoiceEditor editor (processor, pagedDescription());
    ASSERT_GE (editor.layoutResult().tabs.size(), 2u);
    editor.setSize (editor.layoutResult().width, editor.layoutResult().height);
    for (auto* child : editor.getChildren())
        child->setVisible (false);

    auto snapshot = [&] { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f); };
    const auto allSelected = snapshot();
    const int redraws = editor.frameRedraws();
    EXPECT_EQ (maxDifference (allSelected, snapshot()), 0);
    EXPECT_EQ (editor.frameRedraws(), redraws);

    // The cached picture holds the same layout as painting it straight over the frame.
    const auto direct = paintDirect (editor.getWidth(), editor.getHeight(), 1.0f, [&] (juce::Graphics& g) { editor.paint (g); });
    EXPECT_LE (maxDifference (allSelected, direct), 4);

    bool selected = false;
    editor.tabSelected = [&selected] (const cv::layout::Tab&) { return selected; };
    const auto noneSelected = snapshot();
    EXPECT_EQ (editor.frameRedraws(), redraws + 1); // the picture is made again, without the layout
    EXPECT_GT (maxDifference (allSelected, noneSelected), 4);
    selected = true;
    EXPECT_LE (maxDifference (allSelected, snapshot()), 4);
    EXPECT_EQ (editor.frameRedraws(), redraws + 1);
}

//==============================================================================
// Host threads change programs and restore states, and an audio thread plays, while the
// message thread ticks the editor, paints it offscreen and runs its messages. Part of the
// ThreadSanitizer stage.
TEST (EditorThreads, HostProgramChangesAndRestoresWhileTheEditorRefreshesAndPaints)
{
    EditorHome home;
    sablewake::SablewakeProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    SablewakeEditor editor (processor);
    editor.stopTimer(); // ticked by hand below, so the loop controls the pace

    processor.setCurrentProgram (3);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    processor.setCurrentProgram (0);

    std::atomic<bool> done { false };
    std::atomic<int> changes { 0 }, blocks { 0 };
    std::thread host ([&] {
        for (int i = 0; ! done.load(); ++i)
        {
            if (i % 4 == 3)
                processor.setStateInformation (saved.getData(), (int) saved.getSize());
            else
                processor.setCurrentProgram (i % processor.getNumPrograms());
            ++changes;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int n = 0; ! done.load(); ++n)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (n * 512 + i)));
            processor.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    auto* follow = dynamic_cast<cv::AnimatedComponent*> (editor.findComponent ("follow-trace"));
    ASSERT_NE (follow, nullptr);
    // At least 1.5 s and a dozen ticks: under ThreadSanitizer the first paints alone take seconds.
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    int ticks = 0;
    while (juce::Time::getMillisecondCounter() < end || ticks < 12)
    {
        editor.timerCallback();
        follow->update (0.033);
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (image.getWidth(), editor.getWidth());
        pumpMessages (5);
        ++ticks;
    }
    done = true;
    host.join();
    audio.join();

    EXPECT_GT (changes.load(), 10);
    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (ticks, 10);

    // Once the deferred selections have run, a tick shows the sound the processor ended on.
    pumpMessages (200);
    editor.timerCallback();
    auto* sound = dynamic_cast<juce::Button*> (editor.getSourceStrip().find ("sound"));
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (sound->getButtonText(), sablewake::SablewakeProcessor::soundDisplayName (processor.currentSound()));
}

