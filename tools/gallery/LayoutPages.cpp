// Gallery pages of solved layouts as the editor paints them: the effect's own layout with its
// panels and titles, and a paged layout with tabs, page grooves, item labels and a title shrunk
// to fit. Each cell is outlined where Result::place puts a component at that scale.
#include "Gallery.h"

#include "Backdrop.h"
#include "IconButton.h"
#include "Theme.h"
#include "layout/PaintLayout.h"
#include "layout/Solver.h"
#include "sablewake/LayoutDescription.h"
#include "sablewake/SablewakeProcessor.h"

namespace
{
using namespace cv::layout;

Item item (const char* id, WidgetKind widgetKind, int span = 1, const char* label = "")
{
    Item i;
    i.id = id;
    i.widgetKind = widgetKind;
    i.span = span;
    i.label = label;
    return i;
}

// The effect's own layout, as its editor solves it.
Result effectLayout()
{
    sablewake::SablewakeProcessor processor;
    return layoutSolve (sablewake::makeLayoutDescription (processor));
}

// A paged section with three pages beside two narrow sections whose titles must shrink.
Result pagedLayout()
{
    Node motion = section ("motion", "Motion", {}, "");
    Page lfo;
    lfo.id = "lfo-page";
    lfo.label = "LFO";
    lfo.rows = { row (RowKind::small, { item ("lfo-rate", WidgetKind::knob), item ("lfo-depth", WidgetKind::knob) }), row (RowKind::medium, { item ("lfo-shape", WidgetKind::comboBox, 2, "SHAPE") }) };
    lfo.tabItems = { { "lfo-power", 14 } };
    Page env = lfo;
    env.id = "env-page";
    env.label = "Envelope";
    env.accent = true;
    env.tabItems = {};
    env.rows = { row (RowKind::small, { item ("env-attack", WidgetKind::knob), item ("env-release", WidgetKind::knob) }), row (RowKind::medium, { item ("env-sync", WidgetKind::toggle, 2, "SYNC") }) };
    Page step = env;
    step.id = "step-page";
    step.label = "Steps";
    step.accent = false;
    step.rows = { row (RowKind::small, { item ("step-rate", WidgetKind::knob), item ("step-glide", WidgetKind::knob) }), row (RowKind::medium, { item ("step-length", WidgetKind::comboBox, 2, "LENGTH") }) };
    motion.pages = { lfo, env, step };
    motion.headerButtons = { { "copy", "Copy", false }, { "paste", "Paste", true } };

    // One small knob leaves 42 px of title room: "Drive" shrinks a little, the long title stops at 9 px.
    Node drive = section ("drive-section", "Drive", { row (RowKind::small, { item ("drive", WidgetKind::knob) }) }, "");
    Node character = section ("character-section", "Character and colour", { row (RowKind::small, { item ("tone", WidgetKind::knob) }) }, "");

    Description d;
    d.title = "Layout";
    d.bands.push_back (sideBySide ({ motion, drive, character }));
    return layoutSolve (std::move (d));
}

// The layout at scale s with its cells outlined where place() puts them, and the dice glyphs.
void paintSolved (juce::Graphics& g, const Result& r, juce::Point<float> origin, float s, const TabSelected& selected)
{
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation (origin));
    const auto size = juce::Rectangle<float> ((float) r.width * s, (float) r.height * s);
    g.reduceClipRegion (size.toNearestIntEdges());
    g.drawImage (cv::backdropImage (juce::roundToInt (size.getWidth()), juce::roundToInt (size.getHeight())), size,
                 juce::RectanglePlacement::stretchToFit);

    paintLayout (r, g, s, selected);

    g.setFont (cv::monoFont (9.0f * s, false));
    for (auto& cell : r.cells)
    {
        juce::Component placed;
        r.place (placed, cell.id, s);
        const auto b = placed.getBounds().toFloat();
        if (cell.id.endsWith ("$dice"))
        {
            cv::drawIconGlyph (g, cv::IconButton::dice, b.getX(), b.getY(), b.getWidth(), 1.2f * s, cv::colours::muted);
            continue;
        }
        g.setColour (cv::accentColour (cell.page < 0 ? 1 : cell.page).withAlpha (0.35f));
        g.drawRect (b.reduced (0.5f), 1.0f);
        g.setColour (cv::colours::textDim.withAlpha (0.7f));
        g.drawText (cell.id, b.reduced (3 * s, 2 * s), juce::Justification::topLeft, true);
    }
}

void paintEffectLayout (juce::Graphics& g, gallery::Canvas& canvas)
{
    const auto r = effectLayout();
    auto area = canvas.begin (g, "Effect layout",
                              "The solved layout of the effect, " + juce::String (r.width) + " x " + juce::String (r.height)
                                  + " design pixels, at scale 1 (left) and 1.37 (right); outlines are the placed cells");
    paintSolved (g, r, area.getTopLeft(), 1.0f, {});
    paintSolved (g, r, area.getTopLeft().translated ((float) r.width + 24, 0), 1.37f, {});
}

void paintPagedLayout (juce::Graphics& g, gallery::Canvas& canvas)
{
    const auto r = pagedLayout();
    auto area = canvas.begin (g, "Paged layout",
                              "Tabs (second selected, accented corners on the middle one), grooves between pages, item labels, "
                              "header buttons, titles shrunk to their room down to 9 px; "
                                  + juce::String (r.width) + " x " + juce::String (r.height) + " at scale 1 and 2");
    const auto second = [] (const Tab& t) { return t.index == 1; };
    paintSolved (g, r, area.getTopLeft(), 1.0f, second);
    paintSolved (g, r, area.getTopLeft().translated (0, (float) r.height + 20), 2.0f, {});
    gallery::Canvas::label (g, { area.getX() + (float) r.width + 24, area.getY(), 300, 16 },
                            "Every tab selected when no predicate is given (below)", juce::Justification::centredLeft);
}

const gallery::Page effectPage ("layout-effect", 24 + 624 + 24 + 855 + 24, 76 + 680 + 20, paintEffectLayout);
const gallery::Page pagedPage ("layout-paged", 24 + 744 * 2 + 24, 76 + 296 + 20 + 296 * 2 + 20, paintPagedLayout);
} // namespace
