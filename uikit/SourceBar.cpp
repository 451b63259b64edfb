/*
 * Builds one child widget per source item in the constructor and keeps `widgets` index-aligned
 * with `items`, with a null entry for each spacer. Clicks and selections reach `onClick` and
 * `onSelect` with the item's ID. `resized` lays the widgets out left to right in a strip 40 design
 * units high, scaled by height / 40: fixed-width items get their width and flexible ones share
 * what remains. `find` and `setText` reach a widget through that index alignment. A file drag sets
 * a highlight that `paint` draws, and a drop reports the ID of the widget under the drop point.
 */
#include "SourceBar.h"
#include "ChoiceButtons.h"
#include "Colours.h"
#include "ComponentProperties.h"
#include "Fonts.h"
#include "IconButton.h"
#include "Painting.h"
#include "layout/Rounding.h"
#include <cmath>

namespace cv
{
namespace
{
using layout::roundHalfEvenToInt;

// The strip's own names for the widget kinds it builds.
using kinds = layout::WidgetKind;
// Only these kinds get widgets of their own; every other kind falls to the text-button branch of
// the constructor.
constexpr kinds comboKind = kinds::comboBox, labelKind = kinds::view, choiceKind = kinds::choiceButtons,
                independentChoiceKind = kinds::independentChoiceButtons, chipKind = kinds::tab,
                spacerKind = kinds::spacer, iconKind = kinds::iconButton;

// Picks dark text on bright accents and the normal text colour otherwise, from a brightness that
// weights green most; pure yellow (1, 1, 0) gives sqrt (0.241 + 0.691) ≈ 0.97 > 0.55 and so deep,
// while pure blue gives sqrt (0.068) ≈ 0.26 and so text.
juce::Colour chipTextColour (juce::Colour accent)
{
    const float r = accent.getFloatRed(), g = accent.getFloatGreen(), b = accent.getFloatBlue();
    const float brightness = std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
    return brightness > 0.55f ? colours::deep : colours::text;
}

// Any text other than the three names, the empty string included, gets the plus icon.
int iconForText (const juce::String& text)
{
    if (text == "dice")
        return IconButton::dice;
    if (text == "close")
        return IconButton::close;
    if (text == "folder")
        return IconButton::folder;
    return IconButton::plus;
}
} // namespace

SourceBar::SourceBar (std::vector<layout::SourceItem> itemsIn) : items (std::move (itemsIn))
{
    for (const auto& item : items)
    {
        std::unique_ptr<juce::Component> w;
        const auto id = item.id;

        // The null entry keeps `widgets[i]` matching `items[i]`, which `find`, `resized` and
        // `filesDropped` index by; `resized` still advances past a spacer's width.
        if (item.kind == spacerKind)
        {
            widgets.push_back (nullptr);
            continue;
        }

        // A combo item without an item list matches none of the branches below and becomes a text
        // button.
        if (item.kind == comboKind && ! item.items.isEmpty())
        {
            auto box = std::make_unique<juce::ComboBox>();
            // IDs start at 1 because a ComboBox reserves 0 for "nothing selected"; `onChange`
            // subtracts 1, so `onSelect` gets a zero-based index, or -1 when nothing is selected.
            box->addItemList (item.items, 1);
            box->setTextWhenNothingSelected (item.text);
            auto* raw = box.get();
            // The raw pointer is taken because `box` is moved into `w`; the widget itself lives in
            // `widgets` as long as the bar does.
            box->onChange = [this, id, raw] { if (onSelect) onSelect (id, raw->getSelectedId() - 1); };
            w = std::move (box);
        }
        else if (item.kind == choiceKind || item.kind == independentChoiceKind)
        {
            auto choice = std::make_unique<ChoiceButtons> (item.items, item.kind == independentChoiceKind);
            // Only the index is passed on; the choice buttons' second argument is dropped.
            choice->onChange = [this, id] (int index, bool) { if (onSelect) onSelect (id, index); };
            w = std::move (choice);
        }
        else if (item.kind == labelKind || item.kind == chipKind)
        {
            auto label = std::make_unique<juce::Label>();
            label->setText (item.text, juce::dontSendNotification);
            // Labels and chips let clicks through to the bar beneath them.
            label->setInterceptsMouseClicks (false, false);
            if (item.kind == chipKind)
            {
                // The default `colourIndex` of -1 clamps to 0, so a chip without an index takes
                // the first accent colour.
                const auto accent = accentColour (juce::jmax (item.colourIndex, 0));
                label->setJustificationType (juce::Justification::centred);
                label->setColour (juce::Label::backgroundColourId, accent);
                label->setColour (juce::Label::textColourId, chipTextColour (accent));
            }
            else
            {
                label->setJustificationType (juce::Justification::centredLeft);
            }
            w = std::move (label);
        }
        else if (item.kind == iconKind)
        {
            auto icon = std::make_unique<IconButton> (item.id, iconForText (item.text));
            icon->onClick = [this, id] { if (onClick) onClick (id); };
            w = std::move (icon);
        }
        else
        {
            auto button = std::make_unique<juce::TextButton> (item.text);
            button->onClick = [this, id] { if (onClick) onClick (id); };
            w = std::move (button);
        }

        w->setName (item.id);
        if (item.kind == iconKind)
        {
            // Icon items named dice or close get fixed help texts; any other item's help title is
            // its own text.
            if (item.text == "dice")
                setHelp (*w, "Random source", "A random sample for this slot; the parameters stay");
            else if (item.text == "close")
                setHelp (*w, "Empty", "Empty this slot: no sample, silence");
            else
                setHelp (*w, item.text, {});
        }
        else
        {
            setHelp (*w, item.text, {});
        }

        addAndMakeVisible (*w);
        widgets.push_back (std::move (w));
    }
}

SourceBar::~SourceBar() = default;

// A linear search in which the first item with a matching ID wins; a spacer's entry is null, so a
// spacer ID gives null too.
juce::Component* SourceBar::find (const juce::String& id) const
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id)
            return widgets[i].get();
    return nullptr;
}

