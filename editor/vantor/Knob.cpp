/*
 * Builds a rotary knob for one parameter that shows its name, or its value while hovered or
 * dragged. The slider is tied to the parameter through an attachment that uses the processor's
 * undo manager. When the parameter has a vary slot, the slider gets callbacks that read and set
 * the vary range, and a timer polls the live offset. Without a style, resized lays out the label
 * under the knob. After setRole or setMetrics, paint draws the caption and value lines itself from
 * the metrics, scaled by the width over cellWidth.
 */
#include "vantor/Knob.h"
#include "ComponentProperties.h"
#include "Colours.h"
#include "Fonts.h"
#include "KnobText.h"
#include "TextLayer.h"
#include "layout/Rounding.h"
#include "vantor/HelpTable.h"

namespace vantor
{
using cv::layout::roundHalfEvenToInt;

const char* const Knob::varyHelpSuffix = " (Alt+drag: random range)";

Knob::Knob (BaseProcessor& processor, const juce::String& id, const juce::String& label, const juce::String& helpName)
{
    auto* parameter = processor.parameters().getParameter (id);
    // An explicit label wins over the parameter's name, which is cut to 32 characters; with
    // neither, the name stays empty.
    if (label.isNotEmpty())
        name = label;
    else if (parameter != nullptr)
        name = parameter->getName (32);

    valueLabel.setText (name, juce::dontSendNotification);
    valueLabel.setJustificationType (juce::Justification::centred);
    // The label lets clicks through, so the slider underneath takes every drag.
    valueLabel.setInterceptsMouseClicks (false, false);
    valueLabel.setColour (juce::Label::textColourId, cv::colours::labelText);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setName (name);

    if (parameter != nullptr)
    {
        attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider,
                                                                         processor.parameters().undoManager);
        // The parameter's default is stored normalised, so it is converted to the slider's range
        // before it becomes the double-click value.
        slider.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }

    slider.addListener (this);
    // Registers the Knob itself for the slider's mouse events, so mouseEnter, mouseExit and
    // mouseUp fire when the pointer is over the slider.
    slider.addMouseListener (this, false);

    // A negative slot means the parameter has no vary range, so the knob has no vary callbacks, no
    // timer and no Alt+drag help suffix.
    const int slot = processor.vary().indexOf (id);
    if (slot >= 0)
    {
        auto& vary = processor.vary();
        slider.getRange = [&vary, slot] { return vary.getRange (slot); };
        slider.setRange = [&vary, slot] (float v) { vary.setRange (slot, v); };
        // Snapshots taken before and after the vary drag make the range change one undo step; the
        // change message then tells listeners that state changed.
        slider.onVaryStart = [&processor] { processor.pushUndoSnapshot(); };
        slider.onVaryEnd = [&processor, this] {
            processor.pushUndoSnapshot();
            processor.sendChangeMessage();
            updateLabel();
        };
        slider.getLiveOffset = [&vary, slot] { return vary.getPublishedOffset (slot); };
        startTimer (timerIntervalMs);
    }

    const juce::String suffix = slot >= 0 ? varyHelpSuffix : "";
    cv::setHelp (*this, helpName.isNotEmpty() ? helpName : name, helpText (processor.product(), id) + suffix);

    addAndMakeVisible (valueLabel);
    addAndMakeVisible (slider);
}

Knob::~Knob()
{
    stopTimer();
    slider.removeListener (this);
    slider.removeMouseListener (this);
    attachment.reset();
}

void Knob::setRole (cv::KnobSize role)
{
    // A styled knob hides its label and paints its caption itself. The slider takes focus from the
    // keyboard but not from a click.
    style = cv::knobMetrics (role);
    slider.getProperties().set (cv::property::knobRole, (int) role);
    slider.setWantsKeyboardFocus (true);
    slider.setMouseClickGrabsKeyboardFocus (false);
    slider.setRepaintsOnMouseActivity (true);
    slider.repaint();
    valueLabel.setVisible (false);
    resized();
    repaint();
}

void Knob::setMetrics (cv::KnobMetrics metrics, float referenceWidth)
{
    // The given reference width replaces the metrics' own cellWidth, so every later scale is the
    // actual width over referenceWidth.
    metrics.cellWidth = referenceWidth;
    style = metrics;
    resized();
    repaint();
}

bool Knob::isSliderHovered() const
{
    return slider.isMouseOverOrDragging();
}

bool Knob::showsVaryText (bool hovering) const
{
    if (slider.isVaryDragging())
        return true;
    // Vary text needs both range callbacks, a range above zero, the hover and the Alt key held;
    // during a vary drag it shows regardless.
    return hovering && slider.getRange != nullptr && slider.setRange != nullptr && slider.getRange() > 0.0f
           && juce::ModifierKeys::getCurrentModifiers().isAltDown();
}

