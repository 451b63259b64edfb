// Button faces, button text, the switch and the combo box, painted offscreen and probed.
#include "ButtonPainting.h"
#include "ComponentProperties.h"
#include "PixelProbe.h"
#include "KitResources.h"
#include "LayerCache.h"
#include "LookAndFeel.h"
#include "Theme.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace drevane::test;

namespace
{
// Faces painted on this grey show whether they are opaque: a face drawn at reduced alpha lets the
// grey through.
const juce::Colour grey { 0xff808080 };

// Gives each test a copper LookAndFeel and a 60x24 text button using it; TearDown detaches the
// LookAndFeel again.
struct ButtonFixture : ::testing::Test
{
    cv::LookAndFeel lnf { cv::colours::copper };
    juce::TextButton button { "Button" };

    void SetUp() override
    {
        button.setLookAndFeel (&lnf);
        button.setSize (60, 24);
    }
    void TearDown() override { button.setLookAndFeel (nullptr); }

    // Paints only the face, as drawButtonBackground draws it with the button's own buttonColourId,
    // onto a blank image of the button's size with an optional background colour.
    juce::Image paintFace (bool highlighted = false, bool down = false, juce::Colour background = {})
    {
        auto image = blankImage (button.getWidth(), button.getHeight(), background);
        juce::Graphics g (image);
        lnf.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
        return image;
    }

    // Paints only the text, never highlighted, so text tests find no face under their ink.
    juce::Image paintText (bool down = false)
    {
        auto image = blankImage (button.getWidth(), button.getHeight());
        juce::Graphics g (image);
        lnf.drawButtonText (g, button, false, down);
        return image;
    }
};
} // namespace

// The table fixes chooseButtonFace's order: on dark beats toggling and own colour; a toggled
// button is lit unless disabled or given its own on-colour; own colour beats joining; an own
// on-colour applies only when toggled or lit; a joined face ignores the down state; a disabled
// untoggled button stays raised.
TEST_F (ButtonFixture, FaceFollowsStateAndOwnColours)
{
    struct Case
    {
        const char* name;
        bool toggled, lit, onDark, connected, down, enabled, ownOnColour, ownColour;
        cv::ButtonFace face;
    };
    using F = cv::ButtonFace;
    const Case cases[] = {
        { "plain", false, false, false, false, false, true, false, false, F::raised },
        { "pressed", false, false, false, false, true, true, false, false, F::pressed },
        { "disabled", false, false, false, false, false, false, false, false, F::raised },
        { "joined", false, false, false, true, false, true, false, false, F::joined },
        { "joined and pressed", false, false, false, true, true, true, false, false, F::joined },
        { "toggled", true, false, false, false, false, true, false, false, F::lit },
        { "toggled and joined", true, false, false, true, false, true, false, false, F::lit },
        { "toggled, disabled", true, false, false, false, false, false, false, false, F::disabledToggled },
        { "on dark, toggled", true, false, true, false, true, true, false, false, F::onDark },
        { "on dark beats own colour", false, false, true, false, false, true, false, true, F::onDark },
        { "own colour", false, false, false, true, false, true, false, true, F::customColour },
        { "own colour, toggled", true, false, false, false, false, true, false, true, F::lit },
        { "own on-colour, toggled", true, false, false, false, false, true, true, false, F::customColour },
        { "own on-colour, lit", false, true, false, false, false, true, true, false, F::customColour },
        { "own on-colour, idle", false, false, false, false, false, true, true, false, F::raised },
    };

    for (const auto& c : cases)
    {
        // A fresh button per case, so no toggle state, property or colour carries into the next.
        juce::TextButton b ("x");
        b.setToggleState (c.toggled, juce::dontSendNotification);
        b.getProperties().set (cv::property::lit, c.lit);
        if (c.onDark)
            cv::markOnDark (b);
        if (c.connected)
            b.setConnectedEdges (juce::Button::ConnectedOnLeft);
        b.setEnabled (c.enabled);
        if (c.ownOnColour)
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::red);
        if (c.ownColour)
            b.setColour (juce::TextButton::buttonColourId, juce::Colours::blue);
        EXPECT_EQ (cv::chooseButtonFace (b, c.down), c.face) << c.name;
    }
}

