// The kit look-and-feel: its colour table, fonts, typeface mapping, labels, linear sliders and
// popup-menu background.
#include "PixelProbe.h"
#include "LookAndFeel.h"
#include "Theme.h"

#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
bool isFace (const juce::Font& font, const juce::Typeface::Ptr& face)
{
    return face != nullptr && font.getTypefacePtr() == face;
}
} // namespace

TEST (KitLookAndFeel, ColourTable)
{
    // The accent passed to the constructor is returned unchanged by getAccent, and the id table
    // below is then checked against this teal instance.
    cv::LookAndFeel lnf (cv::colours::teal);
    EXPECT_EQ (lnf.getAccent(), cv::colours::teal);

    // Each pair maps a JUCE colour id to the exact ARGB value findColour must return, so any
    // drift, including in alpha, fails the entry.
    const std::pair<int, juce::uint32> table[] = {
        { juce::ResizableWindow::backgroundColourId, 0xff0c0d10 },
        { juce::DocumentWindow::textColourId, 0xffefe5d8 },
        { juce::Label::textColourId, 0xffd0bfa6 },
        { juce::Label::backgroundWhenEditingColourId, 0xff24252b },
        { juce::Label::textWhenEditingColourId, 0xffefe5d8 },
        { juce::Label::outlineWhenEditingColourId, 0xffc9783f },
        { juce::Slider::rotarySliderFillColourId, 0xffc9783f },
        { juce::Slider::rotarySliderOutlineColourId, 0xff2a2b31 },
        { juce::Slider::trackColourId, 0xffc9783f },
        { juce::Slider::backgroundColourId, 0xff0f1013 },
        { juce::Slider::thumbColourId, 0xff24252b },
        { juce::Slider::textBoxTextColourId, 0xffd0bfa6 },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        { juce::Slider::textBoxHighlightColourId, 0x59c9783f },
        { juce::TextButton::buttonColourId, 0xff24252b },
        { juce::TextButton::buttonOnColourId, 0xffc9783f },
        { juce::TextButton::textColourOffId, 0xfff3e7d8 },
        { juce::TextButton::textColourOnId, 0xfff3e7d8 },
        { juce::ToggleButton::textColourId, 0xffd0bfa6 },
        { juce::ToggleButton::tickColourId, 0xffc9783f },
        { juce::ToggleButton::tickDisabledColourId, 0xff6d665e },
        { juce::ComboBox::backgroundColourId, 0x00000000 },
        { juce::ComboBox::outlineColourId, 0x00000000 },
        { juce::ComboBox::textColourId, 0xfff3e7d8 },
        { juce::ComboBox::arrowColourId, 0xffd0bfa6 },
        { juce::ComboBox::buttonColourId, 0xff24252b },
        { juce::PopupMenu::backgroundColourId, 0xff18191d },
        { juce::PopupMenu::textColourId, 0xfff3e7d8 },
        { juce::PopupMenu::headerTextColourId, 0xffa09689 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xffc9783f },
        { juce::PopupMenu::highlightedTextColourId, 0xfff3e7d8 },
        { juce::TextEditor::backgroundColourId, 0xff24252b },
        { juce::TextEditor::textColourId, 0xffefe5d8 },
        { juce::TextEditor::outlineColourId, 0xff2d2e33 },
        { juce::TextEditor::focusedOutlineColourId, 0xffc9783f },
        { juce::TextEditor::highlightColourId, 0x4cc9783f },
        { juce::CaretComponent::caretColourId, 0xffefe5d8 },
        { juce::AlertWindow::backgroundColourId, 0xff17181c },
        { juce::AlertWindow::textColourId, 0xffefe5d8 },
        { juce::AlertWindow::outlineColourId, 0xff2d2e33 },
        { juce::TooltipWindow::backgroundColourId, 0xff131418 },
        { juce::TooltipWindow::textColourId, 0xfff3e7d8 },
        { juce::TooltipWindow::outlineColourId, 0xff0b0c0f },
        { juce::ScrollBar::thumbColourId, 0x996a5d50 },
        { juce::ListBox::backgroundColourId, 0xff17181c },
        { juce::ListBox::outlineColourId, 0x00000000 },
        { juce::TabbedButtonBar::tabTextColourId, 0xffa09689 },
        { juce::TabbedButtonBar::frontTextColourId, 0xffefe5d8 },
        { juce::TabbedComponent::outlineColourId, 0xff2d2e33 },
        { juce::GroupComponent::outlineColourId, 0xff2d2e33 },
        { juce::GroupComponent::textColourId, 0xffa09689 },
    };
    // The id is printed in hex on failure so the failing row of the table can be found.
    for (const auto& [id, argb] : table)
        EXPECT_EQ (lnf.findColour (id).getARGB(), argb) << "colour id 0x" << juce::String::toHexString (id);

    // The V4 colour scheme is a separate store from the colour ids, so four of its entries are
    // checked on their own.
    const auto& scheme = lnf.getCurrentColourScheme();
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    EXPECT_EQ (scheme.getUIColour (UI::windowBackground).getARGB(), 0xff0c0d10u);
    EXPECT_EQ (scheme.getUIColour (UI::outline).getARGB(), 0xff2e2f35u);
    EXPECT_EQ (scheme.getUIColour (UI::highlightedFill).getARGB(), 0xff1d1e23u);
    EXPECT_EQ (scheme.getUIColour (UI::menuText).getARGB(), 0xffefe5d8u);
}

