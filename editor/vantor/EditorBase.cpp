/*
 * Implements the editor frame. The constructor installs the look and feel and adds the bars, and
 * resized() places them through placeWithLayout or placePlain, depending on whether
 * initialiseLayout has run. paint() keeps the frame (and static content) in a picture keyed by
 * size and scale, and draws changing content on top. During a file drag, fileDragMove keeps a
 * highlight rectangle that paintOverChildren outlines. A drop clears the highlight and hands the
 * first acceptable file to dropHandler.
 */
#include "vantor/EditorBase.h"

#include "Theme.h"
#include "layout/Rounding.h"
#include "vantor/AudioFiles.h"
#include "vantor/BaseProcessor.h"
#include "vantor/FramePainting.h"
#include "vantor/FramePlacement.h"

namespace vantor
{
using cv::layout::roundHalfEvenToInt;

namespace
{
void placeHelpBar (cv::HelpBar& helpBar, juce::Rectangle<int> area, float s)
{
    // The scale is stored and repainted before setBounds, so a new scale shows even when the bar's
    // bounds do not change and setBounds would not repaint it.
    helpBar.scale = s;
    helpBar.repaint();
    helpBar.setBounds (area);
}
} // namespace

const char* const EditorBase::diceHelpText = "Randomize only this section, by the Random amount; undo restores it";

EditorBase::EditorBase (BaseProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      lookAndFeel (juce::Colour (p.product().accentColour)),
      presetBar (p),
      randomBar (p),
      advancedButton ("Advanced"),
      helpBar (p.product().tagline)
{
    // The destructor sets this back to nullptr, so the component never refers to the member look
    // and feel after it is destroyed.
    setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (presetBar);
    addAndMakeVisible (randomBar);
    cv::markOnDark (presetBar);
    cv::markOnDark (randomBar);
    helpBar.repaint();
    addAndMakeVisible (helpBar);
}

EditorBase::~EditorBase()
{
    setLookAndFeel (nullptr);
}

float EditorBase::scale() const noexcept
{
    // For example, 1200 pixels wide on an 800-unit design gives a scale of 1.5. A design width
    // below 1 gives 1 instead of dividing by zero.
    return designWidth < 1 ? 1.0f : (float) getWidth() / (float) designWidth;
}

double EditorBase::designUnits() const noexcept
{
    return designWidth < 1 ? (double) getWidth() : (double) designWidth;
}

juce::Rectangle<int> EditorBase::contentArea() const
{
    return frameContentArea (getWidth(), getHeight(), scale());
}

void EditorBase::initialiseLayout (const cv::layout::Result& result)
{
    // This flag is set before the setBounds at the end, so the resize that setBounds causes
    // already goes through placeWithLayout.
    layoutApplied = true;
    layout = &result;
    advancedButton.setVisible (false);

    sectionDice.attach (
        *this, result,
        [this] (const juce::String& id) { return processor.isRandomizable (id); },
        [this] (const juce::String&, const juce::StringArray& ids) { processor.randomizeSection (ids); },
        {}, diceHelpText);

    presetBar.setCompact (true);
    randomBar.useLayout();

    designWidth = result.width;
    designHeight = result.height;

    setResizable (true, true);
    // For example, an 800 x 500 design can be resized between 480 x 300 and 2000 x 1250.
    setResizeLimits (roundHalfEvenToInt (0.6 * designWidth), roundHalfEvenToInt (0.6 * designHeight),
                     roundHalfEvenToInt (2.5 * designWidth), roundHalfEvenToInt (2.5 * designHeight));
    // A zero design height gives an aspect of 0, which JUCE's constrainer treats as no fixed
    // ratio. The jmax also turns a negative ratio into 0.
    const double aspect = designHeight != 0 ? (double) designWidth / (double) designHeight : 0.0;
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio (juce::jmax (0.0, aspect));
    // The position stays where it is and the size becomes the design size, which drives resized().
    setBounds (getX(), getY(), designWidth, designHeight);
}

void EditorBase::paint (juce::Graphics& g)
{
    // Everything but the content depends only on the size: drawn once per size into an opaque
    // picture at the device's pixels and copied on later paints, with the content when that is
    // static too.
    const auto s = scale();
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto units = designUnits();
    const bool withContent = contentIsStatic();
    // withContent is part of the key, so when contentIsStatic changes, a fresh picture is drawn
    // instead of reusing one with or without the content.
    const auto key = cv::LayerKey (cv::LayerKey::Kind::picture).add (w, h, s, units, withContent);
    framePicture.draw (g, getLocalBounds().toFloat(), key, [&] (juce::Graphics& pg) {
        paintFrame (pg, processor.product(), w, h, s, units);
        if (withContent)
            paintContent (pg, contentArea());
    }, true);
    if (! withContent)
        paintContent (g, contentArea());
}

void EditorBase::paintOverChildren (juce::Graphics& g)
{
    // An empty highlight means no drag is over the editor, so nothing is drawn.
    if (dropHighlight.getWidth() <= 0 || dropHighlight.getHeight() <= 0)
        return;
    const auto s = scale();
    auto area = dropHighlight.toFloat();
    // The outline is inset by s on every side and cannot go below zero size. For example, at s = 1
    // a highlight of (10, 10, 100, 50) is drawn at (11, 11, 98, 48).
    area = { area.getX() + s, area.getY() + s, juce::jmax (0.0f, area.getWidth() - 2.0f * s),
             juce::jmax (0.0f, area.getHeight() - 2.0f * s) };
    g.setColour (juce::Colour (processor.product().accentColour));
    g.drawRoundedRectangle (area, 4.0f * s, 1.5f * s);
}

void EditorBase::resized()
{
    const auto s = scale();
    // This is the header height in pixels, e.g. 54 at scale 1.5.
    getProperties().set (cv::property::darkTop, roundHalfEvenToInt (36.0 * s));

    if (layoutApplied)
        placeWithLayout (s);
    else
        placePlain (s);
}

void EditorBase::placeWithLayout (float s)
{
    lookAndFeel.setUiScale (s);

    // The same width in design units as the header's painting, so the bars leave room for
    // exactly the texts it shows.
    const auto at = placeFrameWithLayout (processor.product(), getWidth(), getHeight(), s, designUnits());
    presetBar.setBounds (at.presetBar);
    randomBar.setBounds (at.randomBar);
    placeHelpBar (helpBar, at.helpBar, s);

    layoutContent (contentArea());

    // The dice are placed after the content, in the cells the layout names, at the same scale.
    if (layout != nullptr)
        for (auto& die : sectionDice.getDice())
            layout->place (*die.button, die.cellId, s);
}

void EditorBase::placePlain (float s)
{
    // placeFramePlain reserves room for the button only while it is visible. initialiseLayout
    // hides it, so it matters only on the plain path.
    const bool withAdvancedButton = advancedButton.isVisible();
    const auto at = placeFramePlain (processor.product(), getWidth(), getHeight(), s, withAdvancedButton);
    randomBar.setBounds (at.randomBar);
    if (withAdvancedButton)
        advancedButton.setBounds (at.advancedButton);
    presetBar.setBounds (at.presetBar);
    placeHelpBar (helpBar, at.helpBar, s);

    layoutContent (contentArea());
}

juce::File EditorBase::firstAcceptableFile (const juce::StringArray& files)
{
    // The paths are checked in the order they were dragged, and the first one that
    // supportedAudioFileAt turns into a non-default File wins.
    for (auto& path : files)
        if (const auto file = supportedAudioFileAt (path); file != juce::File())
            return file;
    return {};
}

bool EditorBase::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Without a dropHandler the editor declines every drag, so no highlight appears either.
    return dropHandler && firstAcceptableFile (files) != juce::File();
}

void EditorBase::fileDragMove (const juce::StringArray&, int x, int y)
{
    const auto area = dropAreaProvider ? dropAreaProvider ({ x, y }) : contentArea();
    // The editor repaints only when the highlighted area changes, not on every mouse move.
    if (area != dropHighlight)
    {
        dropHighlight = area;
        repaint();
    }
}

void EditorBase::fileDragExit (const juce::StringArray&)
{
    dropHighlight = {};
    repaint();
}

void EditorBase::filesDropped (const juce::StringArray& files, int x, int y)
{
    // The highlight is cleared even when nothing is handed on.
    dropHighlight = {};
    repaint();
    if (! dropHandler)
        return;
    const auto file = firstAcceptableFile (files);
    if (file != juce::File())
        dropHandler (file, { x, y });
}
} // namespace vantor
