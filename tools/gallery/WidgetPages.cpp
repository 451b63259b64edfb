// Gallery pages of the kit's widgets: icon buttons, the vary slider's ring and text, the help
// bar, choice buttons, the source bar, and the live displays driven by synthetic sources.
#include "Gallery.h"

#include "ChoiceButtons.h"
#include "HelpBar.h"
#include "IconButton.h"
#include "SourceBar.h"
#include "Theme.h"
#include "VarySlider.h"
#include "scope/Curve.h"
#include "scope/Trace.h"
#include "scope/Wave.h"
#include "vantor/LookAndFeel.h"
#include <cmath>

namespace
{
using juce::Rectangle;

// The array order is the `kind` index given to each IconButton and the order of the name row under
// the grid; the loops below count 13 entries.
const char* iconNames[] = { "undo", "redo", "up", "down", "left", "right", "save",
                            "dice", "info", "power", "folder", "plus", "close" };

void paintIcons (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Icon buttons", "Thirteen icons at 20, 28 and 40 px; pill from 21 px; hover, toggled, disabled; on a dark bar");
    // state 0 is plain, 1 is painted as hovered, 2 toggled on, 3 disabled.
    struct Row { juce::String title; int size; bool dark; int state; };
    const Row rows[] = {
        { "20 px", 20, false, 0 }, { "28 px", 28, false, 0 }, { "40 px", 40, false, 0 },
        { "28 px hover", 28, false, 1 }, { "28 px toggled", 28, false, 2 }, { "28 px disabled", 28, false, 3 },
        { "dark bar", 22, true, 0 }, { "dark bar toggled", 22, true, 2 },
    };
    float y = area.getY() + 8;
    for (const auto& row : rows)
    {
        gallery::Canvas::label (g, { area.getX(), y, 110, (float) row.size }, row.title, juce::Justification::centredLeft);
        // The dark bar starts 4 px left of the first cell at 120, spans all 13 columns of 56 px
        // and reaches 5 px above and below the icons.
        if (row.dark)
            gallery::Canvas::darkBar (g, { area.getX() + 116, y - 5, 13 * 56.0f, (float) row.size + 10 });
        for (int kind = 0; kind < 13; ++kind)
        {
            // Each cell gets a fresh parent, and dark rows mark that parent before the button
            // joins it.
            juce::Component host;
            if (row.dark)
                cv::markOnDark (host);
            cv::IconButton b (iconNames[kind], kind);
            host.addAndMakeVisible (b);
            b.setToggleState (row.state == 2, juce::dontSendNotification);
            b.setEnabled (row.state != 3);
            const Rectangle<float> cell (area.getX() + 120 + (float) kind * 56, y, (float) row.size, (float) row.size);
            // The button's bounds sit at zero; its place on the page comes only from the graphics
            // origin set below. Example: kind 2 at 28 px lands at area x + 232.
            b.setBounds (cell.toNearestInt().withZeroOrigin());
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (cell.getTopLeft().roundToInt());
            // The hover look comes from the highlighted argument, since no mouse reaches these
            // buttons.
            b.paintButton (g, row.state == 1, false);
        }
        // Rows step by their size plus 22, so the 20 px row advances y by 42.
        y += (float) row.size + 22;
    }
    // Each 52 px label starts 12 px left of its cell, which centres it on a 28 px icon: 108 + 26 =
    // 120 + 14.
    for (int kind = 0; kind < 13; ++kind)
        gallery::Canvas::label (g, { area.getX() + 108 + (float) kind * 56, y - 8, 52, 14 }, iconNames[kind]);
}

void paintVaryAndHelp (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Vary slider and help bar", "Vary ranges mirrored for the knob painter with their label text; the help bar idle, explaining a knob, a button and a narrow bar");
    // Declared before every slider, so it outlives them; each slider also drops it (at the end of
    // its iteration) before being destroyed.
    vantor::LookAndFeel lnf (cv::colours::copper);

    float x = area.getX();
    for (float range : { 0.0f, 0.125f, 0.25f, 0.5f })
    {
        cv::VarySlider slider;
        slider.setLookAndFeel (&lnf);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The cast reaches juce::Slider's setRange, because VarySlider has a member named setRange
        // that is assigned a callback below.
        static_cast<juce::Slider&> (slider).setRange (0.0, 1.0);
        slider.setValue (0.55, juce::dontSendNotification);
        float live = 0.6f;
        // The callbacks report this loop's fixed range and ignore writes, so each ring shows
        // exactly 0, 0.125, 0.25 or 0.5.
        slider.getRange = [range] { return range; };
        slider.setRange = [] (float) {};
        // `live` is captured by reference; it and the slider both end with this iteration.
        slider.getLiveOffset = [&live] { return live; };
        // One direct timer tick, since nothing runs timers here, so what the slider refreshes on
        // its timer is current before painting.
        slider.timerCallback();
        gallery::Canvas::widget (g, slider, { x, area.getY() + 10, 112, 104 });
        gallery::Canvas::label (g, { x, area.getY() + 118, 112, 14 }, slider.varyText());
        slider.setLookAndFeel (nullptr);
        x += 130;
    }

    // `under` gives the component the bar explains (null for idle); widths above 1000 select scale
    // 2.
    struct HelpCase { juce::String title; std::function<juce::Component* (juce::Component& editor)> under; int width; };
    // The knob and button outlive every case; each case's editor adopts them hidden, and
    // removeAllChildren detaches them before that editor is destroyed so the next case can take
    // them again.
    juce::Slider knob;
    knob.setRange (20.0, 20000.0, 1.0);
    knob.setValue (8200.0);
    knob.setTextValueSuffix (" Hz");
    cv::setHelp (knob, "Low-pass", "Removes frequencies above this point");
    juce::TextButton button ("DELAY FEEDBACK");
    const HelpCase cases[] = {
        { "idle: the tagline", [] (juce::Component&) { return nullptr; }, 624 },
        { "a knob with help, value and text", [&] (juce::Component&) { return &knob; }, 624 },
        { "a capitals button: prettified, keyword text", [&] (juce::Component&) { return &button; }, 624 },
        { "scale 2", [&] (juce::Component&) { return &knob; }, 1248 },
        { "narrow", [&] (juce::Component&) { return &knob; }, 60 },
    };
    float y = area.getY() + 150;
    for (const auto& c : cases)
    {
        juce::Component editor;
        editor.setSize (1300, 400);
        editor.addChildComponent (knob);
        editor.addChildComponent (button);
        cv::HelpBar bar ("reactive texture layer");
        editor.addAndMakeVisible (bar);
        // Only the 1248-wide case (2 × 624) gets scale 2, which doubles the bar height to 52 px.
        const float s = c.width > 1000 ? 2.0f : 1.0f;
        bar.scale = s;
        bar.setBounds (0, 0, c.width, (int) (26 * s));
        bar.explain (c.under (editor));
        gallery::Canvas::label (g, { area.getX(), y, 300, 14 }, c.title, juce::Justification::centredLeft);
        gallery::Canvas::widget (g, bar, { area.getX(), y + 16, (float) c.width, 26 * s });
        // The next case starts 56 px lower at scale 1, 82 px at scale 2.
        y += 26 * s + 30;
        editor.removeAllChildren();
    }
}

std::vector<cv::layout::SourceItem> sourceItems()
{
    std::vector<cv::layout::SourceItem> items (9);
    items[0] = { "category", "Category", cv::layout::WidgetKind::comboBox, 104.0f, 60, { "Generated", "User" }, -1 };
    items[1] = { "dice", "dice", cv::layout::WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[2] = { "sound", "Crackle", cv::layout::WidgetKind::knob, 150.0f, 60, {}, -1 };
    items[3] = { "folder", "folder", cv::layout::WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[4] = { "close", "close", cv::layout::WidgetKind::iconButton, 24.0f, 60, {}, -1 };
    items[5] = { "chip", "GEN", cv::layout::WidgetKind::tab, 36.0f, 60, {}, 1 };
    items[6] = { "gap", "", cv::layout::WidgetKind::spacer, 8.0f, 60, {}, -1 };
    items[7] = { "mode", "", cv::layout::WidgetKind::choiceButtons, 84.0f, 60, { "Loop", "Once" }, -1 };
    items[8] = { "info", "48.0 kHz  12.4 s", cv::layout::WidgetKind::view, 0.0f, 60, {}, -1 };
    return items;
}

void paintChoicesAndSource (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Choice buttons and source bar", "Joined choice rows (attached and independent); the source strip at scale 1 and 2, and with a file drag over it");
    vantor::LookAndFeel lnf (cv::colours::copper);
    // The widgets are added to `root` so they take its look-and-feel when painted.
    juce::Component root;
    root.setLookAndFeel (&lnf);

    float y = area.getY() + 8;
    {
        cv::ChoiceButtons modes ({ "Follow", "Duck" }, false);
        cv::ChoiceButtons routing ({ "Series", "Parallel", "Split" }, false);
        cv::ChoiceButtons independent ({ "L", "R", "M" }, true);
        // Index 1 lights "Parallel".
        routing.setSelectedIndex (1);
        for (auto* c : { &modes, &routing, &independent })
            root.addAndMakeVisible (*c);
        gallery::Canvas::widget (g, modes, { area.getX(), y, 104, 24 });
        gallery::Canvas::widget (g, routing, { area.getX() + 130, y, 150, 24 });
        gallery::Canvas::widget (g, independent, { area.getX() + 310, y, 90, 24 });
        gallery::Canvas::label (g, { area.getX(), y + 28, 104, 14 }, "mode");
        gallery::Canvas::label (g, { area.getX() + 130, y + 28, 150, 14 }, "routing, second lit");
        gallery::Canvas::label (g, { area.getX() + 310, y + 28, 90, 14 }, "independent");
        // The three rows are destroyed at the closing brace while `root` lives on, so they are
        // detached first.
        root.removeAllChildren();
    }
    y += 64;
    // Three strips: scale 1, scale 1 with a drag, and scale 2; the scale-2 drag case is skipped
    // below.
    for (int k : { 1, 2 })
        for (bool dragging : { false, true })
        {
            if (k == 2 && dragging)
                continue;
            cv::SourceBar bar (sourceItems());
            root.addAndMakeVisible (bar);
            if (dragging)
                bar.fileDragEnter ({ "/tmp/rain.wav" }, 10, 10);
            gallery::Canvas::label (g, { area.getX(), y, 300, 14 }, juce::String ("scale ") + juce::String (k) + (dragging ? ", file drag over" : ""),
                                    juce::Justification::centredLeft);
            gallery::Canvas::widget (g, bar, { area.getX(), y + 16, 600.0f * (float) k, 40.0f * (float) k });
            // The next strip starts 74 px lower at scale 1, 114 px at scale 2.
            y += 40.0f * (float) k + 34;
            // The bar dies at the end of this iteration, so it leaves `root` first.
            root.removeAllChildren();
        }
    // Cleared so `root` keeps no pointer to `lnf`.
    root.setLookAndFeel (nullptr);
}

// A follower over a synthetic drum-like input: the gain line and, as a second curve, the input.
cv::scope::Sample followReading (double t)
{
    // `beat` is the time within each half-second beat; the input decays as exp(-9 × beat), scaled
    // by 0.55 ± 0.35 slowly. At t = 0 the input is 0.55.
    const double beat = std::fmod (t, 0.5);
    const float input = (float) (std::exp (-beat * 9.0) * (0.55 + 0.35 * std::sin (t * 1.7)));
    // The gain runs from 0.25 up to 0.85, and its cycle restarts 0.03 s before the input's. At t =
    // 0: 0.25 + 0.6 × exp(-0.12) ≈ 0.78.
    const float gain = (float) (0.25 + 0.6 * std::exp (-std::fmod (t + 0.03, 0.5) * 4.0));
    // Both values go from 0..1 to -1..1: a gain of 0.78 becomes about 0.56.
    return { gain * 2.0f - 1.0f, 0, true, { input * 2.0f - 1.0f } };
}

void paintDisplays (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Live displays", "Follow trace, texture waveform with its loop handles and play position, filter curve; editor sizes at scale 1 and 2");
    float y = area.getY() + 4;

    for (int k : { 1, 2 })
    {
        const float fk = (float) k;
        double t = 0.0;
        int sequence = 0;
        // The reading ignores its argument and uses `t` from the loop below, numbering readings 1,
        // 2, 3 and so on.
        cv::scope::Trace trace ([&] (double) { auto s = followReading (t); s.sequence = ++sequence; return s; }, cv::colours::sage);
        trace.setBounds (0, 0, 576 * k, 48 * k);
        // `t` advances before each update, so each reading sees the time of the step it belongs
        // to.
        for (int i = 0; i < 3 * 200; ++i) // three seconds at the meter's 200 readings a second
        {
            t += 1.0 / 200.0;
            trace.update (1.0 / 200.0);
        }
        gallery::Canvas::label (g, { area.getX(), y, 300, 14 }, "follow trace, scale " + juce::String (k), juce::Justification::centredLeft);
        gallery::Canvas::widget (g, trace, { area.getX(), y + 16, 576 * fk, 48 * fk });
        y += 48 * fk + 30;

        // Shared by reference with the wave's region callbacks, so setRegion writes here.
        std::pair<float, float> region { 0.18f, 0.72f };
        cv::scope::WaveSource source;
        // Seeding by lane gives the same noise on every call. Each sixth of the width decays from
        // 0.6 towards about 0.27, plus up to 0.15 of noise, clamped to 0..1.
        source.peaks = [] (int lane, float* out, int bins)
        {
            juce::Random r (lane + 7);
            for (int i = 0; i < bins; ++i)
            {
                const float x = (float) i / (float) bins;
                out[i] = juce::jlimit (0.0f, 1.0f, 0.25f + 0.35f * std::exp (-std::fmod (x * 6.0f, 1.0f) * 3.0f) + 0.15f * r.nextFloat());
            }
        };
        source.region = [&] { return region; };
        source.setRegion = [&] (float a, float b) { region = { a, b }; };
        source.selectedChannel = [] { return 0; };
        source.selectedPosition = [] { return 0.41f; };
        cv::scope::Wave wave (std::move (source));
        // Copied from the first wave's source after the move, so both waves share `region`; this
        // copy adds two channels, a marker at the middle and a hidden region.
        cv::scope::WaveSource twoLanes = wave.source;
        twoLanes.channelCount = [] { return 2; };
        twoLanes.markers = [] { return std::vector<float> { 0.5f }; };
        twoLanes.regionVisible = [] { return false; };
        cv::scope::Wave lanes (std::move (twoLanes));

        float x = area.getX();
        gallery::Canvas::label (g, { x, y, 256 * fk, 14 }, "texture wave", juce::Justification::centredLeft);
        gallery::Canvas::widget (g, wave, { x, y + 16, 256 * fk, 48 * fk });
        x += 256 * fk + 20;
        gallery::Canvas::label (g, { x, y, 256 * fk, 14 }, "two lanes, marker, no region", juce::Justification::centredLeft);
        gallery::Canvas::widget (g, lanes, { x, y + 16, 256 * fk, 48 * fk });
        x += 256 * fk + 20;

        cv::scope::Curve curve ([] (float cx)
                                {
                                    // cx 0..1 maps logarithmically from 20 Hz to 20 kHz: cx = 0.5
                                    // gives about 632 Hz.
                                    const double f = 20.0 * std::pow (1000.0, (double) cx);
                                    // At each corner (120 Hz here, 6000 Hz below) the factor is
                                    // 1/√2, about -3 dB.
                                    const double hp = 1.0 / std::sqrt (1.0 + std::pow (120.0 / f, 4.0));
                                    const double lp = 1.0 / std::sqrt (1.0 + std::pow (f / 6000.0, 4.0));
                                    // Decibels over 48, plus 1: 0 dB maps to 1 and -48 dB to 0.
                                    // The 1e-6 floor (-120 dB) bottoms out at -1.5.
                                    return (float) (1.0 + 20.0 * std::log10 (juce::jmax (hp * lp, 1.0e-6)) / 48.0);
                                });
        // At scale 2 the two waves already take 2 × (256 + 20) × 2 = 1104 px before the 256 px
        // curve, so it may need a new row.
        if (x + 128 * fk > area.getRight())
        {
            x = area.getX();
            y += 48 * fk + 30;
        }
        gallery::Canvas::label (g, { x, y, 128 * fk, 14 }, "filter curve", juce::Justification::centredLeft);
        gallery::Canvas::widget (g, curve, { x, y + 16, 128 * fk, 48 * fk });
        y += 48 * fk + 40;
    }
}

const gallery::Page iconsPage ("widgets-icons", 900, 490, paintIcons);
const gallery::Page varyHelpPage ("widgets-vary-help", 1340, 560, paintVaryAndHelp);
const gallery::Page choicePage ("widgets-choice-source", 1260, 420, paintChoicesAndSource);
const gallery::Page displaysPage ("widgets-displays", 1240, 700, paintDisplays);
} // namespace
