// The framework's look-and-feel: its text sizes with and without a UI scale, its softer label
// and toggle text, and the slider read-out sizes.
#include "Theme.h"
#include "vantor/LookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Compares typeface pointers, so this is true only when the font holds the kit's regular text
// typeface object itself.
bool isRegular (const juce::Font& font) { return font.getTypefacePtr() == cv::textTypeface(); }
} // namespace

TEST (FrameworkLookAndFeel, SoftensLabelAndToggleText)
{
    vantor::LookAndFeel lnf (cv::colours::copper);
    // Label and toggle text share one softened colour, compared as raw ARGB values.
    EXPECT_EQ (lnf.findColour (juce::Label::textColourId).getARGB(), 0xd9f3e7d8u);
    EXPECT_EQ (lnf.findColour (juce::ToggleButton::textColourId).getARGB(), 0xd9f3e7d8u);
    // Everything else is the kit's.
    EXPECT_EQ (lnf.findColour (juce::ComboBox::textColourId), cv::colours::text);
    // A fresh look-and-feel has no UI scale until setUiScale is called.
    EXPECT_FALSE (lnf.getUiScale().has_value());
}

TEST (FrameworkLookAndFeel, ButtonAndComboFontsFollowTheUiScale)
{
    vantor::LookAndFeel lnf (cv::colours::copper);
    const juce::String text ("Randomise");
    // The width the text needs at a given size, used to build buttons that are too narrow on
    // purpose.
    const auto neededAt = [&] (float size) { return cv::textFont (size, false).getStringWidthFloat (text); };

    struct Case
    {
        const char* name;
        int height, width;
        juce::String text;
        float expected;
    };
    // Without a UI scale, heights 20, 100 and 10 give 9.2, 36 and 9. A button half as wide as the
    // 9.2 text needs, after dividing by 0.86, still gets 9, the lower limit.
    const Case unscaled[] = {
        { "fits", 20, 400, text, 9.2f },
        { "tall", 100, 4000, text, 36.0f },
        { "short", 10, 400, text, 9.0f },
        { "fitted not below 9", 20, (int) (neededAt (9.2f) / 0.86f / 2.0f), text, 9.0f },
    };
    for (const auto& c : unscaled)
    {
        juce::TextButton b (c.text);
        b.setSize (c.width, c.height);
        // The look-and-feel is handed the button's own height as well as the button.
        const auto font = lnf.getTextButtonFont (b, c.height);
        EXPECT_NEAR (font.getHeight(), c.expected, 1.0e-4f) << c.name;
        EXPECT_TRUE (isRegular (font)) << c.name;
    }

    // Fitted between: 36 shrunk by the share of the width the text may use.
    juce::TextButton wide (text);
    // The width is 0.75 of the text's need at 36 divided by 0.86, so the expected height is 36 ×
    // 0.86 × width ÷ need: just under 27 after the width is truncated.
    wide.setSize ((int) (neededAt (36.0f) / 0.86f * 0.75f), 100);
    EXPECT_NEAR (lnf.getTextButtonFont (wide, 100).getHeight(),
                 36.0f * 0.86f * (float) wide.getWidth() / neededAt (36.0f), 1.0e-3f);

    juce::ComboBox box;
    box.setSize (100, 40);
    // Without a scale, a 40-high combo box gives 18.4 and popup menus use 15.
    EXPECT_NEAR (lnf.getComboBoxFont (box).getHeight(), 18.4f, 1.0e-4f);
    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 15.0f);

    // With a scale of 1.5, every button in the table gets 17.25 whatever its size, and the combo
    // box gets 18; popup menus stay at 15.
    lnf.setUiScale (1.5f);
    ASSERT_TRUE (lnf.getUiScale().has_value());
    for (const auto& c : unscaled)
    {
        juce::TextButton b (c.text);
        b.setSize (c.width, c.height);
        EXPECT_NEAR (lnf.getTextButtonFont (b, c.height).getHeight(), 17.25f, 1.0e-4f) << c.name;
    }
    EXPECT_NEAR (lnf.getComboBoxFont (box).getHeight(), 18.0f, 1.0e-4f);
    EXPECT_TRUE (isRegular (lnf.getComboBoxFont (box)));
    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 15.0f);
}

TEST (FrameworkLookAndFeel, SliderReadOutsFollowTheSliderSize)
{
    vantor::LookAndFeel lnf (cv::colours::copper);
    struct Case
    {
        juce::Slider::SliderStyle style;
        int labelHeight;
        float expected;
    };
    // Rotary read-outs give 15.6 at label height 20 and 9 at 8. A linear slider at height 20 gives
    // 10, and a bar at 60 gives 30.
    const Case cases[] = {
        { juce::Slider::RotaryHorizontalVerticalDrag, 20, 15.6f },
        { juce::Slider::Rotary, 100, 40.0f },
        { juce::Slider::RotaryVerticalDrag, 8, 9.0f },
        { juce::Slider::LinearHorizontal, 20, 10.0f },
        { juce::Slider::LinearBar, 60, 30.0f },
    };
    for (const auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        juce::Label label;
        label.setSize (50, c.labelHeight);
        // The label must be a child of the slider for the read-out sizing to apply.
        slider.addAndMakeVisible (label);
        const auto font = lnf.getLabelFont (label);
        EXPECT_NEAR (font.getHeight(), c.expected, 1.0e-4f) << c.labelHeight;
        EXPECT_TRUE (isRegular (font));
        // Detaches the label so the slider no longer lists it once the iteration ends.
        slider.removeChildComponent (&label);
    }

    // Any other label keeps its own font.
    juce::Label plain;
    plain.setFont (cv::font (17.0f, cv::FontWeight::semiBold));
    // A label with no slider parent must come back with exactly the font set on it.
    EXPECT_EQ (lnf.getLabelFont (plain), cv::font (17.0f, cv::FontWeight::semiBold));

    // A read-out not yet laid out (no height) keeps its own font too.
    juce::Slider slider (juce::Slider::Rotary, juce::Slider::NoTextBox);
    juce::Label unsized;
    unsized.setFont (cv::monoFont (11.0f, false));
    slider.addAndMakeVisible (unsized);
    // A read-out of height zero keeps the mono font it was given, not the sized regular one.
    EXPECT_EQ (lnf.getLabelFont (unsized), cv::monoFont (11.0f, false));
    slider.removeChildComponent (&unsized);
}