TEST_F (ButtonFixture, ConnectedEdgesSquareTheirCornersAndFillTheLastRow)
{
    const auto free = paintFace();
    // A free 24 px button is a full pill: its corner pixels stay empty even 3 px in.
    EXPECT_EQ (free.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (free.getPixelAt (57, 2).getAlpha(), 0);
    // Its body ends a pixel short: the last row is only the soft shadow below it.
    EXPECT_EQ (free.getPixelAt (30, 21).getAlpha(), 255);
    const auto lastRow = free.getPixelAt (30, 23);
    // Between 10 and 200 alpha: partly covered, neither empty like a corner nor solid like the
    // body.
    EXPECT_GT (lastRow.getAlpha(), 10);
    EXPECT_LT (lastRow.getAlpha(), 200);

    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto joined = paintFace();
    // Square on the connected side, a 6 px radius on the free one.
    EXPECT_EQ (joined.getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_EQ (joined.getPixelAt (0, 23).getAlpha(), 255);
    EXPECT_EQ (joined.getPixelAt (59, 0).getAlpha(), 0);
    EXPECT_EQ (joined.getPixelAt (57, 2).getAlpha(), 255);
    EXPECT_EQ (joined.getPixelAt (30, 23).getAlpha(), 255);
}

TEST_F (ButtonFixture, JoinedFaceIgnoresDownButBrightensWhenHighlighted)
{
    // Joined on both sides, so all four corners are square and (0, 0) and (59, 23) are body
    // pixels.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    const auto up = paintFace (false, false), down = paintFace (false, true), over = paintFace (true, false);
    // Up and down must match within a colour distance of 1 at the centre, near the top edge and at
    // two opposite corners.
    for (auto p : { juce::Point<int> (30, 12), juce::Point<int> (30, 2), juce::Point<int> (0, 0), juce::Point<int> (59, 23) })
        EXPECT_LE (colourDistance (up.getPixelAt (p.x, p.y), down.getPixelAt (p.x, p.y)), 1) << p.toString();
    EXPECT_GT (over.getPixelAt (30, 12).getBrightness(), up.getPixelAt (30, 12).getBrightness());
    // The unhighlighted joined body is the theme's well colour.
    EXPECT_LE (colourDistance (up.getPixelAt (30, 12), cv::colours::well), 2);
}

TEST_F (ButtonFixture, DisabledHoverAndDownChangeTheRaisedFace)
{
    const auto normal = paintFace (false, false, grey);
    const auto hovered = paintFace (true, false, grey);
    const auto pressed = paintFace (false, true, grey);
    button.setEnabled (false);
    const auto disabled = paintFace (false, false, grey);

    const auto centre = [] (const juce::Image& i) { return i.getPixelAt (30, 12); };
    // Disabled draws at 45 %, so the grey behind shows through.
    EXPECT_GT (centre (disabled).getBrightness(), centre (normal).getBrightness() + 0.1f);
    // Hover warms the rim to bronze.
    const auto warmth = [] (juce::Colour c) { return c.getRed() - c.getBlue(); };
    // Warmth is red minus blue on the rim row at y 1; hover must raise it by more than 5.
    EXPECT_GT (warmth (hovered.getPixelAt (30, 1)), warmth (normal.getPixelAt (30, 1)) + 5);
    // Pressed sinks into a darker body with a bronze rim.
    EXPECT_LT (centre (pressed).getBrightness(), centre (normal).getBrightness());
}

TEST_F (ButtonFixture, ToggledFacesLightUpOrGoFlatWhenDisabled)
{
    button.setToggleState (true, juce::dontSendNotification);
    // The lit centre is strongly red: red above 150 and at least 40 above blue.
    const auto lit = paintFace (false, false, grey).getPixelAt (30, 12);
    EXPECT_GT (lit.getRed(), 150);
    EXPECT_GT (lit.getRed(), lit.getBlue() + 40);

    button.setEnabled (false);
    const auto flat = paintFace (false, false, grey).getPixelAt (30, 12);
    // A disabled toggled face is flat: the well colour with a tenth of copper, within distance 2.
    EXPECT_LE (colourDistance (flat, cv::colours::well.interpolatedWith (cv::colours::copper, 0.1f)), 2);
}

TEST_F (ButtonFixture, TextColourFollowsState)
{
    struct Case
    {
        const char* name;
        bool toggled, enabled, onDark;
        std::optional<juce::Colour> ownOn;
        juce::Colour expected;
    };
    const auto halfText = cv::colours::text.withMultipliedAlpha (0.5f);
    // An own on-colour is judged by its brightness: a pale one gets deep text, a dark one the
    // normal text colour.
    const Case cases[] = {
        { "idle", false, true, false, {}, cv::colours::text },
        { "toggled: dark on the lit face", true, true, false, {}, juce::Colour (0xff1c130c) },
        { "toggled, disabled: dim at full alpha", true, false, false, {}, cv::colours::textDim },
        { "disabled: half alpha", false, false, false, {}, halfText },
        { "on dark, toggled", true, true, true, {}, cv::colours::text },
        { "on dark, toggled, disabled", true, false, true, {}, halfText },
        { "pale own on-colour", true, true, false, juce::Colour (0xffeeeeee), cv::colours::deep },
        { "dark own on-colour", true, true, false, juce::Colour (0xff202040), cv::colours::text },
    };
    for (const auto& c : cases)
    {
        juce::TextButton b ("x");
        // The LookAndFeel is set on each button and removed before the button is destroyed at the
        // end of the iteration.
        b.setLookAndFeel (&lnf);
        b.setToggleState (c.toggled, juce::dontSendNotification);
        b.setEnabled (c.enabled);
        if (c.onDark)
            cv::markOnDark (b);
        if (c.ownOn)
            b.setColour (juce::TextButton::buttonOnColourId, *c.ownOn);
        EXPECT_EQ (cv::buttonTextColour (b), c.expected) << c.name;
        b.setLookAndFeel (nullptr);
    }

    juce::TextButton own ("x");
    own.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    // An explicit textColourOffId wins, even on a button with no LookAndFeel set.
    EXPECT_EQ (cv::buttonTextColour (own), juce::Colours::red);
}

TEST_F (ButtonFixture, AngleBracketsBecomeChevronsThatDipWhenPressed)
{
    button.setSize (40, 40);
    for (const char* text : { "<", ">" })
    {
        button.setButtonText (text);
        const auto up = paintText (false), down = paintText (true);
        const auto ink = inkOf (up);
        ASSERT_FALSE (ink.isEmpty()) << text;
        // The chevron's half-height is 16 % of the button: at 40 px that is 6.4, so the ink should
        // be about 14.8 px tall, centred on row 20, and one row lower when pressed.
        const auto size = 0.16f * 40.0f;
        EXPECT_NEAR ((float) ink.getHeight(), 2.0f * size + 2.0f, 2.0f) << text;
        EXPECT_NEAR ((float) ink.getCentreY(), 20.0f, 1.0f) << text;
        EXPECT_EQ (inkOf (down).getY(), ink.getY() + 1) << text;

        // The point sits on the middle row, on the side the text names.
        const auto firstInkColumn = [&] (int row)
        {
            for (int x = 0; x < 40; ++x)
                if (up.getPixelAt (x, row).getAlpha() > 100)
                    return x;
            return 40;
        };
        // For '<' the ink on the middle row starts further left than on the top row of ink, the
        // tip being at the left; for '>' it is the other way round.
        const bool pointsLeft = firstInkColumn (20) < firstInkColumn (ink.getY() + 1);
        EXPECT_EQ (pointsLeft, juce::String (text) == "<") << text;
    }
}

TEST_F (ButtonFixture, TextIsPrettifiedAndDrawnInTheButtonFont)
{
    button.setSize (120, 24);
    // The font the LookAndFeel gives a 24 px button; inkWidthOf draws a string in it centred in a
    // 200x40 image and measures the ink.
    const auto font = lnf.getTextButtonFont (button, 24);
    const auto inkWidthOf = [&] (const juce::String& text)
    {
        auto image = blankImage (200, 40);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (text, 0, 0, 200, 40, juce::Justification::centred, false);
        return inkOf (image).getWidth();
    };

    for (const auto& [text, shown] : { std::pair<const char*, const char*> { "HIGH-PASS", "High-pass" },
                                       { "<<", "<<" }, { "Low pass", "Low pass" } })
    {
        button.setButtonText (text);
        // The button's drawn text must have the width of the shown form within a pixel: HIGH-PASS
        // is drawn as High-pass, while two angle brackets stay as written, unlike a single one.
        EXPECT_NEAR (inkOf (paintText()).getWidth(), inkWidthOf (shown), 1) << text;
    }
    // The two spellings must differ in width by more than 3 px, or the check above could not tell
    // which one was drawn.
    EXPECT_GT (std::abs (inkWidthOf ("HIGH-PASS") - inkWidthOf ("High-pass")), 3);
}

TEST (SwitchPainting, TrackPlacementTextAndWidth)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    juce::ToggleButton toggle;
    toggle.setLookAndFeel (&lnf);
    toggle.setBounds (5, 7, 80, 22);

    const auto paint = [&]
    {
        auto image = blankImage (80, 22);
        juce::Graphics g (image);
        lnf.drawToggleButton (g, toggle, false, false);
        return image;
    };

    // The track's height t is the smaller of 62 % of the height and 14: at 22 px it is 13.64, and
    // its width u is 1.8 t, about 24.55.
    const auto t = juce::jmin (0.62f * 22.0f, 14.0f), u = 1.8f * t;
    const auto bare = inkBounds (paint(), isVisible);
    // With no text the track is centred in the 80 px button.
    EXPECT_NEAR ((float) bare.getCentreX(), 40.0f, 1.0f);
    EXPECT_NEAR ((float) bare.getWidth(), u, 1.5f);

    toggle.setButtonText ("Sync");
    const auto withText = paint();
    // The left 28 columns (u truncated to 24, plus 4) hold the track, which starts 2 px in; the
    // text, found among bright pixels to its right, starts no earlier than floor (u + 9), which is
    // 33.
    const auto track = inkBounds (withText.getClippedImage ({ 0, 0, (int) u + 4, 22 }), isVisible);
    EXPECT_EQ (track.getX(), 2);
    const auto text = inkBounds (withText.getClippedImage ({ (int) u + 4, 0, 80 - (int) u - 4, 22 }), isBright);
    ASSERT_FALSE (text.isEmpty());
    EXPECT_GE (text.getX() + (int) u + 4, (int) std::floor (u + 9.0f));

    toggle.setToggleState (true, juce::dontSendNotification);
    const auto on = paint();
    // When on, the point at 20 % of the track's width, x 6 on the middle row, is copper.
    EXPECT_LE (colourDistance (on.getPixelAt (2 + (int) (u * 0.2f), 11), cv::colours::copper), 3);

    lnf.changeToggleButtonWidthToFitText (toggle);
    // Fitting keeps the position and height and sets the width to the text's width in the 12.5
    // text font, rounded, plus 36.
    const auto expected = (int) std::nearbyint (cv::textFont (12.5f, false).getStringWidthFloat ("Sync")) + 36;
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (5, 7, expected, 22));
    toggle.setLookAndFeel (nullptr);
}

