// Gallery pages of the kit's own drawing: knobs in every size and state, knob caps, panels,
// screens and tabs, the backdrop, the typefaces and the brand.
#include "Gallery.h"

#include "Backdrop.h"
#include "KnobCap.h"
#include "KnobPainter.h"
#include "KnobText.h"
#include "Painting.h"
#include "Theme.h"

namespace
{
using juce::Rectangle;

// One knob to show. caption and valueText are drawn as given rather than read from the slider; lo
// and hi are the range, value sets the position, def is the double-click value, and setUp can set
// state properties or disable the slider.
struct KnobSample
{
    juce::String title, caption, valueText;
    double lo, hi, value, def;
    std::function<void (juce::Slider&)> setUp;
};

// The slider is never shown on screen; it only carries state for the painters. The value is set
// without notification, and setUp runs last so it can change anything set before it.
std::unique_ptr<juce::Slider> makeSlider (const KnobSample& sample)
{
    auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider->setRange (sample.lo, sample.hi);
    slider->setValue (sample.value, juce::dontSendNotification);
    slider->setDoubleClickReturnValue (true, sample.def);
    slider->setNumDecimalPlacesToDisplay (1);
    if (sample.setUp)
        sample.setUp (*slider);
    return slider;
}

// One knob cell laid out as the editor lays it: knob, caption, value pill.
void paintKnobCell (juce::Graphics& g, Rectangle<float> cell, cv::KnobSize sizeClass, const KnobSample& sample)
{
    // The metrics for the size class give the diameter and the offsets of the knob, caption and
    // value pill inside a cell.
    const auto m = cv::knobMetrics (sizeClass);
    auto slider = makeSlider (sample);
    const auto rotary = slider->getRotaryParameters();
    // Proportion along the range: 312 in 0 to 1000 gives 0.312, as long as setUp sets no skew.
    const float position = (float) slider->valueToProportionOfLength (slider->getValue());
    // The state combines position, the rotary angles and whatever properties setUp put on the
    // slider, so the painters see the same input as in the editor.
    const auto state = cv::knobState (*slider, position, rotary.startAngleRadians, rotary.endAngleRadians);

    // Centred across the cell, with the knob's top topPad below the cell's top.
    const auto knob = Rectangle<float> (m.diameter, m.diameter).withCentre ({ cell.getCentreX(), cell.getY() + m.topPad + m.diameter / 2 });
    cv::drawKnob (g, knob, state, sizeClass);

    auto caption = Rectangle<float> (cell.getX(), cell.getY() + m.labelY, cell.getWidth(), m.labelHeight);
    cv::drawKnobCaption (g, caption, 1.0f, *slider, sample.caption, false);
    // The value pill is inset 6 units on each side of the cell.
    cv::drawKnobValue (g, { cell.getX() + 6, cell.getY() + m.valueY, cell.getWidth() - 12, m.valueHeight }, 1.0f, *slider,
                       sample.valueText, false);
}

const std::vector<KnobSample>& knobSamples()
{
    // Twelve samples in a fixed order, built once; every size row on the knobs page shows all of
    // them. Colours go into the properties as ints from getARGB because a property holds a var.
    static const std::vector<KnobSample> samples {
        { "rest", "Rise", "0.0 ms", 0, 100, 0, 0, {} },
        { "at default", "Sens", "50 %", 0, 100, 50, 50, {} },
        { "value", "Fall", "312 ms", 0, 1000, 312, 150, {} },
        { "hover", "Texture", "-6.0 dB", -60, 0, -6, -12, [] (juce::Slider& s) { s.getProperties().set (cv::property::knobPreviewState, 1); s.setTextValueSuffix (" dB"); } },
        { "pressed", "Width", "140 %", 0, 200, 140, 100, [] (juce::Slider& s) { s.getProperties().set (cv::property::knobPreviewState, 2); s.setTextValueSuffix (" %"); } },
        { "focused", "Output", "0.0 dB", -24, 24, 0, 0, [] (juce::Slider& s) { s.getProperties().set (cv::property::knobPreviewState, 3); } },
        { "disabled", "Envelope", "40 %", 0, 100, 40, 20, [] (juce::Slider& s) { s.setEnabled (false); } },
        { "bipolar", "Output", "+9.5 dB", -24, 24, 9.5, 0, {} },
        { "vary range", "HP", "180 Hz", 0, 1, 0.45, 0.2, [] (juce::Slider& s) { s.getProperties().set (cv::property::varyRange, 0.2); s.getProperties().set (cv::property::varyLive, 0.6); } },
        { "modulation", "LP", "8.2 kHz", 0, 1, 0.7, 1, [] (juce::Slider& s) { s.getProperties().set (cv::property::modDepth, -0.3); s.getProperties().set (cv::property::modValue, 0.5); s.getProperties().set (cv::property::readableModulation, true); } },
        { "bypassed", "Sens", "66 %", 0, 1, 0.66, 0.5, [] (juce::Slider& s) { s.getProperties().set (cv::property::bypassed, true); s.getProperties().set (cv::property::arcColour, (int) cv::accentColour (1).getARGB()); } },
        { "accent arc", "Rise", "24 ms", 0, 1, 0.58, 0.2, [] (juce::Slider& s) { s.getProperties().set (cv::property::arcColour, (int) cv::accentColour (1).getARGB()); } },
    };
    return samples;
}

void paintKnobs (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Knobs", "Three size classes in every state: rest, default, value, hover, pressed, focus, disabled, bipolar, vary, modulation, bypassed, accent");
    const auto& samples = knobSamples();
    const std::pair<cv::KnobSize, const char*> sizes[] = { { cv::KnobSize::large, "Large knobs" },
                                                  { cv::KnobSize::medium, "Medium knobs" },
                                                  { cv::KnobSize::small, "Small knobs" } };
    for (const auto& [sizeClass, title] : sizes)
    {
        const auto m = cv::knobMetrics (sizeClass);
        // The extra 44 units are exactly the 30 trimmed above the row for the title and the 14
        // trimmed below it; 18 more units of gap follow each panel.
        const float panelHeight = m.cellHeight + 44;
        auto panel = area.removeFromTop (panelHeight);
        area.removeFromTop (18);
        cv::drawPanel (g, panel, title, 1.0f);

        auto row = panel.withTrimmedTop (30).withTrimmedBottom (14).reduced (8, 0);
        // The row is split evenly among the samples, one twelfth each.
        const float cellWidth = row.getWidth() / (float) samples.size();
        for (const auto& sample : samples)
        {
            auto cell = row.removeFromLeft (cellWidth);
            // The cell is the size class's own width when that fits, otherwise the row's share,
            // centred in the share.
            paintKnobCell (g, cell.withSizeKeepingCentre (juce::jmin (m.cellWidth, cellWidth), m.cellHeight), sizeClass, sample);
            // The title sits on the cell's bottom edge, starting 2 units above it and 14 high.
            gallery::Canvas::label (g, cell.withY (cell.getBottom() - 2).withHeight (14), sample.title);
        }
    }
}

void paintCaps (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Knob caps", "Cap with rims, crescent and sheen at several sizes (top); the plain pictures: embedded (middle) and procedural stand-in (bottom)");
    // Scales passed to drawKnobBody. The label adds "small" when 22.5 times u is below 13: u 0.4
    // gives 9 and u 0.5 gives 11.25, but u 0.6 gives 13.5.
    const float units[] = { 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.3f, 1.7f, 2.2f };

    auto panel = area.removeFromTop (460);
    cv::drawPanel (g, panel, "Caps", 1.0f);
    // Rows below the 34-unit title: caps 150 high, embedded pictures 130, and the procedural
    // pictures take the rest.
    auto rows = panel.withTrimmedTop (34).reduced (16, 10);

    auto capsRow = rows.removeFromTop (150);
    auto pictureRow = rows.removeFromTop (130);
    auto proceduralRow = rows;
    const float cellWidth = capsRow.getWidth() / (float) std::size (units);
    for (float u : units)
    {
        auto cell = capsRow.removeFromLeft (cellWidth);
        cv::drawKnobBody (g, cell.withTrimmedBottom (16).getCentre(), u, false);
        gallery::Canvas::label (g, cell.removeFromBottom (14), "u " + juce::String (u, 1) + (22.5f * u < 13 ? "  small" : ""));

        // The image is requested in device pixels, 60 times u times pixelScale, and drawn into 60
        // times u logical units. At 2x, u 1.0 asks for 120 px; at 1x, u 0.4 asks for 24 px. The
        // label reports that pixel count.
        const float side = 60 * u;
        const int pixels = juce::roundToInt (side * canvas.pixelScale);
        auto pictureCell = pictureRow.removeFromLeft (cellWidth);
        // The embedded picture and the procedural one below are drawn at the same pixel count and
        // size, so each column compares them directly.
        g.drawImage (cv::knobBodyImage (pixels), Rectangle<float> (side, side).withCentre (pictureCell.withTrimmedBottom (16).getCentre()));
        gallery::Canvas::label (g, pictureCell.removeFromBottom (14), juce::String (pixels) + " px");

        auto proceduralCell = proceduralRow.removeFromLeft (cellWidth);
        g.drawImage (cv::renderKnobBody (pixels), Rectangle<float> (side, side).withCentre (proceduralCell.withTrimmedBottom (16).getCentre()));
        gallery::Canvas::label (g, proceduralCell.removeFromBottom (14), "procedural");
    }
}

void paintSurfaces (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Surfaces", "Panels, display screens, page tabs and glowing lines");
    // A 640-unit left column for panels and screens, a 24-unit gap, and the rest for tabs and glow
    // lines.
    auto left = area.removeFromLeft (640);
    area.removeFromLeft (24);

    // Narrowed to 600 and moved 8 units right inside the column.
    auto panel = left.removeFromTop (194).withWidth (600).translated (8, 0);
    cv::drawPanel (g, panel, "Follow", 1.0f);
    auto screen = panel.withTrimmedTop (40).reduced (12, 0).withHeight (48);
    cv::drawScreen (g, screen, 1.0f);
    {
        juce::Path trace;
        for (int i = 0; i <= 100; ++i)
        {
            const float x = screen.getX() + 6 + (screen.getWidth() - 12) * (float) i / 100.0f;
            // A sine under a bell-shaped envelope that peaks at i = 60, reaching at most 14 units
            // from the centre, within the 48-unit screen.
            const float y = screen.getCentreY() + 14 * std::sin ((float) i * 0.17f) * std::exp (-(float) ((i - 60) * (i - 60)) / 900.0f);
            // The first point starts the path; each later one extends it.
            i == 0 ? trace.startNewSubPath (x, y) : trace.lineTo (x, y);
        }
        cv::strokeGlow (g, trace, cv::colours::sage, 1.2f);
        cv::glowLine (g, screen.getX() + screen.getWidth() * 0.72f, screen.getY() + 4, screen.getBottom() - 4, cv::colours::highlight, 1.0f, 0.9f);
    }
    auto screen2 = screen.translated (0, 60).withHeight (70);
    cv::drawScreen (g, screen2, 1.0f);
    {
        juce::Path wave;
        for (int i = 0; i <= 200; ++i)
        {
            const float x = screen2.getX() + 4 + (screen2.getWidth() - 8) * (float) i / 200.0f;
            // The envelope runs from 0.25 to 1, so the swing reaches at most 26 units, within the
            // 70-unit screen's half height of 35.
            const float env = 0.25f + 0.75f * std::abs (std::sin ((float) i * 0.031f));
            const float y = screen2.getCentreY() - 26 * env * std::sin ((float) i * 0.9f);
            i == 0 ? wave.startNewSubPath (x, y) : wave.lineTo (x, y);
        }
        cv::strokeGlow (g, wave, cv::colours::teal, 0.8f);
    }

    left.removeFromTop (24);
    auto untitled = left.removeFromTop (150).withWidth (600).translated (8, 0);
    cv::drawPanel (g, untitled, {}, 1.0f);
    cv::drawPanelTitle (g, untitled.withTrimmedTop (10).withHeight (20).reduced (12, 0), "Section title, style 1", 1.0f, juce::Justification::centredLeft, 1);
    // The 140-unit width is too narrow for this text, which is what shows the shrink-to-fit.
    cv::drawPanelTitle (g, untitled.withTrimmedTop (40).withHeight (20).reduced (12, 0).withWidth (140), "A title far too long for its area", 1.0f, juce::Justification::centredLeft, 0);
    gallery::Canvas::label (g, untitled.withTrimmedTop (66).withHeight (16).reduced (12, 0), "Panel without a title; titles drawn at its top, the lower one shrunk to fit", juce::Justification::centredLeft);
    cv::drawScreen (g, untitled.withTrimmedTop (92).reduced (12, 0).withHeight (40), 1.0f);

    auto tabs = area.removeFromTop (240);
    cv::drawPanel (g, tabs, "Tabs", 1.0f);
    auto tabRows = tabs.withTrimmedTop (40).reduced (16, 0);
    const char* names[] = { "Follow", "Texture", "Filter", "Space", "Motion", "Output" };
    // The first row is selected and uses accents 0 to 2 with the first three names; the second is
    // unselected and uses accents 3 to 5 with the last three.
    for (const bool selected : { true, false })
    {
        auto row = tabRows.removeFromTop (34);
        tabRows.removeFromTop (10);
        for (int i = 0; i < 3; ++i)
        {
            // Dividing what is left by (3 - i) gives equal thirds: a third first, then half of the
            // remaining two thirds, then the rest. A radius of half the height rounds the tab ends
            // fully.
            auto tab = row.removeFromLeft (row.getWidth() / (float) (3 - i)).reduced (4, 4);
            cv::drawTab (g, tab, tab.getHeight() / 2, cv::accentColour (selected ? i : i + 3), selected, names[selected ? i : i + 3],
                         cv::textFont (12.5f, true), 1.0f);
        }
    }
    auto lines = tabRows.removeFromTop (60);
    for (int i = 0; i < 6; ++i)
        cv::glowLine (g, lines.getX() + 20 + 40 * (float) i, lines.getY(), lines.getBottom(), cv::accentColour (i), 1.0f, 0.9f);
    gallery::Canvas::label (g, tabRows.removeFromTop (16), "Glow lines in the six accents", juce::Justification::centredLeft);
}

void paintBackdrop (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Backdrop", "Cover-cropped to the editor (624 x 496, with panels over it) and to other proportions");
    // The image is requested at device-pixel size, so 2x renders get a crop at their own
    // resolution; an invalid image is skipped, but the outline is still drawn.
    const auto draw = [&] (Rectangle<float> r) {
        const auto& image = cv::backdropImage (juce::roundToInt (r.getWidth() * canvas.pixelScale),
                                               juce::roundToInt (r.getHeight() * canvas.pixelScale));
        if (image.isValid())
            g.drawImage (image, r);
        g.setColour (cv::colours::black.withAlpha (0.6f));
        g.drawRect (r, 1.0f);
    };

    // A mock of the editor at 624 by 496 logical units, with its top bar and panels drawn over the
    // backdrop.
    auto editor = area.removeFromLeft (624).withHeight (496);
    draw (editor);
    g.setColour (cv::colours::black.withAlpha (0.55f));
    // A 36-unit top bar darkened at 0.55 alpha, with the brand on the right and the name on the
    // left.
    g.fillRect (editor.withHeight (36));
    cv::drawBrand (g, editor.withHeight (36).reduced (14, 12), cv::colours::muted, juce::Justification::right);
    g.setColour (cv::colours::text);
    g.setFont (cv::displayFont (15));
    g.drawText ("DREVANE", editor.withHeight (36).reduced (14, 0), juce::Justification::centredLeft, false);
    auto follow = editor.withTrimmedTop (50).reduced (14, 0).withHeight (150);
    cv::drawPanel (g, follow, "Follow", 1.0f);
    cv::drawScreen (g, follow.withTrimmedTop (36).reduced (12, 0).withHeight (48), 1.0f);
    auto lower = editor.withTrimmedTop (216).reduced (14, 0).withHeight (200);
    // The left panel is half the width less 8; the right one starts 8 units after it.
    cv::drawPanel (g, lower.removeFromLeft (lower.getWidth() / 2 - 8), "Texture", 1.0f);
    cv::drawPanel (g, lower.withTrimmedLeft (8), "Filter", 1.0f);
    gallery::Canvas::label (g, editor.withTrimmedTop (440).withHeight (30), "The backdrop shows between the panels", juce::Justification::centred);

    area.removeFromLeft (24);
    // 250 units square, which is 500 pixels at 2x pixel density.
    auto square = area.removeFromTop (250).withWidth (250);
    draw (square);
    gallery::Canvas::label (g, square.translated (0, 252).withHeight (14), "500 x 500 crop (square)");
    area.removeFromTop (30);
    auto wide = area.removeFromTop (120);
    draw (wide);
    gallery::Canvas::label (g, wide.translated (0, 122).withHeight (14), "wide crop");
}

void paintType (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Typefaces", "The ten embedded faces and the kit's fonts built on them");
    // The type panel takes all the height that is left.
    auto panel = area.removeFromTop (area.getHeight());
    cv::drawPanel (g, panel, "Type", 1.0f);
    auto rows = panel.withTrimmedTop (36).reduced (18, 6);

    struct Sample
    {
        juce::String name;
        juce::Font font;
        juce::String text;
    };
    const juce::String pangram = "Follow the input, duck under it 0123456789";
    const Sample samples[] = {
        { "Sora Light", cv::font (20, cv::FontWeight::light), pangram },
        { "Sora Regular", cv::font (20, cv::FontWeight::regular), pangram },
        { "Sora Medium", cv::font (20, cv::FontWeight::medium), pangram },
        { "Sora SemiBold", cv::font (20, cv::FontWeight::semiBold), pangram },
        { "Archivo Regular", cv::textFont (16, false), "Rise, fall and sensitivity of the follower" },
        { "Archivo Medium", cv::textFont (16, true), "Rise, fall and sensitivity of the follower" },
        { "Archivo Italic", cv::fontWithTypeface (cv::textItalicTypeface(), 16, juce::Font::italic), juce::String::fromUTF8 ("Ruota per regolare la soglia; doppio clic: valore iniziale") },
        { "Archivo Expanded SemiBold", cv::displayFont (18), "QUILLMERE DREVANE" },
        { "JetBrains Mono Regular", cv::monoFont (15, false), "-12.5 dB   312 ms   8.20 kHz   100 %" },
        { "JetBrains Mono Medium", cv::monoFont (15, true), "-12.5 dB   312 ms   8.20 kHz   100 %" },
        { "capsFont", cv::capsFont (14), "TEXTURE  FILTER  OUTPUT" },
        { "brandFont", cv::brandFont (16), "QUILLMERE AUDIO" },
    };
    // Rows share the height equally, one twelfth each.
    const float rowHeight = rows.getHeight() / (float) std::size (samples);
    for (const auto& s : samples)
    {
        auto row = rows.removeFromTop (rowHeight);
        // The label column is 190 units wide and shows the sample's name with the typeface name
        // and style the font reports, next to text set in that font.
        gallery::Canvas::label (g, row.removeFromLeft (190), s.name + "  (" + s.font.getTypefaceName() + " " + s.font.getTypefaceStyle() + ")",
                                juce::Justification::centredLeft);
        g.setColour (cv::colours::text);
        g.setFont (s.font);
        g.drawText (s.text, row, juce::Justification::centredLeft, true);
    }
}

void paintBrand (juce::Graphics& g, gallery::Canvas& canvas)
{
    auto area = canvas.begin (g, "Brand", "The mark alone at several heights, and the mark with the wordmark left, centred and right");
    auto panel = area.removeFromTop (area.getHeight());
    cv::drawPanel (g, panel, "Brand", 1.0f);
    auto inner = panel.withTrimmedTop (40).reduced (20, 10);

    auto marks = inner.removeFromTop (90);
    float x = marks.getX();
    // Each mark is 2.3 times its height wide and centred in a 60-unit band; the 60-wide label is
    // centred under it at x + 1.15 h - 30, and the next mark starts 28 units after it. At h 10 the
    // mark is 23 units wide.
    for (float h : { 10.0f, 14.0f, 20.0f, 28.0f, 40.0f, 56.0f })
    {
        cv::drawBrandMark (g, { x, marks.getY() + (60 - h) / 2, 2.3f * h, h }, cv::colours::brandMark);
        gallery::Canvas::label (g, { x + 1.15f * h - 30, marks.getY() + 64, 60, 14 }, juce::String ((int) h) + " px");
        x += 2.3f * h + 28;
    }

    // Three 44-unit bands, one for each horizontal justification, with the brand inset 14 by 15 on
    // a dark rounded strip.
    for (const auto justification : { juce::Justification::left, juce::Justification::horizontallyCentred, juce::Justification::right })
    {
        auto band = inner.removeFromTop (44);
        g.setColour (cv::colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (band.reduced (0, 4), 6);
        cv::drawBrand (g, band.reduced (14, 15), cv::colours::muted, justification);
    }
    auto big = inner.removeFromTop (70);
    cv::drawBrand (g, big.withSizeKeepingCentre (big.getWidth(), 22), cv::colours::text, juce::Justification::horizontallyCentred);
    // 160 units wide, and 140 after the insets, which is too little for the whole brand; the label
    // beside it explains what is drawn then.
    auto narrow = inner.removeFromTop (40).withWidth (160);
    g.setColour (cv::colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (narrow.reduced (0, 4), 6);
    cv::drawBrand (g, narrow.reduced (10, 14), cv::colours::muted, 0);
    gallery::Canvas::label (g, narrow.translated (170, 0), "narrower than needed: the wordmark gets what is left", juce::Justification::centredLeft);
}

// Each page registers itself through Page's constructor during static initialisation; sizes are
// logical units, and the names decide the order in which pages() returns them.
const gallery::Page knobs ("knobs", 1340, 560, paintKnobs);
const gallery::Page caps ("knob-caps", 900, 560, paintCaps);
const gallery::Page surfaces ("surfaces", 1160, 560, paintSurfaces);
const gallery::Page backdrop ("backdrop", 1000, 600, paintBackdrop);
const gallery::Page type ("typefaces", 900, 600, paintType);
const gallery::Page brand ("brand", 900, 460, paintBrand);
} // namespace
