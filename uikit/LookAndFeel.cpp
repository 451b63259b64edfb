/*
 * Sets up the kit's JUCE look-and-feel: its colour scheme and widget colours, its own faces for
 * JUCE's default sans-serif family, and the drawing of buttons, toggles, combo boxes, labels and
 * sliders, much of it handed to the kit's painting functions. A look-and-feel built with the
 * public constructor on the message thread, or under its lock, also takes a hold on SharedDefault,
 * which installs a shared instance as JUCE's default look-and-feel. The shared instance is built
 * with the Role constructor, which takes no hold, so it never keeps itself alive.
 */
#include "LookAndFeel.h"

#include "ButtonPainting.h"
#include "KnobPainter.h"
#include "KnobState.h"
#include "TextLayer.h"
#include "Theme.h"
#include "layout/Rounding.h"

#include <cmath>

namespace cv
{
namespace
{
using layout::roundHalfEvenToInt;

const juce::Colour transparent { 0x00000000 };
const juce::Colour schemeOutline { 0xff2e2f35 };
const juce::Colour schemeText { 0xffefe5d8 };
} // namespace

// JUCE's default look-and-feel while any kit look-and-feel holds it: made with the first hold,
// and with the last the previous default returns. Message thread, or under its lock.
struct LookAndFeel::SharedDefault
{
    // The shared instance uses the copper accent and the Role constructor, since the public
    // constructor would take another hold while this one is still being made.
    SharedDefault() : look (new LookAndFeel (colours::copper, Role::shared))
    {
        juce::LookAndFeel::setDefaultLookAndFeel (look.get());
        // Faces already resolved for the default font would otherwise stay cached.
        juce::Typeface::clearTypefaceCache();
    }

    ~SharedDefault()
    {
        // The default is unset only if it is still this instance, so a default installed by other
        // code meanwhile is left alone; it is unset before the look is deleted so JUCE never
        // points at a destroyed look-and-feel.
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == look.get())
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        look.reset();
        juce::Typeface::clearTypefaceCache();
    }

    std::unique_ptr<LookAndFeel> look;
};

// Used by SharedDefault: sets up colours and faces but takes no hold on the shared default.
LookAndFeel::LookAndFeel (juce::Colour accentColour, Role) : accent (accentColour)
{
    setUpColours();
}

LookAndFeel::LookAndFeel (juce::Colour accentColour) : accent (accentColour)
{
    setUpColours();
    // JUCE's default look-and-feel belongs to the message thread, or to a thread holding its
    // lock: JUCE's Linux plug-in client builds and deletes the editor on the host's thread
    // under the message manager's lock.
    if (juce::MessageManager::existsAndIsCurrentThread() || juce::MessageManager::existsAndIsLockedByCurrentThread())
        sharedDefault.emplace();
}

LookAndFeel::~LookAndFeel() = default;