TEST (ComboBoxPainting, ArrowOnlyWhenWideEnough)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    juce::ComboBox box;
    box.setLookAndFeel (&lnf);

    // Paints the box through drawComboBox alone, at the given size.
    const auto paint = [&] (int w, int h)
    {
        box.setSize (w, h);
        auto image = blankImage (w, h);
        juce::Graphics g (image);
        lnf.drawComboBox (g, w, h, false, 0, 0, w, h, box);
        return image;
    };

    // 2.4 times the height is the threshold: 48 x 20 shows the arrow, 47 x 20 does not.
    for (const auto& [w, h, arrow] : { std::tuple { 60, 20, true }, std::tuple { 48, 20, true },
                                       std::tuple { 47, 20, false }, std::tuple { 40, 20, false } })
    {
        // The body and its rim stay dark; only the arrow's stroke is light.
        const auto ink = inkBounds (paint (w, h), [] (juce::Colour c) { return c.getRed() > 90; });
        EXPECT_EQ (! ink.isEmpty(), arrow) << w << "x" << h;
        if (arrow)
        {
            // The arrow's size a is 30 % of the height capped at 8, so at 20 px high a is 6, and a
            // 60 px box has its arrow centred near x 48.
            const auto a = juce::jmin (0.3f * (float) h, 8.0f);
            EXPECT_NEAR ((float) ink.getCentreX(), (float) w - a - 6.0f, 1.0f);
            EXPECT_NEAR ((float) ink.getCentreY(), (float) h / 2.0f, 1.5f);
        }
    }
    box.setLookAndFeel (nullptr);
}