juce::String Knob::valueText (bool hovering)
{
    return showsVaryText (hovering) ? slider.varyText() : slider.getTextFromValue (slider.getValue());
}

void Knob::updateLabel()
{
    const bool hovering = isSliderHovered();
    // Idle and not dragging, the label shows the knob's name.
    const juce::String text = (slider.isVaryDragging() || hovering) ? valueText (hovering) : name;
    valueLabel.setText (text, juce::dontSendNotification);
    valueLabel.setColour (juce::Label::textColourId, hovering ? cv::colours::text : cv::colours::labelText);
    // A styled knob paints its text from the label's content, so the label alone changing would
    // not redraw it.
    if (style)
        repaint();
}

void Knob::resized()
{
    const int w = getWidth(), h = getHeight();
    if (! style)
    {
        // Unstyled layout from the height alone. For example, h = 112 gives a line of 16, the
        // label at 96 to 112, and a knob of min(70, 96, w) whose top is 96 - 3 - 70 = 23.
        const int lineHeight = juce::jmax (12, h / 7);
        valueLabel.setFont (cv::fontWithTypeface (cv::textTypeface(), (float) lineHeight * 0.86f, juce::Font::plain));
        const int labelHeight = juce::jmin (h, lineHeight);
        valueLabel.setBounds (0, h - labelHeight, w, labelHeight);
        const int room = h - labelHeight;
        const int knobSize = juce::jmin ((int) ((float) lineHeight * 4.4f), room, w);
        slider.setBounds ((w - knobSize) / 2, room - lineHeight / 5 - knobSize, knobSize, knobSize);
        return;
    }

    // Styled layout: every metric is scaled by the actual width over the reference width, and the
    // knob is centred horizontally.
    const float s = (float) w / style->cellWidth;
    const float d = s * style->diameter;
    slider.setBounds (roundHalfEvenToInt (((float) w - d) / 2.0f), roundHalfEvenToInt (s * style->topPad), roundHalfEvenToInt (d), roundHalfEvenToInt (d));
    valueLabel.setBounds (0, roundHalfEvenToInt (s * style->labelY), w, roundHalfEvenToInt (s * style->labelHeight));
}

void Knob::paint (juce::Graphics& g)
{
    if (! style)
        return;

    const float w = (float) getWidth(), h = (float) getHeight();
    const float s = w / style->cellWidth;
    const auto& m = *style;

    // With no value line, or a height too short for it (0.5 pixels of slack), only the caption is
    // drawn, in the label's slot.
    if (m.valueHeight <= 0.0f || h < (m.valueY + m.valueHeight) * s - 0.5f)
    {
        juce::Rectangle<float> caption (0.0f, s * m.labelY, w, s * m.labelHeight);
        cv::drawKnobCaption (g, caption, s, slider, valueLabel.getText(), wholeNumbers);
        return;
    }

    const juce::String value = valueText (isSliderHovered());

    // The name's font never drops below 10.3; its line is centred on the label slot even when
    // taller than the slot.
    const float fontHeight = juce::jmax (s * 12.0f, 10.3f);
    const float lineHeight = juce::jmax (fontHeight * 1.2f, s * m.labelHeight);
    const juce::Rectangle<float> nameArea (0.0f, s * m.labelY + (s * m.labelHeight - lineHeight) / 2.0f, w, lineHeight);
    cv::drawTextLayer (g, name, cv::fontWithTypeface (cv::textTypeface(), fontHeight, juce::Font::plain),
                       slider.isEnabled() ? cv::colours::labelText : cv::colours::disabled, nameArea,
                       juce::Justification::centred, false);

    cv::drawKnobValue (g, { 0.0f, s * m.valueY, w, s * m.valueHeight }, s, slider, value, wholeNumbers);
}

void Knob::mouseEnter (const juce::MouseEvent&) { updateLabel(); }
void Knob::mouseExit (const juce::MouseEvent&) { updateLabel(); }
void Knob::mouseUp (const juce::MouseEvent&) { updateLabel(); }

void Knob::sliderValueChanged (juce::Slider*) { updateLabel(); }

void Knob::sliderDragStarted (juce::Slider*)
{
    // An unstyled knob skips the update at drag start.
    if (style)
        updateLabel();
}

void Knob::sliderDragEnded (juce::Slider*) { updateLabel(); }

void Knob::timerCallback()
{
    // Lets the slider run its own timer work, then refreshes the label while a vary drag is under
    // way.
    slider.timerCallback();
    if (slider.isVaryDragging())
        updateLabel();
}
} // namespace vantor
