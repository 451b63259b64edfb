#include "vantor/EditorBase.h"

#include "DeviceBlit.h"
#include "LayerCache.h"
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
    helpBar.scale = s;
    helpBar.repaint();
    helpBar.setBounds (area);
}
} // namespace

const char* const EditorBase::diceHelpText = "Randomize only this section, by the Random amount; undo restores it";

EditorBase::EditorBase (BaseProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      lookAndFeel (juce::Colour (p.accentColour)),
      presetBar (p),
      randomBar (p),
      advancedButton ("Advanced"),
      helpBar (p.tagline)
{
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
    setResizeLimits (roundHalfEvenToInt (0.6 * designWidth), roundHalfEvenToInt (0.6 * designHeight),
                     roundHalfEvenToInt (2.5 * designWidth), roundHalfEvenToInt (2.5 * designHeight));
    const double aspect = designHeight != 0 ? (double) designWidth / (double) designHeight : 0.0;
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio (juce::jmax (0.0, aspect));
    setBounds (getX(), getY(), designWidth, designHeight);
}

void EditorBase::paint (juce::Graphics& g)
{
    const auto s = scale();
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (! paintFramePicture (g, w, h, s))
        paintContent (g, contentArea());
}

bool EditorBase::paintFramePicture (juce::Graphics& g, float w, float h, float s)
{
    // Everything but the content depends only on the size: drawn once per size into an
    // opaque picture at the device's pixels and copied on later paints, with the content when
    // that is static too. Where the context's pixels are not known, or the editor does not
    // start on a whole pixel, it is drawn straight. Returns whether the content was drawn.
    const bool withContent = contentIsStatic();
    const auto placement = cv::devicePlacement (g);
    if (! placement || placement->offset != placement->offset.roundToInt().toFloat())
    {
        paintFrame (g, w, h, s, designUnits());
        return false;
    }
    const auto pixelW = juce::roundToInt (w * placement->scale), pixelH = juce::roundToInt (h * placement->scale);
    if (pixelW <= 0 || pixelH <= 0)
        return false;
    if (! framePictureFits (placement->scale, w, s, withContent))
    {
        // ARGB at full opacity, the device's own format, so that later paints copy its rows
        // as they are.
        framePicture = juce::Image (juce::Image::ARGB, pixelW, pixelH, false);
        framePicture.clear (framePicture.getBounds(), juce::Colours::black);
        framePictureScale = placement->scale;
        framePictureUnits = { w, s };
        framePictureDesignUnits = designUnits();
        framePictureHoldsContent = withContent;
        ++frameRedrawCount;
        juce::Graphics pg (framePicture);
        pg.addTransform (juce::AffineTransform::scale (placement->scale));
        paintFrame (pg, w, h, s, framePictureDesignUnits);
        if (withContent)
            paintContent (pg, contentArea());
    }
    const auto toLogical = juce::AffineTransform::scale (1.0f / placement->scale);
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    if (! cv::blitToDevice (g, framePicture, toLogical, true))
        g.drawImageTransformed (framePicture, toLogical);
    return withContent;
}

bool EditorBase::framePictureFits (float scaleOfPixels, float w, float s, bool withContent) const
{
    const auto h = (float) getHeight();
    return framePicture.isValid() && framePictureScale == scaleOfPixels && framePictureUnits == juce::Point<float> (w, s)
           && framePictureDesignUnits == designUnits() && framePictureHoldsContent == withContent
           && framePicture.getWidth() == juce::roundToInt (w * scaleOfPixels)
           && framePicture.getHeight() == juce::roundToInt (h * scaleOfPixels);
}

void EditorBase::paintBehind (juce::Graphics& g, const juce::Component& child)
{
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (-getLocalPoint (&child, juce::Point<int>()));
    const auto s = scale();
    const auto w = (float) getWidth(), h = (float) getHeight();
    const bool withContent = contentIsStatic();
    const auto placement = cv::devicePlacement (g);
    if (placement && placement->offset == placement->offset.roundToInt().toFloat()
        && framePictureFits (placement->scale, w, s, withContent))
    {
        const auto toLogical = juce::AffineTransform::scale (1.0f / placement->scale);
        g.setOpacity (1.0f);
        if (! cv::blitToDevice (g, framePicture, toLogical, true))
            g.drawImageTransformed (framePicture, toLogical);
        if (! withContent)
            paintContent (g, contentArea());
        return;
    }
    paintFrame (g, w, h, s, designUnits());
    paintContent (g, contentArea());
}

void EditorBase::paintOverChildren (juce::Graphics& g)
{
    if (dropHighlight.getWidth() <= 0 || dropHighlight.getHeight() <= 0)
        return;
    const auto s = scale();
    auto area = dropHighlight.toFloat();
    area = { area.getX() + s, area.getY() + s, juce::jmax (0.0f, area.getWidth() - 2.0f * s),
             juce::jmax (0.0f, area.getHeight() - 2.0f * s) };
    g.setColour (juce::Colour (processor.accentColour));
    g.drawRoundedRectangle (area, 4.0f * s, 1.5f * s);
}

void EditorBase::resized()
{
    const auto s = scale();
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
    const auto at = placeFrameWithLayout (getWidth(), getHeight(), s, designUnits());
    presetBar.setBounds (at.presetBar);
    randomBar.setBounds (at.randomBar);
    placeHelpBar (helpBar, at.helpBar, s);

    layoutContent (contentArea());

    if (layout != nullptr)
        for (auto& die : sectionDice.getDice())
            layout->place (*die.button, die.cellId, s);
}

void EditorBase::placePlain (float s)
{
    const bool withAdvancedButton = advancedButton.isVisible();
    const auto at = placeFramePlain (getWidth(), getHeight(), s, withAdvancedButton);
    randomBar.setBounds (at.randomBar);
    if (withAdvancedButton)
        advancedButton.setBounds (at.advancedButton);
    presetBar.setBounds (at.presetBar);
    placeHelpBar (helpBar, at.helpBar, s);

    layoutContent (contentArea());
}

juce::File EditorBase::firstAcceptableFile (const juce::StringArray& files)
{
    for (auto& path : files)
        if (const auto file = supportedAudioFileAt (path); file != juce::File())
            return file;
    return {};
}

bool EditorBase::isInterestedInFileDrag (const juce::StringArray& files)
{
    return dropHandler && firstAcceptableFile (files) != juce::File();
}

void EditorBase::fileDragMove (const juce::StringArray&, int x, int y)
{
    const auto area = dropAreaProvider ? dropAreaProvider ({ x, y }) : contentArea();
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
    dropHighlight = {};
    repaint();
    if (! dropHandler)
        return;
    const auto file = firstAcceptableFile (files);
    if (file != juce::File())
        dropHandler (file, { x, y });
}
} // namespace vantor