TEST (ComboBoxPainting, TextSitsBesideTheArrowZone)
{
    cv::LookAndFeel lnf (cv::colours::copper);
    juce::ComboBox box;
    juce::Label label;
    // A border of 3 is set first so the test can see positionComboBoxText reset it to 0.
    label.setBorderSize (juce::BorderSize<int> (3));

    struct Case
    {
        int w, h;
        juce::Justification justification;
        juce::Rectangle<int> bounds;
    };
    // Worked for 60x20: the arrow zone takes 20 and a margin of 6 on each side leaves x 6 and
    // width 60 - 6 - 6 - 20 = 28; centred text moves by half the zone, 10, to x 16. At 40 wide
    // there is no zone and the margin is 4, leaving 32; at 200x30 it is 200 - 8 - 8 - 20 = 164.
    const Case cases[] = {
        { 60, 20, juce::Justification::centredLeft, { 6, 0, 28, 20 } },  // arrow zone 20, margin 6
        { 60, 20, juce::Justification::centred, { 16, 0, 28, 20 } },     // shifted by half the zone
        { 40, 20, juce::Justification::centred, { 4, 0, 32, 20 } },      // too narrow: no zone
        { 200, 30, juce::Justification::centredLeft, { 8, 0, 164, 30 } } // margin capped at 8, zone at 20
    };
    for (const auto& c : cases)
    {
        box.setSize (c.w, c.h);
        label.setJustificationType (c.justification);
        lnf.positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), c.bounds) << c.w << "x" << c.h;
        // Every case also clears the border, colours the text with the theme and takes the combo
        // box font's height.
        EXPECT_EQ (label.getBorderSize(), juce::BorderSize<int> (0));
        EXPECT_EQ (label.findColour (juce::Label::textColourId), cv::colours::text);
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), lnf.getComboBoxFont (box).getHeight());
    }
}