TEST (KitLookAndFeel, FontSizes)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    // Faces are compared by pointer identity in isFace, so this must be the same typeface object
    // the look-and-feel hands out.
    const auto regular = cv::textTypeface();

    // The button text shrinks to fit 86 % of the width, never below 8.
    const auto fitWidth = [] (const juce::String& text, float size, float share)
    {
        // Gives the button width at which the text, at this size and scaled by share, fills
        // exactly 86 % of it; with share 1.5 the text needs only two thirds of that room, so no
        // shrinking happens.
        return (int) std::ceil (cv::textFont (size, false).getStringWidthFloat (text) * share / 0.86f);
    };
    struct ButtonCase
    {
        int height, width;
        float expected;
    };
    const juce::String text ("Randomise");
    // The expected heights follow 0.52 × height clamped to 9..13: 20 gives 10.4, 10 gives 5.2 and
    // is raised to 9, 40 gives 20.8 and is capped at 13.
    const ButtonCase buttons[] = {
        { 20, fitWidth (text, 10.4f, 1.5f), 10.4f }, // fits: 0.52 x 20
        { 10, 400, 9.0f },                           // raised to 9
        { 40, 400, 13.0f },                          // capped at 13
        { 20, 0, 10.4f },                            // no width: nothing to fit into
    };
    for (const auto& c : buttons)
    {
        juce::TextButton b (text);
        b.setSize (c.width, c.height);
        const auto font = lnf.getTextButtonFont (b, c.height);
        EXPECT_NEAR (font.getHeight(), c.expected, 1.0e-4f) << c.height << " high, " << c.width << " wide";
        EXPECT_TRUE (isFace (font, regular));
    }

    // Too wide: scaled by the width it may use over the width it needs, but not below 8.
    juce::TextButton b (text);
    // Width of the text at the unshrunk size for a 20 px high button, the reference for both
    // shrink checks below.
    const auto needed = cv::textFont (10.4f, false).getStringWidthFloat (text);
    // At 90 % of the fitting width the expected height is about 10.4 × 0.9 ≈ 9.4, above the floor;
    // the check uses the truncated getWidth so the cast does not matter.
    b.setSize ((int) (needed / 0.86f * 0.9f), 20);
    EXPECT_NEAR (lnf.getTextButtonFont (b, 20).getHeight(), 10.4f * 0.86f * (float) b.getWidth() / needed, 1.0e-3f);
    // Half the fitting width would give about 5.2, which is clamped up to 8.
    b.setSize ((int) (needed / 0.86f / 2.0f), 20);
    EXPECT_FLOAT_EQ (lnf.getTextButtonFont (b, 20).getHeight(), 8.0f);

    juce::ComboBox box;
    // The combo box font follows the same 0.52 × height rule clamped to 9..13 as the buttons, with
    // the 100 px width never limiting it.
    for (const auto& [height, expected] : { std::pair { 40, 13.0f }, std::pair { 20, 10.4f }, std::pair { 10, 9.0f } })
    {
        box.setSize (100, height);
        EXPECT_NEAR (lnf.getComboBoxFont (box).getHeight(), expected, 1.0e-4f);
        EXPECT_TRUE (isFace (lnf.getComboBoxFont (box), regular));
    }

    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 13.5f);
    EXPECT_TRUE (isFace (lnf.getPopupMenuFont(), regular));

    juce::Label label;
    // The label asks for the medium weight at 17, yet getLabelFont is expected to keep the height
    // and resolve to the regular face.
    label.setFont (cv::font (17.0f, cv::FontWeight::medium));
    EXPECT_FLOAT_EQ (lnf.getLabelFont (label).getHeight(), 17.0f);
    EXPECT_TRUE (isFace (lnf.getLabelFont (label), regular));

    // Alert titles use the medium face at 15, messages the regular face at 12.5.
    EXPECT_FLOAT_EQ (lnf.getAlertWindowTitleFont().getHeight(), 15.0f);
    EXPECT_TRUE (isFace (lnf.getAlertWindowTitleFont(), cv::textMediumTypeface()));
    EXPECT_FLOAT_EQ (lnf.getAlertWindowMessageFont().getHeight(), 12.5f);
    EXPECT_TRUE (isFace (lnf.getAlertWindowMessageFont(), regular));
    EXPECT_TRUE (isFace (lnf.getAlertWindowFont(), regular));
}