// When the kit's text face is available it becomes this look-and-feel's default sans-serif face;
// otherwise JUCE's own stays.
void LookAndFeel::setUpColours()
{
    using namespace colours;

    if (auto face = textTypeface())
        setDefaultSansSerifTypeface (face);

    // The scheme comes before the per-widget colours below: in LookAndFeel_V4 setting a scheme
    // resets the widget colours from it, so the later calls override those derived values.
    setColourScheme ({ background, panel, control, schemeOutline, schemeText, copper, schemeText,
                       juce::Colour (0xff1d1e23), schemeText });

    setColour (juce::ResizableWindow::backgroundColourId, background);
    setColour (juce::DocumentWindow::textColourId, schemeText);

    setColour (juce::Label::textColourId, labelText);
    setColour (juce::Label::backgroundWhenEditingColourId, control);
    setColour (juce::Label::textWhenEditingColourId, schemeText);
    setColour (juce::Label::outlineWhenEditingColourId, copper);

    setColour (juce::Slider::rotarySliderFillColourId, copper);
    setColour (juce::Slider::rotarySliderOutlineColourId, track);
    setColour (juce::Slider::trackColourId, copper);
    setColour (juce::Slider::backgroundColourId, well);
    setColour (juce::Slider::thumbColourId, control);
    setColour (juce::Slider::textBoxTextColourId, labelText);
    // A fully transparent outline and background leave only the text of a slider's value box.
    setColour (juce::Slider::textBoxOutlineColourId, transparent);
    setColour (juce::Slider::textBoxBackgroundColourId, transparent);
    setColour (juce::Slider::textBoxHighlightColourId, copper.withAlpha (0.35f));

    setColour (juce::TextButton::buttonColourId, control);
    setColour (juce::TextButton::buttonOnColourId, copper);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, text);

    setColour (juce::ToggleButton::textColourId, labelText);
    setColour (juce::ToggleButton::tickColourId, copper);
    setColour (juce::ToggleButton::tickDisabledColourId, disabled);

    setColour (juce::ComboBox::backgroundColourId, transparent);
    setColour (juce::ComboBox::outlineColourId, transparent);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::arrowColourId, labelText);
    setColour (juce::ComboBox::buttonColourId, control);

    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff18191d));
    setColour (juce::PopupMenu::textColourId, text);
    setColour (juce::PopupMenu::headerTextColourId, textDim);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, copper);
    setColour (juce::PopupMenu::highlightedTextColourId, text);

    setColour (juce::TextEditor::backgroundColourId, control);
    setColour (juce::TextEditor::textColourId, schemeText);
    setColour (juce::TextEditor::outlineColourId, outline);
    setColour (juce::TextEditor::focusedOutlineColourId, copper);
    setColour (juce::TextEditor::highlightColourId, copper.withAlpha (0.3f));
    setColour (juce::CaretComponent::caretColourId, schemeText);

    setColour (juce::AlertWindow::backgroundColourId, panel);
    setColour (juce::AlertWindow::textColourId, schemeText);
    setColour (juce::AlertWindow::outlineColourId, outline);

    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff131418));
    setColour (juce::TooltipWindow::textColourId, text);
    setColour (juce::TooltipWindow::outlineColourId, ink);

    setColour (juce::ScrollBar::thumbColourId, bronze.withAlpha (0.6f));
    setColour (juce::ListBox::backgroundColourId, panel);
    setColour (juce::ListBox::outlineColourId, transparent);
    setColour (juce::TabbedButtonBar::tabTextColourId, textDim);
    setColour (juce::TabbedButtonBar::frontTextColourId, schemeText);
    setColour (juce::TabbedComponent::outlineColourId, outline);
    setColour (juce::GroupComponent::outlineColourId, outline);
    setColour (juce::GroupComponent::textColourId, textDim);
}

juce::Typeface::Ptr LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto regular = textTypeface();
    const auto medium = textMediumTypeface();
    const auto& name = font.getTypefaceName();

    // A style flag on a font made from one of our Archivo faces (JUCE's own menus embolden
    // their header font) makes JUCE look the family up by name, and the system has no such
    // family: it is answered with the embedded face of that weight instead.
    const bool kitFamily = regular != nullptr && name == regular->getName();
    // For a font in the default sans-serif family or the kit family: italic returns the italic
    // face when one is loaded, whatever the weight; bold, or a kit-family font asking for the
    // medium face's style name, returns the medium face; otherwise the regular face. When a wanted
    // face is not loaded the next one down is tried, and with no kit face at all the font goes to
    // JUCE's lookup.
    if (name == juce::Font::getDefaultSansSerifFontName() || kitFamily)
    {
        const bool wantsMedium = font.isBold()
                                 || (kitFamily && medium != nullptr && font.getTypefaceStyle() == medium->getStyle());
        if (font.isItalic())
            if (auto italic = textItalicTypeface())
                return italic;
        if (wantsMedium && medium != nullptr)
            return medium;
        if (regular != nullptr)
            return regular;
    }
    return LookAndFeel_V4::getTypefaceForFont (font);
}