TEST (ComboBoxPainting, TextWhenNothingIsSelectedSitsWhereTheSelectedTextDoes)
{
    cv::LookAndFeel lnf (cv::colours::copper);

    for (const bool dark : { false, true })
    {
        SCOPED_TRACE (dark ? "on dark" : "plain");
        // A new box per pass, so the on-dark mark of the second pass starts from a plain box.
        juce::ComboBox box;
        box.setLookAndFeel (&lnf);
        if (dark)
            cv::markOnDark (box);
        box.setSize (104, 24);
        // One item, shown as placeholder text while nothing is selected and, once selected, as the
        // box's text, so both pictures carry the same word.
        box.addItem ("Category", 1);

        const auto paint = [&box] {
            return renderImage (box.getWidth(), box.getHeight(), [&box] (juce::Graphics& g) { box.paintEntireComponent (g, false); });
        };
        const auto bare = paint();
        box.setTextWhenNothingSelected ("Category");
        const auto placeholder = paint();
        box.setTextWhenNothingSelected ({});
        box.setSelectedId (1, juce::dontSendNotification);
        const auto selected = paint();

        // The text alone: the pixels where a picture differs from the empty box.
        const auto textOf = [&bare] (const juce::Image& image) {
            juce::Image diff (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    diff.setPixelAt (x, y, juce::Colours::white.withAlpha ((juce::uint8) juce::jmin (255, 4 * colourDistance (image.getPixelAt (x, y), bare.getPixelAt (x, y)))));
            return inkBounds (diff, [] (juce::Colour c) { return c.getAlpha() > 60; });
        };
        const auto shown = textOf (selected), waiting = textOf (placeholder);
        ASSERT_FALSE (shown.isEmpty());
        ASSERT_FALSE (waiting.isEmpty());

        // Margin 8 from the left, clear of the rim; both texts start there and share a line.
        EXPECT_GE (shown.getX(), 8);
        EXPECT_NEAR (waiting.getX(), shown.getX(), 1);
        EXPECT_NEAR (waiting.getRight(), shown.getRight(), 1);
        EXPECT_NEAR (waiting.getCentreY(), shown.getCentreY(), 1);
        box.setLookAndFeel (nullptr);
    }
}

//==============================================================================
namespace
{
// A face painted at a pixel density and a sub-pixel origin, through the cache or straight.
juce::Image paintFaceAt (juce::Button& b, float density, juce::Point<float> origin, bool highlighted, bool down, bool direct)
{
    // The image is the button plus 4 px, scaled by the density and filled grey; the transform
    // moves by origin and then scales, so origin is in button pixels.
    auto image = blankImage (juce::roundToInt ((float) (b.getWidth() + 4) * density),
                             juce::roundToInt ((float) (b.getHeight() + 4) * density), grey);
    const auto colour = b.findColour (juce::TextButton::buttonColourId);
    auto paint = [&] (juce::Graphics& g)
    {
        g.addTransform (juce::AffineTransform::translation (origin).scaled (density));
        // direct paints through paintButtonFace; otherwise drawButtonFace, the path the next two
        // tests check against the layer cache, and paintInto is told which of the two it is.
        if (direct)
            cv::paintButtonFace (g, b, colour, highlighted, down);
        else
            cv::drawButtonFace (g, b, colour, highlighted, down);
    };
    paintInto (image, direct, paint);
    return image;
}
} // namespace

TEST_F (ButtonFixture, CachedFacesMatchDirectDrawingAndFollowEveryInput)
{
    // Every input of a face, one at a time: each comes out as its direct drawing, at two pixel
    // densities and a sub-pixel origin, and no two states that look different share a picture.
    struct Case
    {
        const char* name;
        std::function<void (juce::TextButton&)> set;
        bool highlighted = false, down = false;
    };
    // 'other own colour' is one step of blue from 'own colour', so it must match its own direct
    // drawing even where the pairwise check below treats the two as alike.
    const Case cases[] = {
        { "raised", [] (juce::TextButton&) {} },
        { "raised, highlighted", [] (juce::TextButton&) {}, true },
        { "pressed", [] (juce::TextButton&) {}, false, true },
        { "disabled", [] (juce::TextButton& b) { b.setEnabled (false); } },
        { "lit", [] (juce::TextButton& b) { b.getProperties().set (cv::property::lit, true); } },
        { "toggled", [] (juce::TextButton& b) { b.setToggleState (true, juce::dontSendNotification); } },
        { "toggled, disabled", [] (juce::TextButton& b) { b.setToggleState (true, juce::dontSendNotification); b.setEnabled (false); } },
        { "joined left", [] (juce::TextButton& b) { b.setConnectedEdges (juce::Button::ConnectedOnLeft); } },
        { "joined right", [] (juce::TextButton& b) { b.setConnectedEdges (juce::Button::ConnectedOnRight); } },
        { "joined top", [] (juce::TextButton& b) { b.setConnectedEdges (juce::Button::ConnectedOnTop); } },
        { "joined bottom", [] (juce::TextButton& b) { b.setConnectedEdges (juce::Button::ConnectedOnBottom); } },
        { "on dark", [] (juce::TextButton& b) { cv::markOnDark (b); } },
        { "on dark, toggled", [] (juce::TextButton& b) { cv::markOnDark (b); b.setToggleState (true, juce::dontSendNotification); } },
        { "own colour", [] (juce::TextButton& b) { b.setColour (juce::TextButton::buttonColourId, juce::Colours::blue); } },
        { "other own colour", [] (juce::TextButton& b) { b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0000fe)); } },
        { "own on-colour, toggled", [] (juce::TextButton& b) { b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::red); b.setToggleState (true, juce::dontSendNotification); } },
        { "own on-colour, lit", [] (juce::TextButton& b) { b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::red); b.getProperties().set (cv::property::lit, true); } },
        { "taller", [] (juce::TextButton& b) { b.setSize (60, 30); } },
        { "wider", [] (juce::TextButton& b) { b.setSize (75, 24); } },
    };

    struct Placement { float density; juce::Point<float> origin; };
    // Density 1 and 2 at a whole-pixel origin, and density 1 at a sub-pixel origin.
    for (const auto placement : { Placement { 1.0f, { 2.0f, 2.0f } }, Placement { 2.0f, { 2.0f, 2.0f } }, Placement { 1.0f, { 2.3f, 1.6f } } })
    {
        std::vector<juce::Image> cached, direct;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (placement.density) + ", " + placement.origin.toString());
            juce::TextButton b ("x");
            b.setLookAndFeel (&lnf);
            b.setSize (60, 24);
            c.set (b);
            direct.push_back (paintFaceAt (b, placement.density, placement.origin, c.highlighted, c.down, true));
            cached.push_back (paintFaceAt (b, placement.density, placement.origin, c.highlighted, c.down, false));
            // Twice: the second one comes from the cache.
            const auto again = paintFaceAt (b, placement.density, placement.origin, c.highlighted, c.down, false);
            // Both the first cached face and the reused one must match the direct drawing within a
            // maxDifference of 3.
            EXPECT_LE (maxDifference (cached.back(), direct.back()), 3);
            EXPECT_LE (maxDifference (again, direct.back()), 3);
            b.setLookAndFeel (nullptr);
        }
        for (size_t i = 0; i < direct.size(); ++i)
            for (size_t j = i + 1; j < direct.size(); ++j)
            {
                // Only pairs whose direct drawings differ by more than 3 are checked, so if the
                // cache served one state's picture for another, that cached pair would come out
                // alike and fail.
                if (maxDifference (direct[i], direct[j]) > 3)
                {
                    EXPECT_GT (maxDifference (cached[i], cached[j]), 3) << cases[i].name << " / " << cases[j].name;
                }
            }
    }
}

TEST_F (ButtonFixture, AFaceIsDrawnOncePerSizeAndPixelScale)
{
    auto& cache = cv::layerCache();
    // Cleared first and counted from the current misses, so only this test's paints are measured.
    cache.clear();
    button.setSize (61, 23); // a size no other test paints
    auto misses = cache.misses();
    paintFaceAt (button, 1.0f, { 2.0f, 2.0f }, false, false, false);
    // The first paint at a size and pixel scale misses and the same paint again hits; doubling the
    // density, or widening by one pixel at the same density, misses again.
    EXPECT_EQ (cache.misses(), misses + 1);
    paintFaceAt (button, 1.0f, { 2.0f, 2.0f }, false, false, false);
    EXPECT_EQ (cache.misses(), misses + 1);
    paintFaceAt (button, 2.0f, { 2.0f, 2.0f }, false, false, false);
    EXPECT_EQ (cache.misses(), misses + 2);
    button.setSize (62, 23);
    paintFaceAt (button, 2.0f, { 2.0f, 2.0f }, false, false, false);
    EXPECT_EQ (cache.misses(), misses + 3);
}
