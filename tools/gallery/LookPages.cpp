// Gallery pages of the look-and-feel: text buttons in every face and state, switches, combo
// boxes, and the stock widgets it styles (labels, text editor, popup menu, tooltip, alert).
#include "Gallery.h"

#include "ButtonPainting.h"
#include "Theme.h"
#include "vantor/LookAndFeel.h"

namespace
{
using juce::Rectangle;

// One button sample: the caption drawn under it, the text on the button, and an optional setUp
// that puts the button into the state to be shown before it is painted.
struct ButtonSample
{
    juce::String title, text;
    std::function<void (juce::TextButton&)> setUp;
};

// Paints the samples left to right from the row's left edge, each as a TextButton buttonWidth by
// buttonHeight with its caption below. Each button is parented to a fresh host component, marked
// on dark when onDark, and gets lnf only while it is painted.
void paintButtonRow (juce::Graphics& g, juce::LookAndFeel& lnf, Rectangle<float> row, const std::vector<ButtonSample>& samples,
                     bool onDark, float buttonWidth, float buttonHeight)
{
    // The bar spans the button height plus 6 px above and below: with 26 px buttons it is 38 px
    // tall and starts 6 px above the row.
    if (onDark)
        gallery::Canvas::darkBar (g, row.withHeight (buttonHeight + 12).translated (0, -6));

    auto x = row.getX();
    for (const auto& sample : samples)
    {
        juce::Component host;
        if (onDark)
            cv::markOnDark (host);
        // Declared after host, so it is destroyed first and removes itself from host before host
        // goes away.
        juce::TextButton button (sample.text);
        button.setLookAndFeel (&lnf);
        host.addAndMakeVisible (button);
        // setUp runs after the button is parented and styled, so the forced state applies to the
        // button as it is painted.
        if (sample.setUp)
            sample.setUp (button);
        gallery::Canvas::widget (g, button, { x, row.getY(), buttonWidth, buttonHeight });
        // The caption is 8 px wider than the button on each side and sits 8 px below it.
        gallery::Canvas::label (g, { x - 8, row.getY() + buttonHeight + 8, buttonWidth + 16, 14 }, sample.title);
        // Detached before the button is destroyed, so lnf is not left referred to by a dead
        // component.
        button.setLookAndFeel (nullptr);
        // With 110 px buttons the samples start 128 px apart, so a row of eight spans 8 × 128 − 18
        // = 1006 px.
        x += buttonWidth + 18;
    }
}

// No listeners are attached, so the state is set without notification; several samples below reuse
// this.
void toggled (juce::TextButton& b) { b.setToggleState (true, juce::dontSendNotification); }

void paintButtons (juce::Graphics& g, gallery::Canvas& canvas)
{
    vantor::LookAndFeel lnf (cv::colours::copper);
    auto area = canvas.begin (g, "Buttons", "Text-button faces and states, connected rows, dark-bar variant, own colours, chevrons and prettified capitals; switches");

    // Hover and pressed faces are forced with setState instead of a mouse, so the painted button
    // shows that state directly.
    const std::vector<ButtonSample> faces {
        { "raised", "Randomise", {} },
        { "hover", "Randomise", [] (auto& b) { b.setState (juce::Button::buttonOver); } },
        { "pressed", "Randomise", [] (auto& b) { b.setState (juce::Button::buttonDown); } },
        { "disabled", "Randomise", [] (auto& b) { b.setEnabled (false); } },
        { "lit property", "Randomise", [] (auto& b) { b.getProperties().set (cv::property::lit, true); } },
        { "toggled", "Follow", toggled },
        { "toggled, hover", "Follow", [] (auto& b) { toggled (b); b.setState (juce::Button::buttonOver); } },
        { "toggled, disabled", "Follow", [] (auto& b) { toggled (b); b.setEnabled (false); } },
    };
    paintButtonRow (g, lnf, area.removeFromTop (56), faces, false, 110, 26);

    // A row of connected choice buttons, as the choice buttons lay them out.
    {
        // Three copies of the OFF / FOLLOW / DUCK row, 300 px apart: plain, first button hovered,
        // all disabled. Each copy is three 82 px buttons, 246 px wide, the width of its label.
        auto row = area.removeFromTop (60);
        const juce::StringArray choices { "OFF", "FOLLOW", "DUCK" };
        for (int state = 0; state < 3; ++state)
        {
            auto x = row.getX() + (float) state * 300;
            for (int i = 0; i < choices.size(); ++i)
            {
                juce::TextButton button (choices[i]);
                button.setLookAndFeel (&lnf);
                // For three choices the first button is connected on the right only, the middle on
                // both sides, and the last on the left only.
                int edges = 0;
                if (i > 0)
                    edges |= juce::Button::ConnectedOnLeft;
                if (i < choices.size() - 1)
                    edges |= juce::Button::ConnectedOnRight;
                button.setConnectedEdges (edges);
                button.getProperties().set (cv::property::compactChoice, true);
                // The middle choice is the toggled one in every copy.
                button.setToggleState (i == 1, juce::dontSendNotification);
                // Copy 1 hovers only its first button; copy 2 disables all three.
                if (state == 1 && i == 0)
                    button.setState (juce::Button::buttonOver);
                if (state == 2)
                    button.setEnabled (false);
                gallery::Canvas::widget (g, button, { x + (float) i * 82, row.getY(), 82, 26 });
                button.setLookAndFeel (nullptr);
            }
            gallery::Canvas::label (g, { x, row.getY() + 34, 246, 14 },
                                    state == 0 ? "connected row (capitals prettified)" : state == 1 ? "first one hovered" : "row disabled");
        }
    }

    const std::vector<ButtonSample> dark {
        { "on dark", "Save", {} },
        { "on dark, hover", "Save", [] (auto& b) { b.setState (juce::Button::buttonOver); } },
        { "on dark, pressed", "Save", [] (auto& b) { b.setState (juce::Button::buttonDown); } },
        { "on dark, toggled", "Sync", toggled },
        { "on dark, disabled", "Save", [] (auto& b) { b.setEnabled (false); } },
        { "chevron <", "<", {} },
        { "chevron >", ">", {} },
        { "text <<", "<<", {} },
    };
    // Leaves room above the dark row, whose bar starts 6 px above the row's top.
    area.removeFromTop (6);
    paintButtonRow (g, lnf, area.removeFromTop (56), dark, true, 110, 26);

    const std::vector<ButtonSample> custom {
        { "own colour", "Import", [] (auto& b) { b.setColour (juce::TextButton::buttonColourId, cv::colours::teal.darker (0.6f)); } },
        { "own colour, hover", "Import", [] (auto& b) { b.setColour (juce::TextButton::buttonColourId, cv::colours::teal.darker (0.6f)); b.setState (juce::Button::buttonOver); } },
        { "own on-colour, pale", "Lock", [] (auto& b) { b.setColour (juce::TextButton::buttonOnColourId, cv::colours::khaki); toggled (b); } },
        { "own on-colour, deep", "Lock", [] (auto& b) { b.setColour (juce::TextButton::buttonOnColourId, cv::colours::lavender.darker (1.2f)); toggled (b); } },
        { "own on-colour, lit", "Lock", [] (auto& b) { b.setColour (juce::TextButton::buttonOnColourId, cv::colours::rose); b.getProperties().set (cv::property::lit, true); } },
        { "capitals", "HIGH-PASS", {} },
        { "chevron <", "<", {} },
        { "chevron >, pressed", ">", [] (auto& b) { b.setState (juce::Button::buttonDown); } },
    };
    paintButtonRow (g, lnf, area.removeFromTop (56), custom, false, 110, 26);

    // Switches.
    area.removeFromTop (8);
    auto row = area.removeFromTop (50);
    // One switch sample: its caption, its text, and whether it is on, hovered and enabled.
    const struct
    {
        const char* title;
        juce::String text;
        bool on, over, enabled;
    } switches[] = {
        { "off", "Sync to host", false, false, true },
        { "on", "Sync to host", true, false, true },
        { "hover", "Sync to host", false, true, true },
        { "disabled, on", "Sync to host", true, false, false },
        { "no text", {}, false, false, true },
        { "no text, on", {}, true, false, true },
    };
    auto x = row.getX();
    for (const auto& s : switches)
    {
        // Unlike the text buttons, the switch has no host, so none of these is marked on dark.
        juce::ToggleButton toggle (s.text);
        toggle.setLookAndFeel (&lnf);
        toggle.setToggleState (s.on, juce::dontSendNotification);
        toggle.setEnabled (s.enabled);
        if (s.over)
            toggle.setState (juce::Button::buttonOver);
        // A switch with text takes the width switchWidthForText gives; one without text gets a
        // fixed 60 px.
        const auto w = s.text.isEmpty() ? 60.0f : (float) cv::switchWidthForText (s.text);
        gallery::Canvas::widget (g, toggle, { x, row.getY(), w, 22 });
        gallery::Canvas::label (g, { x, row.getY() + 28, w, 14 }, s.title);
        toggle.setLookAndFeel (nullptr);
        // The step is at least 80 px plus 24, so a 60 px switch with no text still moves x on by
        // 104 px and leaves room for its caption.
        x += juce::jmax (w, 80.0f) + 24;
    }
}

void paintComboBoxes (juce::Graphics& g, gallery::Canvas& canvas)
{
    vantor::LookAndFeel lnf (cv::colours::copper);
    auto area = canvas.begin (g, "Combo boxes", "Raised and dark-bar faces; the arrow shows from 2.4 times the height on");

    // One combo box sample: its caption, size, whether it is drawn pressed, enabled or on a dark
    // bar, and its text justification.
    const struct
    {
        const char* title;
        int width, height;
        bool down, enabled, dark;
        juce::Justification justification;
    } samples[] = {
        { "wide", 180, 26, false, true, false, juce::Justification::centredLeft },
        { "button down", 180, 26, true, true, false, juce::Justification::centredLeft },
        { "disabled", 180, 26, false, false, false, juce::Justification::centredLeft },
        { "centred text", 180, 26, false, true, false, juce::Justification::centred },
        { "2.4 x height", 62, 26, false, true, false, juce::Justification::centred },
        { "narrower: no arrow", 60, 26, false, true, false, juce::Justification::centred },
        { "on dark", 180, 26, false, true, true, juce::Justification::centredLeft },
        { "on dark, down", 180, 26, true, true, true, juce::Justification::centredLeft },
        { "tall", 220, 40, false, true, false, juce::Justification::centredLeft },
    };

    // Samples flow left to right from 10 px below the area's top, each 36 px after the last.
    auto x = area.getX(), y = area.getY() + 10;
    for (const auto& s : samples)
    {
        if (x + (float) s.width > area.getRight())
        {
            x = area.getX();
            y += 90;
        }
        const Rectangle<float> where (x, y, (float) s.width, (float) s.height);
        // The dark bar reaches 8 px beyond the box on every side.
        if (s.dark)
            gallery::Canvas::darkBar (g, where.expanded (8));

        juce::Component host;
        if (s.dark)
            cv::markOnDark (host);
        juce::ComboBox box;
        box.setLookAndFeel (&lnf);
        host.addAndMakeVisible (box);
        // Item IDs start at 1, so selecting ID 2 shows "Window rain".
        box.addItemList ({ "Vinyl crackle", "Window rain", "Tape hiss" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);
        box.setJustificationType (s.justification);
        box.setEnabled (s.enabled);
        // The bounds carry only the size; the sample's position comes from where when it is
        // painted.
        box.setBounds (where.toNearestInt().withZeroOrigin());
        if (s.down)
        {
            // The pressed look without a mouse: the face drawn down, the label over it.
            juce::Graphics::ScopedSaveState saved (g);
            // Moves the origin to the sample's corner so the face and children are drawn in the
            // box's own coordinates.
            g.setOrigin (where.getTopLeft().roundToInt());
            // Draws the face with isButtonDown true and the button area spanning the whole box.
            lnf.drawComboBox (g, s.width, s.height, true, 0, 0, s.width, s.height, box);
            // Each child, such as the box's text label, is then painted at its own position on top
            // of the face.
            for (auto* child : box.getChildren())
            {
                juce::Graphics::ScopedSaveState inner (g);
                g.setOrigin (child->getPosition());
                child->paintEntireComponent (g, true);
            }
        }
        else
        {
            // Every other sample is painted through Canvas::widget.
            gallery::Canvas::widget (g, box, where);
        }
        gallery::Canvas::label (g, { x, y + (float) s.height + 10, (float) s.width, 14 }, s.title);
        box.setLookAndFeel (nullptr);
        x += (float) s.width + 36;
    }
}

void paintWidgets (juce::Graphics& g, gallery::Canvas& canvas)
{
    vantor::LookAndFeel lnf (cv::colours::copper);
    auto area = canvas.begin (g, "Widgets", "Labels, slider read-outs, text editor, popup menu, tooltip and alert window, all in the kit's faces");
    // The left half, inset 8 px top and bottom, takes labels, sliders and the editor; the right
    // half, inset 12 px at the sides, takes menu, tooltip and alert.
    auto left = area.removeFromLeft (area.getWidth() * 0.5f).reduced (0, 8);
    auto right = area.reduced (12, 8);

    // Labels.
    {
        juce::Label plain ({}, "Label in JUCE's default font");
        plain.setLookAndFeel (&lnf);
        gallery::Canvas::widget (g, plain, left.removeFromTop (24).withWidth (300));
        gallery::Canvas::label (g, left.removeFromTop (16), "plain label", juce::Justification::centredLeft);
        left.removeFromTop (8);

        auto bar = left.removeFromTop (32).withWidth (300);
        gallery::Canvas::darkBar (g, bar);
        juce::Component host;
        // Only the second label sits in a host marked on dark, inset 6 by 4 px inside its 32 px
        // bar.
        cv::markOnDark (host);
        juce::Label dark ({}, "Label on a dark bar");
        dark.setLookAndFeel (&lnf);
        host.addAndMakeVisible (dark);
        gallery::Canvas::widget (g, dark, bar.reduced (6, 4));
        gallery::Canvas::label (g, left.removeFromTop (16), "on dark: light text", juce::Justification::centredLeft);
        left.removeFromTop (8);
        dark.setLookAndFeel (nullptr);
        plain.setLookAndFeel (nullptr);
    }

    // Slider read-outs and linear sliders.
    {
        const struct
        {
            const char* title;
            juce::Slider::SliderStyle style;
            double lo, hi, value;
        } sliders[] = {
            { "linear, from the left", juce::Slider::LinearHorizontal, 0, 100, 62 },
            { "linear, bipolar", juce::Slider::LinearHorizontal, -24, 24, -9 },
            { "linear bar", juce::Slider::LinearBar, 0, 1, 0.4 },
        };
        for (const auto& s : sliders)
        {
            // The LinearBar style gets no text box; the other two get one on the right.
            juce::Slider slider (s.style, s.style == juce::Slider::LinearBar ? juce::Slider::NoTextBox : juce::Slider::TextBoxRight);
            slider.setLookAndFeel (&lnf);
            // Keeps the chosen text box position but makes it read-only and 70 by 22 px.
            slider.setTextBoxStyle (slider.getTextBoxPosition(), false, 70, 22);
            slider.setRange (s.lo, s.hi);
            // Read-outs show two decimal places, so 0.4 reads 0.40.
            slider.setNumDecimalPlacesToDisplay (2);
            slider.setValue (s.value, juce::dontSendNotification);
            gallery::Canvas::widget (g, slider, left.removeFromTop (26).withWidth (300));
            gallery::Canvas::label (g, left.removeFromTop (16), s.title, juce::Justification::centredLeft);
            left.removeFromTop (6);
            slider.setLookAndFeel (nullptr);
        }
    }

    // Text editor.
    {
        juce::TextEditor editor;
        editor.setLookAndFeel (&lnf);
        editor.setText ("Needle Bed (copy)", false);
        gallery::Canvas::widget (g, editor, left.removeFromTop (28).withWidth (300));
        gallery::Canvas::label (g, left.removeFromTop (16), "text editor in its default font", juce::Justification::centredLeft);
        editor.setLookAndFeel (nullptr);
    }

    // Popup menu, drawn item by item as the menu window draws them.
    {
        // The menu height is 4 px padding, a 24 px header, five 24 px rows (four items and the
        // sub-menu item), an 8 px separator and 4 px more: 160 px in all.
        const float itemHeight = 24, width = 240;
        auto menu = right.removeFromTop (4 + 24 + itemHeight * 5 + 8 + 4).withWidth (width);
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (menu.getTopLeft().roundToInt());
            // Keeps the item painting inside the 240 by 160 menu rectangle.
            g.reduceClipRegion (menu.withZeroOrigin().toNearestInt()); // the menu window's own bounds
            lnf.drawPopupMenuBackground (g, (int) width, (int) menu.getHeight());
            int y = 4;
            lnf.drawPopupMenuSectionHeader (g, { 0, y, (int) width, 24 }, "Factory");
            y += 24;
            const struct
            {
                const char* text;
                bool ticked, highlighted, enabled;
            } items[] = { { "Init", false, false, true }, { "Needle Bed", true, false, true },
                          { "Wet Window", false, true, true }, { "Cassette Air", false, false, false } };
            for (const auto& item : items)
            {
                // Each item is drawn with isSeparator false and no sub-menu; only its enabled,
                // highlighted and ticked flags change.
                lnf.drawPopupMenuItem (g, { 0, y, (int) width, (int) itemHeight }, false, item.enabled, item.highlighted,
                                       item.ticked, false, item.text, {}, nullptr, nullptr);
                y += (int) itemHeight;
            }
            // The 8 px separator is drawn by passing isSeparator true.
            lnf.drawPopupMenuItem (g, { 0, y, (int) width, 8 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
            y += 8;
            // The last item passes hasSubMenu true, so it shows the sub-menu face.
            lnf.drawPopupMenuItem (g, { 0, y, (int) width, (int) itemHeight }, false, true, false, false, true,
                                   "Open preset folder", {}, nullptr, nullptr);
        }
        gallery::Canvas::label (g, right.removeFromTop (16), "popup menu: header, ticked, highlighted, disabled, separator, sub-menu",
                                juce::Justification::centredLeft);
        right.removeFromTop (12);
    }

    // Tooltip.
    {
        const juce::String tip ("Rise: how fast the texture follows a louder input");
        // A 2000 by 2000 parent area leaves the text as the only limit on the tooltip's size; only
        // the width and height are used.
        const auto bounds = lnf.getTooltipBounds (tip, {}, { 0, 0, 2000, 2000 });
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (right.getTopLeft().roundToInt());
        lnf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
        // Consumes the tooltip's height plus a 4 px gap before its caption.
        right.removeFromTop ((float) bounds.getHeight() + 4);
    }
    gallery::Canvas::label (g, right.removeFromTop (16), "tooltip", juce::Justification::centredLeft);
    right.removeFromTop (12);

    // Alert window. A real one puts itself on the desktop, so its parts are drawn here the way it
    // composes them: the alert background and outline, the title and message in the alert fonts,
    // a text editor and buttons as real widgets.
    {
        auto box = right.removeFromTop (150).withWidth (340);
        g.setColour (lnf.findColour (juce::AlertWindow::backgroundColourId));
        g.fillRect (box);
        g.setColour (lnf.findColour (juce::AlertWindow::outlineColourId));
        g.drawRect (box, 1.0f);

        // The title and message are laid out together in the box inset 16 px at the sides and 12
        // px at top and bottom.
        auto inner = box.reduced (16, 12);
        juce::AttributedString text;
        text.setJustification (juce::Justification::centred);
        text.append ("Save preset\n\n", lnf.getAlertWindowTitleFont(), lnf.findColour (juce::AlertWindow::textColourId));
        text.append ("Name the preset and pick its category.", lnf.getAlertWindowMessageFont(),
                     lnf.findColour (juce::AlertWindow::textColourId));
        juce::TextLayout layout;
        // The text wraps to the inner width and is drawn into a strip as tall as the wrapped
        // layout, which is then removed from inner.
        layout.createLayout (text, inner.getWidth());
        layout.draw (g, inner.removeFromTop (layout.getHeight()));

        inner.removeFromTop (8);
        juce::TextEditor name;
        name.setLookAndFeel (&lnf);
        name.setFont (lnf.getAlertWindowMessageFont());
        name.setText ("Storm Under", false);
        gallery::Canvas::widget (g, name, inner.removeFromTop (24));
        inner.removeFromTop (10);
        // "Save" takes half of the remaining width and "Cancel" all that is left, so each gets
        // half: with inner 308 px wide, each is 154 px, and 130 px after the 12 px side insets.
        for (const auto* caption : { "Save", "Cancel" })
        {
            juce::TextButton button (caption);
            button.setLookAndFeel (&lnf);
            gallery::Canvas::widget (g, button, inner.removeFromLeft (inner.getWidth() / (juce::String (caption) == "Save" ? 2.0f : 1.0f)).reduced (12, 0).withHeight (26));
            button.setLookAndFeel (nullptr);
        }
        name.setLookAndFeel (nullptr);
    }
    gallery::Canvas::label (g, right.removeFromTop (16), "alert window", juce::Justification::centredLeft);
}

// Each page is registered with its name, its width and height, and the function that paints it.
const gallery::Page buttons ("buttons", 1100, 430, paintButtons);
const gallery::Page comboBoxes ("combo-boxes", 1000, 330, paintComboBoxes);
const gallery::Page widgets ("look-widgets", 1000, 560, paintWidgets);
} // namespace