float LookAndFeel::fittedButtonTextSize (const juce::Button& button, float size, float minimum)
{
    // Text may take 86% of the button's width. Example: a 100-pixel button allows 86, so a label
    // 120 wide at size 12 shrinks to 12 × 86 / 120 = 8.6, never below minimum. A button of zero
    // width keeps the size unchanged.
    const auto available = 0.86f * (float) button.getWidth();
    const auto needed = textFont (size, false).getStringWidthFloat (button.getButtonText());
    if (available > 0.0f && needed > available)
        return juce::jmax (size * available / needed, minimum);
    return size;
}

//==============================================================================
void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                        const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    // The face goes to the kit's button painter with the colour JUCE chose and the hover and press
    // states.
    drawButtonFace (g, button, backgroundColour, highlighted, down);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // Size follows the button's height within 9 to 13: a 20-pixel button gives 0.52 × 20 = 10.4,
    // which then shrinks to fit the width, down to 8.
    const auto size = juce::jlimit (9.0f, 13.0f, 0.52f * (float) buttonHeight);
    return textFont (fittedButtonTextSize (button, size, 8.0f), false);
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool /*highlighted*/, bool down)
{
    drawButtonLabel (g, button, getTextButtonFont (button, button.getHeight()), down);
}

void LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool /*down*/)
{
    drawSwitch (g, button, highlighted);
}

void LookAndFeel::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    // Keeps the height and takes the width the kit's switch needs for the text.
    button.setSize (switchWidthForText (button.getButtonText()), button.getHeight());
}

//==============================================================================
juce::Font LookAndFeel::getAlertWindowTitleFont() { return textFont (15.0f, true); }
juce::Font LookAndFeel::getAlertWindowMessageFont() { return textFont (12.5f, false); }
juce::Font LookAndFeel::getAlertWindowFont() { return getAlertWindowMessageFont(); }

//==============================================================================
void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Fill, then a 1-pixel outline over the menu's full bounds.
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (colours::outline);
    g.drawRect (0, 0, width, height, 1);
}

juce::Font LookAndFeel::getPopupMenuFont() { return textFont (13.5f, false); }

//==============================================================================
void LookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int,
                                int, juce::ComboBox& box)
{
    drawComboBoxFace (g, box, (float) width, (float) height, isButtonDown);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // Same height rule as text buttons, without the fit to width.
    return textFont (juce::jlimit (9.0f, 13.0f, 0.52f * (float) box.getHeight()), false);
}

void LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeComboBoxText (box, label, getComboBoxFont (box));
}

void LookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    // JUCE lays the text out in the label's own coordinates but paints it in the box's, which
    // would put it against the box's left rim: move to where the label sits.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (label.getPosition());
    LookAndFeel_V4::drawComboBoxTextWhenNothingSelected (g, box, label);
}

//==============================================================================
void LookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Three paths: a slider's value read-out, a label on a dark surface with no text colour of its
    // own, and JUCE's V2 drawing for everything else, including any label being edited. The first
    // two draw a disabled label at half alpha.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

    if (dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr && ! label.isBeingEdited())
    {
        // A slider's value read-out is numeric: the mono face at the height the label asks for.
        const auto font = monoFont (getLabelFont (label).getHeight(), false);
        // The line count is how many font heights fit the area, at least one: a 14-pixel area with
        // a 12.5-pixel font gives one line.
        drawFittedTextLayer (g, label.getText(), font, label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha),
                             area, label.getJustificationType(), juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                             label.getMinimumHorizontalScale());
        return;
    }

    // On a dark surface the kit's text colour replaces the label's default, and the text stays on
    // one line.
    if (isOnDark (&label) && ! label.isBeingEdited() && ! label.isColourSpecified (juce::Label::textColourId))
    {
        drawFittedTextLayer (g, label.getText(), getLabelFont (label), colours::text.withMultipliedAlpha (alpha), area,
                             label.getJustificationType(), 1, label.getMinimumHorizontalScale());
        return;
    }

    LookAndFeel_V2::drawLabel (g, label);
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    return textFont (label.getFont().getHeight(), false);
}

