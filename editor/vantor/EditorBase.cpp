#include "vantor/EditorBase.h"

#include "Backdrop.h"
#include "Theme.h"
#include "layout/Rounding.h"
#include "vantor/BaseProcessor.h"

namespace vantor
{
namespace
{
int roundEven (double v) { return (int) cv::layout::roundHalfEven (v); }

const char* const titleText = "Drevane";
const char* const subtitleText = "Reactive texture";
const char* const audioExtensions = "wav;aif;aiff;flac;ogg;mp3";

juce::Font titleFont (float height) { return cv::font (height, 0).withExtraKerningFactor (0.3f); }
juce::Font subtitleFont (float height) { return cv::font (height, 1).withExtraKerningFactor (0.26f); }

float titleWidth (float height) { return titleFont (height).getStringWidthFloat (juce::String (titleText).toUpperCase()); }
float subtitleWidth (float height) { return subtitleFont (height).getStringWidthFloat (juce::String (subtitleText).toUpperCase()); }

juce::Colour withAlphaByte (juce::Colour c, int alpha) { return c.withAlpha ((juce::uint8) alpha); }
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
    const auto s = scale();
    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Rectangle<float> all (0.0f, 0.0f, w, h);

    g.setColour (cv::colours::background);
    g.fillRect (all);

    const auto density = juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f);
    const auto& image = cv::backdropImage (juce::roundToInt (density * w), juce::roundToInt (density * h));
    if (image.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.setOpacity (1.0f);
        g.drawImage (image, all, juce::RectanglePlacement::stretchToFit);
    }

    {
        juce::ColourGradient shade (withAlphaByte (cv::colours::background, 46), 0.0f, 0.0f,
                                    withAlphaByte (cv::colours::background, 230), 0.0f, h, false);
        shade.addColour (0.28, withAlphaByte (cv::colours::background, 97));
        shade.addColour (0.55, withAlphaByte (cv::colours::background, 158));
        g.setGradientFill (shade);
        g.fillRect (all);
    }

    const auto t = juce::jmax (0.75f * s, 1.0f);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (cv::colours::highlight, 56), 0.0f, 0.0f,
                                             withAlphaByte (cv::colours::highlight, 10), 0.0f, h, false));
    g.drawRect (all, t);

    const auto u = juce::jmax (36.0f * s, 0.0f);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (cv::colours::black, 168), 0.0f, 0.0f,
                                             withAlphaByte (cv::colours::black, 117), 0.0f, u, false));
    g.fillRect (0.0f, 0.0f, w, u);

    {
        juce::ColourGradient rule (withAlphaByte (cv::colours::highlight, 0), 0.0f, 0.0f,
                                   withAlphaByte (cv::colours::highlight, 0), w, 0.0f, false);
        rule.addColour (0.18, withAlphaByte (cv::colours::highlight, 76));
        rule.addColour (0.82, withAlphaByte (cv::colours::highlight, 31));
        g.setGradientFill (rule);
        g.fillRect (0.0f, u - t, w, t);
    }

    const auto titleHeight = juce::jmin (u / 2.0f, 17.0f * s);
    const auto wt = titleWidth (titleHeight);
    g.setColour (cv::colours::text);
    g.setFont (titleFont (titleHeight));
    g.drawText (juce::String (titleText).toUpperCase(), juce::Rectangle<float> (14.0f * s, 0.0f, wt + 4.0f, u),
                juce::Justification::centredLeft, false);

    const auto designUnits = w / juce::jmax (s, 0.01f);
    if (designUnits >= 900.0f)
    {
        const auto ws = subtitleWidth (10.0f * s);
        const auto x0 = 14.0f * s + wt + 14.0f * s;
        g.setColour (withAlphaByte (cv::colours::highlight, 64));
        g.fillRect (x0 - 7.0f * s, u / 2.0f - 6.0f * s, t, 12.0f * s);
        g.setColour (cv::colours::muted);
        g.setFont (subtitleFont (10.0f * s));
        g.drawText (juce::String (subtitleText).toUpperCase(), juce::Rectangle<float> (x0, 0.0f, ws + 4.0f, u),
                    juce::Justification::centredLeft, false);
    }

    if (designUnits >= 680.0f)
    {
        const auto bh = juce::jmin (0.42f * u, 12.5f * s);
        const auto bw = cv::brandWidth (bh);
        cv::drawBrand (g, { w - 12.0f * s - bw, u / 2.0f - bh / 2.0f, bw, bh }, withAlphaByte (cv::colours::text, 209),
                       juce::Justification::centredRight);
    }
    else
    {
        const auto m = 14.0f * s;
        cv::drawBrandMark (g, { w - 12.0f * s - 2.3f * m, u / 2.0f - m / 2.0f, 2.3f * m, m }, cv::colours::brandMark);
    }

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

    const double D = (double) getWidth() / (double) s;
    double E = 14.0 + titleWidth (17.0f) + 20.0;
    if (D >= 900.0)
        E += 14.0 + subtitleWidth (10.0f);
    const double B = D >= 680.0 ? cv::brandWidth (12.5f) + 24.0 : 56.2;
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
    {
        if (! juce::File::isAbsolutePath (path))
            continue;
        const juce::File file (path);
        if (file.existsAsFile() && file.hasFileExtension (audioExtensions))
            return file;
    }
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