void SourceBar::setText (const juce::String& id, const juce::String& text)
{
    auto* w = find (id);
    // An unknown ID gives a null `w`, and `dynamic_cast` of null is null, so nothing happens; a
    // widget of none of the three types is left unchanged.
    if (auto* button = dynamic_cast<juce::Button*> (w))
        button->setButtonText (text);
    else if (auto* label = dynamic_cast<juce::Label*> (w))
        label->setText (text, juce::dontSendNotification);
    else if (auto* box = dynamic_cast<juce::ComboBox*> (w))
        box->setText (text, juce::dontSendNotification);
}

void SourceBar::resized()
{
    const double H = getHeight();
    if (H < 1.0 || items.empty())
        return;

    // `s` turns design units into pixels. `fixed` counts a 4-unit gap between each pair of
    // neighbours plus every fixed width; for example, height 80 gives s = 2, and width 800 gives
    // 400 units.
    const double s = H / 40.0;
    double fixed = 4.0 * (double) juce::jmax ((int) items.size() - 1, 0);
    int flexible = 0;
    for (const auto& item : items)
    {
        if (item.width > 0.0f)
            fixed += item.width;
        else
            ++flexible;
    }
    // `F` is each flexible item's share after the 8-unit margins; with three items, one fixed at
    // 100: fixed = 8 + 100 = 108, so F = (400 - 16 - 108) / 2 = 138 units. `jmax` avoids dividing
    // by zero when every item is fixed, and F then goes unused.
    const double F = ((double) getWidth() / s - 16.0 - fixed) / (double) juce::jmax (flexible, 1);

    double x = 8.0;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        const double w = item.width > 0.0f ? (double) item.width : F;
        if (auto* widget = widgets[i].get())
        {
            const double h = item.kind == chipKind ? 16.0 : 24.0;
            // Both edges are rounded from unscaled positions and the width is their difference, so
            // neighbours keep exact gaps and rounding errors do not add up along the strip.
            const int left = roundHalfEvenToInt (x * s), right = roundHalfEvenToInt ((x + w) * s);
            // Centres the widget vertically in the 40-unit strip: chips are 16 units high and the
            // rest 24; at s = 2 a 24-unit widget gets y = round (8 * 2) = 16 and height 48.
            widget->setBounds (left, roundHalfEvenToInt ((40.0 - h) / 2.0 * s), right - left, roundHalfEvenToInt (h * s));
            // Label fonts follow the scale, so text keeps its size relative to the strip.
            if (auto* label = dynamic_cast<juce::Label*> (widget))
                label->setFont (textFont ((float) ((item.kind == chipKind ? 10.5 : 12.0) * s), false));
        }
        x += w + 4.0;
    }
}

void SourceBar::paint (juce::Graphics& g)
{
    // The panel and the drag outline both scale with the height; the outline is inset by s with a
    // 4s radius, and `jmax` keeps its size non-negative on a bar smaller than 2s.
    const float s = (float) getHeight() / 40.0f;
    const float W = (float) getWidth(), H = (float) getHeight();
    drawPanel (g, { 0.0f, 0.0f, W, H }, {}, s);
    if (dragOver)
    {
        g.setColour (colours::lavender);
        g.drawRoundedRectangle (s, s, juce::jmax (W - 2.0f * s, 0.0f), juce::jmax (H - 2.0f * s, 0.0f), 4.0f * s, 1.5f * s);
    }
}

bool SourceBar::isInterestedInFileDrag (const juce::StringArray& files)
{
    // When set, `acceptsFiles` decides; otherwise the bar accepts any drag as long as a drop
    // handler exists.
    if (acceptsFiles)
        return acceptsFiles (files);
    return onFilesDropped != nullptr;
}

void SourceBar::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void SourceBar::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void SourceBar::filesDropped (const juce::StringArray& files, int x, int y)
{
    dragOver = false;
    // The ID stays empty when the drop lands on a spacer, a gap or a margin; it is copied out of
    // `items` before the callback runs.
    juce::String id;
    for (size_t i = 0; i < items.size(); ++i)
        if (auto* w = widgets[i].get(); w != nullptr && w->getBounds().contains (x, y))
        {
            id = items[i].id;
            break;
        }
    // Repaint first: the owner may rebuild its editor, and this bar with it, in the callback.
    repaint();
    if (onFilesDropped)
        onFilesDropped (files, id);
}
} // namespace cv
