#include "vantor/EditorBase.h"

#include "Theme.h"
#include "layout/Rounding.h"
#include "vantor/AudioFiles.h"
#include "vantor/BaseProcessor.h"
#include "vantor/FramePainting.h"

namespace vantor
{
namespace
{
int roundEven (double v) { return (int) cv::layout::roundHalfEven (v); }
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
    const auto s = scale();
    const int top = (int) (36.0f * s);
    const int bottom = (int) (26.0f * s);
    return { 0, top, getWidth(), juce::jmax (0, juce::jmax (0, getHeight() - top) - bottom) };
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
    setResizeLimits (roundEven (0.6 * designWidth), roundEven (0.6 * designHeight),
                     roundEven (2.5 * designWidth), roundEven (2.5 * designHeight));
    const double aspect = designHeight != 0 ? (double) designWidth / (double) designHeight : 0.0;
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio (juce::jmax (0.0, aspect));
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
    const auto key = cv::LayerKey (cv::LayerKey::Kind::picture).add (w, h, s, units, withContent);
    framePicture.draw (g, getLocalBounds().toFloat(), key, [&] (juce::Graphics& pg) {
        paintFrame (pg, w, h, s, units);
        if (withContent)
            paintContent (pg, contentArea());
    }, true);
    if (! withContent)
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
    getProperties().set (cv::property::darkTop, roundEven (36.0 * s));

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
    const double D = designUnits();
    double E = 14.0 + frameTitleWidth (17.0f) + 20.0;
    if (frameShowsSubtitle (D))
        E += 14.0 + frameSubtitleWidth (10.0f);
    const double B = frameShowsWordmark (D) ? cv::brandWidth (12.5f) + 24.0 : 56.2;
    const double R = D - B - 256.0;
    const double P = juce::jmin (R - E - 8.0, 244.0);
    const double C = D / 2.0 - P / 2.0;
    const double x = E > C ? E : juce::jmin (R - P, C);

    auto sized = [] (int x0, int y0, int w0, int h0)
    {
        return w0 < 0 || h0 < 0 ? juce::Rectangle<int> (x0, y0, 0, 0) : juce::Rectangle<int> (x0, y0, w0, h0);
    };
    presetBar.setBounds (sized (roundEven (x * s), roundEven (7.0 * s), roundEven (P * s), roundEven (22.0 * s)));
    randomBar.setBounds (sized (roundEven ((D - B - 248.0) * s), roundEven (7.0 * s), roundEven (248.0 * s),
                                roundEven (22.0 * s)));

    helpBar.scale = s;
    helpBar.repaint();
    const int hb = juce::jmin (getHeight(), roundEven (26.0 * s));
    helpBar.setBounds (0, getHeight() - hb, getWidth(), hb);

    layoutContent (contentArea());

    if (layout != nullptr)
        for (auto& die : sectionDice.getDice())
            layout->place (*die.button, die.cellId, s);
}

void EditorBase::placePlain (float s)
{
    const int width = getWidth(), height = getHeight();
    const int topH = juce::jmin (height, (int) (36.0f * s));
    auto bh = 0.3f * (float) topH;
    bh = bh < 8.0f ? 8.0f : juce::jmin (bh, 11.0f * s);

    int F = width - juce::jmin (width, (int) (30.0f * s + cv::brandWidth (bh)));
    const auto wn = cv::displayFont (15.5f * s).getStringWidthFloat ("Sablewake");
    const int T = juce::jmin (F, (int) (wn + 40.0f * s));
    F -= T;

    const int y = (int) (7.0f * s);
    const int barH = juce::jmax (0, topH - 2 * y);
    auto gap = [&F, s] { F -= juce::jmin (F, (int) (12.0f * s)); };

    const int rw = juce::jmin (F, (int) (230.0f * s));
    randomBar.setBounds (T + F - rw, y, juce::jmax (0, rw), barH);
    F -= rw;
    gap();

    if (advancedButton.isVisible())
    {
        const int aw = juce::jmin (F, (int) (84.0f * s));
        advancedButton.setBounds (T + F - aw, y, juce::jmax (0, aw), barH);
        F -= aw;
        gap();
    }

    const int pw = juce::jmin (F, (int) (300.0f * s));
    presetBar.setBounds (T + (F - pw) / 2, y, juce::jmax (0, pw), barH);

    helpBar.scale = s;
    helpBar.repaint();
    const int hb = juce::jmin (height, (int) (26.0f * s));
    helpBar.setBounds (0, height - hb, width, hb);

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