TEST (KitLookAndFeel, DefaultAndKitFamilyFontsMapToArchivoWeights)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    const auto regular = cv::textTypeface(), medium = cv::textMediumTypeface(), italic = cv::textItalicTypeface();
    // Stops the test if a face failed to load, so a null expected face cannot match a null result
    // below.
    ASSERT_TRUE (regular != nullptr && medium != nullptr && italic != nullptr);

    // The default sans-serif name stands for fonts that ask for no family of their own; plain maps
    // to regular, bold to medium, italic to italic.
    const juce::String sans = juce::Font::getDefaultSansSerifFontName();
    const juce::String family = regular->getName();
    struct Case
    {
        juce::Font font;
        juce::Typeface::Ptr expected;
    };
    // Bold together with italic maps to the italic face, so italic wins over weight.
    const Case cases[] = {
        { juce::Font (sans, 12.0f, juce::Font::plain), regular },
        { juce::Font (sans, 12.0f, juce::Font::bold), medium },
        { juce::Font (sans, 12.0f, juce::Font::italic), italic },
        { juce::Font (sans, 12.0f, juce::Font::bold | juce::Font::italic), italic },
        // JUCE emboldens our faces itself (menu headers): the family then is looked up by name.
        { cv::textFont (12.0f, false).boldened(), medium },
        { juce::Font (family, 12.0f, juce::Font::italic), italic },
        { juce::Font (family, medium->getStyle(), 12.0f), medium },
    };
    // On failure the font's name and style are printed to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ (lnf.getTypefaceForFont (c.font), c.expected)
            << c.font.getTypefaceName() << " / " << c.font.getTypefaceStyle();

    // A face named for itself is left to JUCE.
    const auto other = lnf.getTypefaceForFont (juce::Font ("Some Other Face", 12.0f, juce::Font::plain));
    // Only checked to be none of the three kit faces; what JUCE picks instead is not pinned down.
    EXPECT_TRUE (other != regular && other != medium && other != italic);
}