//==============================================================================
void LookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int widthi, int heighti, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                    juce::Slider& slider)
{
    using Style = juce::Slider::SliderStyle;
    // Two- and three-value sliders keep JUCE's V4 drawing; every other style is drawn here.
    if (style == Style::TwoValueHorizontal || style == Style::TwoValueVertical
        || style == Style::ThreeValueHorizontal || style == Style::ThreeValueVertical)
    {
        LookAndFeel_V4::drawLinearSlider (g, xi, yi, widthi, heighti, sliderPos, minSliderPos, maxSliderPos,
                                          style, slider);
        return;
    }

    const auto x = (float) xi, y = (float) yi, width = (float) widthi, height = (float) heighti;
    const auto enabledFactor = slider.isEnabled() ? 1.0f : 0.5f;
    // A track colour set on the slider wins over the kit's fallback; either is halved in alpha
    // when the slider is disabled.
    const auto valueColour = [&] (juce::Colour fallback)
    {
        const auto c = slider.isColourSpecified (juce::Slider::trackColourId)
                           ? slider.findColour (juce::Slider::trackColourId)
                           : fallback;
        return c.withMultipliedAlpha (enabledFactor);
    };

    if (style == Style::LinearBar || style == Style::LinearBarVertical)
    {
        const bool dark = isOnDark (&slider);
        const juce::Rectangle<float> bar (x, y, width, height);
        g.setColour (dark ? colours::control : colours::well);
        g.fillRoundedRectangle (bar, 4.0f);

        // The value part runs from the bar's left edge to sliderPos, or from sliderPos down to the
        // bottom when vertical; a negative length is clamped to zero.
        const auto valueArea = style == Style::LinearBar
                                   ? juce::Rectangle<float> (juce::jmin (sliderPos, x), y,
                                                             juce::jmax (sliderPos - x, 0.0f), height)
                                   : juce::Rectangle<float> (x, sliderPos, width,
                                                             juce::jmax (y + height - sliderPos, 0.0f));
        {
            juce::Graphics::ScopedSaveState saved (g);
            // Clipping to the value part and then filling the whole rounded bar keeps the rounded
            // corners at the bar's ends rather than on the value's cut edge; the clip is rounded
            // half-even to whole pixels.
            g.reduceClipRegion (roundHalfEvenToInt (valueArea.getX()), roundHalfEvenToInt (valueArea.getY()),
                                roundHalfEvenToInt (valueArea.getWidth()), roundHalfEvenToInt (valueArea.getHeight()));
            g.setColour (valueColour (colours::copper.withAlpha (0.55f)));
            g.fillRoundedRectangle (bar, 4.0f);
        }

        g.setColour (dark ? colours::black.withAlpha (0.3f) : colours::outline);
        // Inset by half a pixel so the 1-pixel stroke lies on whole pixels inside the bar.
        g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (width - 1.0f, 0.0f),
                                juce::jmax (height - 1.0f, 0.0f), 4.0f, 1.0f);
        return;
    }

    const bool horizontal = slider.isHorizontal();
    // A 4-pixel track centred across the slider and running its full length.
    const auto trackArea = horizontal ? juce::Rectangle<float> (x, y + height / 2 - 2, width, 4)
                                      : juce::Rectangle<float> (x + width / 2 - 2, y, 4, height);
    g.setColour (colours::track);
    g.fillRoundedRectangle (trackArea, 2.0f);
    g.setColour (colours::black.withAlpha (0.25f));
    g.drawRoundedRectangle (trackArea, 2.0f, 0.75f);

    const auto& props = slider.getProperties();
    // Bipolar comes from the slider's property when set, otherwise from a range that spans zero.
    // Example: range −1 to 1 horizontally, x 0, width 100: zero is 0.5 and origin 50, so a
    // sliderPos of 80 fills from 50 for 30 pixels, and a sliderPos below 50 fills rightward from
    // sliderPos to 50.
    const bool bipolar = props.contains (property::bipolar)
                             ? (bool) props[property::bipolar]
                             : slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0;
    const auto zero = (float) slider.valueToProportionOfLength (0.0);
    // Vertical positions count up from the bottom, since y grows downward; a unipolar fill starts
    // at the left or the bottom.
    const auto origin = bipolar ? (horizontal ? x + zero * width : y + height - zero * height)
                                : (horizontal ? x : y + height);
    const auto fill = horizontal
                          ? juce::Rectangle<float> (juce::jmin (sliderPos, origin), trackArea.getY(),
                                                    std::abs (sliderPos - origin), 4)
                          : juce::Rectangle<float> (trackArea.getX(), juce::jmin (sliderPos, origin), 4,
                                                    std::abs (sliderPos - origin));
    g.setColour (valueColour (colours::copper));
    g.fillRoundedRectangle (fill, 2.0f);

    // The thumb is 9 pixels along the track and up to 16 across, centred on sliderPos; a dark copy
    // shifted one pixel down gives it a shadow.
    const auto thumb = horizontal
                           ? juce::Rectangle<float> (sliderPos - 4.5f, y + height / 2 - juce::jmin (height, 16.0f) / 2,
                                                     9.0f, juce::jmin (height, 16.0f))
                           : juce::Rectangle<float> (x + width / 2 - juce::jmin (width, 16.0f) / 2, sliderPos - 4.5f,
                                                     juce::jmin (width, 16.0f), 9.0f);
    g.setColour (colours::black.withAlpha ((juce::uint8) 180));
    g.fillRoundedRectangle (thumb.translated (0.0f, 1.0f), 3.0f);

    g.setGradientFill (juce::ColourGradient::vertical (colours::slate, thumb.getY(), colours::deep, thumb.getBottom()));
    g.fillRoundedRectangle (thumb, 3.0f);

    g.setColour (slider.isMouseOverOrDragging() ? colours::bronze : juce::Colour (0xff55504a));
    g.drawRoundedRectangle (thumb.getX() + 0.5f, thumb.getY() + 0.5f, juce::jmax (thumb.getWidth() - 1.0f, 0.0f),
                            juce::jmax (thumb.getHeight() - 1.0f, 0.0f), 3.0f, 1.0f);

    // A focus ring 1.5 pixels outside the thumb while the slider or one of its children has
    // keyboard focus.
    if (slider.hasKeyboardFocus (true))
    {
        g.setColour (colours::copper);
        g.drawRoundedRectangle (thumb.expanded (1.5f), 3.5f, 1.0f);
    }
}

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                    float startAngle, float endAngle, juce::Slider& slider)
{
    // A slider without a knob role reads -1, which matches no size: it is drawn as a large knob in
    // the centred square of its bounds, or not at all when that square is under 8 pixels. A slider
    // with a role is drawn in its bounds as given.
    const int role = slider.getProperties().getWithDefault (property::knobRole, -1);
    juce::Rectangle<float> area ((float) x, (float) y, (float) width, (float) height);
    auto sizeClass = (KnobSize) role;

    if (sizeClass != KnobSize::large && sizeClass != KnobSize::medium && sizeClass != KnobSize::small)
    {
        sizeClass = KnobSize::large;
        const auto side = (float) juce::jmin (width, height);
        if (side < 8.0f)
            return;
        area = area.withSizeKeepingCentre (side, side);
    }

    drawKnob (g, area, knobState (slider, sliderPos, startAngle, endAngle), sizeClass);
}

juce::Label* LookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    // Value boxes use the mono face at 12.5 with no outline or background, and a copper outline
    // while being edited.
    label->setFont (monoFont (12.5f, false));
    label->setColour (juce::Label::outlineColourId, transparent);
    label->setColour (juce::Label::backgroundColourId, transparent);
    label->setColour (juce::Label::outlineWhenEditingColourId, colours::copper);
    return label;
}
} // namespace cv