TEST (KitLookAndFeel, SliderTextBoxIsMonoAndLabelsOnDarkUseLightText)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight);
    // The test owns the label returned by createSliderTextBox, so the unique_ptr deletes it.
    std::unique_ptr<juce::Label> box (lnf.createSliderTextBox (slider));
    EXPECT_TRUE (isFace (box->getFont(), cv::monoTypeface()));
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), 12.5f);
    // Outline and background stay transparent until editing, when the outline takes the accent.
    EXPECT_TRUE (box->findColour (juce::Label::outlineColourId).isTransparent());
    EXPECT_TRUE (box->findColour (juce::Label::backgroundColourId).isTransparent());
    EXPECT_EQ (box->findColour (juce::Label::outlineWhenEditingColourId), cv::colours::copper);

    // A read-out inside a slider is drawn in the mono face whatever its own font.
    const juce::String reading ("fill 1.11 Hz");
    juce::Label readOut;
    readOut.setText (reading, juce::dontSendNotification);
    readOut.setFont (juce::Font (16.0f));
    readOut.setBorderSize (juce::BorderSize<int> (0));
    readOut.setJustificationType (juce::Justification::centred);
    readOut.setSize (160, 24);
    // Making the slider the label's parent is what sends drawLabel down the mono path, even though
    // the label's own font is a 16 px default face.
    slider.addAndMakeVisible (readOut);
    auto drawn = blankImage (160, 24);
    {
        juce::Graphics g (drawn);
        lnf.drawLabel (g, readOut);
    }
    // Draws the reading directly in a given font and measures its ink width, so the face drawLabel
    // used can be told by width alone.
    const auto referenceWidth = [&] (const juce::Font& font)
    {
        auto image = blankImage (160, 24);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawFittedText (reading, 0, 0, 160, 24, juce::Justification::centred, 1);
        return inkOf (image).getWidth();
    };
    EXPECT_NEAR (inkOf (drawn).getWidth(), referenceWidth (cv::monoFont (16.0f, false)), 1);
    // Guards the check above: the mono and text faces must differ by more than 3 px, or the 1 px
    // match would not prove the mono face.
    EXPECT_GT (std::abs (referenceWidth (cv::monoFont (16.0f, false)) - referenceWidth (cv::textFont (16.0f, false))), 3);
    slider.removeChildComponent (&readOut);

    // On a dark bar a label without its own text colour draws light text and no background;
    // with its own colour it is drawn the standard way, background and all.
    juce::Component bar;
    // The dark mark sits on the parent bar, so the label is judged by its parent, not by a flag of
    // its own.
    cv::markOnDark (bar);
    juce::Label label ({}, "Preset");
    label.setSize (80, 20);
    // A red background is set so the two drawing paths can be told apart at pixel (78, 1), a
    // corner the text does not reach.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    bar.addAndMakeVisible (label);
    const auto paint = [&]
    {
        auto image = blankImage (80, 20);
        juce::Graphics g (image);
        lnf.drawLabel (g, label);
        return image;
    };
    auto light = paint();
    // Zero alpha there means no background was filled despite the red colour.
    EXPECT_EQ (light.getPixelAt (78, 1).getAlpha(), 0);
    // Takes the brightest fully opaque pixel, which lies inside a glyph; partly transparent edge
    // pixels are skipped because blending dims them.
    const auto lightestInk = [] (const juce::Image& image)
    {
        juce::Colour best;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() == 255 && image.getPixelAt (x, y).getBrightness() > best.getBrightness())
                    best = image.getPixelAt (x, y);
        return best;
    };
    EXPECT_LE (colourDistance (lightestInk (light), cv::colours::text), 2);

    // Once the label has its own text colour the standard drawing is used, which fills the red
    // background.
    label.setColour (juce::Label::textColourId, juce::Colours::blue);
    EXPECT_EQ (paint().getPixelAt (78, 1), juce::Colours::red);
}

TEST (KitLookAndFeel, LinearSliderFillsFromItsOrigin)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    struct Case
    {
        const char* name;
        double min, max;
        // Left empty, the bipolar property is not set at all, so only the range decides where the
        // fill starts.
        std::optional<bool> bipolar;
        bool fillsFromMiddle;
    };
    const Case cases[] = {
        { "range across zero", -1.0, 1.0, {}, true },
        { "one-sided range", 0.0, 1.0, {}, false },
        { "bipolar switched off", -1.0, 1.0, false, false },
        { "bipolar asked for", 0.0, 1.0, true, false }, // its zero is the left end anyway
    };
    for (const auto& c : cases)
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setRange (c.min, c.max);
        if (c.bipolar)
            slider.getProperties().set (cv::property::bipolar, *c.bipolar);
        auto image = blankImage (200, 20);
        {
            juce::Graphics g (image);
            // The thumb at 80 % of the travel.
            lnf.drawLinearSlider (g, 0, 0, 200, 20, 160.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
        }
        // With the thumb at 160 of 200, x 130 lies between the middle (100) and the thumb, so it
        // is filled in every case; x 50 is filled only when the fill starts at the left end and
        // shows the bare track when it starts at the middle.
        const auto atQuarter = image.getPixelAt (50, 10), atTwoThirds = image.getPixelAt (130, 10);
        EXPECT_LE (colourDistance (atTwoThirds, cv::colours::copper), 2) << c.name;
        EXPECT_LE (colourDistance (atQuarter, c.fillsFromMiddle ? cv::colours::track : cv::colours::copper), 2) << c.name;
    }

    // A bar at its minimum shows no value but keeps its outline.
    juce::Slider bar (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    auto image = blankImage (100, 20);
    {
        juce::Graphics g (image);
        // A slider position of 0 puts the bar's value at its left edge, so nothing is filled.
        lnf.drawLinearSlider (g, 0, 0, 100, 20, 0.0f, 0.0f, 0.0f, juce::Slider::LinearBar, bar);
    }
    EXPECT_LE (colourDistance (image.getPixelAt (50, 10), cv::colours::well), 1);
    // Alpha is forced to 255 before comparing because the top-row outline is antialiased and only
    // partly covers the pixel.
    EXPECT_LE (colourDistance (image.getPixelAt (50, 0).withAlpha ((juce::uint8) 255), cv::colours::outline), 6);
}

TEST (KitLookAndFeel, PopupMenuBackgroundHasAnOutline)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    auto image = blankImage (50, 30);
    {
        juce::Graphics g (image);
        lnf.drawPopupMenuBackground (g, 50, 30);
    }
    // The body uses the same ARGB as PopupMenu::backgroundColourId in the colour table.
    EXPECT_EQ (image.getPixelAt (25, 15).getARGB(), 0xff18191du);
    // The top-left corner, the last column and the last row all carry the outline colour, so the
    // outline runs along the image's own border.
    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (49, 15), juce::Point<int> (25, 29) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), cv::colours::outline) << p.toString();
}

TEST (KitLookAndFeel, RotarySliderTakesItsSizeClassFromTheKnobRole)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.7, juce::dontSendNotification);
    slider.setSize (40, 40);

    // The role is removed before each paint so a role set by an earlier call never carries over
    // into a later one.
    const auto paint = [&] (int w, int h, std::optional<int> role)
    {
        slider.getProperties().remove (cv::property::knobRole);
        if (role)
            slider.getProperties().set (cv::property::knobRole, *role);
        auto image = blankImage (w, h);
        juce::Graphics g (image);
        // The arc runs from 1.2π to 2.8π, a sweep of 1.6π, with the value at 0.7 of it.
        const auto start = juce::MathConstants<float>::pi * 1.2f, end = juce::MathConstants<float>::pi * 2.8f;
        lnf.drawRotarySlider (g, 0, 0, w, h, 0.7f, start, end, slider);
        return image;
    };
    // Counts pixels whose colours differ by more than 8, so antialiasing noise alone does not
    // count as a different drawing.
    const auto differingPixels = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += colourDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)) > 8 ? 1 : 0;
        return n;
    };

    // A 7 px wide area is too small and nothing is drawn.
    EXPECT_TRUE (inkBounds (paint (7, 40, {}), isVisible).isEmpty());

    const auto plain = paint (40, 20, {});
    const auto ink = inkBounds (plain, isVisible);
    ASSERT_FALSE (ink.isEmpty());
    // In a 40 × 20 area the knob stays inside the centred 20 × 20 square at x 10 to 30, so its
    // size comes from the smaller side.
    EXPECT_TRUE (juce::Rectangle<int> (10, 0, 20, 20).contains (ink));
    EXPECT_GE (ink.getWidth(), 16);

    // An unknown role falls back to the centred square of class 0; role 2 draws class 2.
    EXPECT_EQ (differingPixels (paint (40, 20, 5), plain), 0);
    // Role 0 draws pixel for pixel the same as no role.
    EXPECT_EQ (differingPixels (paint (40, 20, 0), plain), 0);
    // Role 2 must change more than 10 pixels against the default drawing.
    EXPECT_GT (differingPixels (paint (40, 20, 2), plain), 10);
}
