/*
 * Wires the header strip's undo, redo and Random buttons, the random-amount control and the
 * vary-rate box to the processor, and keeps them showing the processor's state. User actions go
 * straight to the processor. refresh reads everything back and is called from the constructor,
 * from each change message and from the 250 ms timer. useLayout switches to the compact form,
 * which replaces the slider with an editable label. resized lays out whichever form is active and
 * scales the compact one from the bar's height.
 */
#include "vantor/RandomBar.h"

#include "Theme.h"
#include "layout/Rounding.h"
#include "vantor/BaseProcessor.h"
#include "vantor/TempoDivisions.h"

namespace vantor
{
using cv::layout::roundHalfEvenToInt;

RandomBar::RandomBar (BaseProcessor& p)
    : processor (p),
      undoButton ("undo", cv::IconButton::undo),
      redoButton ("redo", cv::IconButton::redo),
      randomButton ("Random")
{
    cv::setHelp (undoButton, "Undo", "Go back to the previous settings");
    cv::setHelp (redoButton, "Redo", "Go forward again");
    cv::setHelp (randomButton, "Random", "Randomize around the current settings");
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    addAndMakeVisible (randomButton);
    undoButton.onClick = [this] { processor.undo(); };
    redoButton.onClick = [this] { processor.redo(); };
    randomButton.onClick = [this] { processor.randomize(); };

    amountSlider.setSliderStyle (juce::Slider::LinearBar);
    amountSlider.setRange (0.0, 100.0, 1.0);
    amountSlider.setTextValueSuffix (" %");
    // The slider shows 0..100 while the processor holds 0..1; dontSendNotification keeps this
    // first set from writing the value back.
    amountSlider.setValue (processor.getRandomAmount() * 100.0, juce::dontSendNotification);
    cv::setHelp (amountSlider, "Random amount", "How far each control can move from its current value");
    // A slider value of 35 becomes an amount of 0.35.
    amountSlider.onValueChange = [this] { processor.setRandomAmount ((float) (amountSlider.getValue() * 0.01)); };
    amountSlider.setColour (juce::Slider::trackColourId, cv::colours::sage.withAlpha (0.45f));
    amountSlider.setColour (juce::Slider::textBoxTextColourId, cv::colours::text);
    addAndMakeVisible (amountSlider);

    const auto& divisions = tempoDivisions();
    for (size_t i = 0; i < divisions.size(); ++i)
        rateBox.addItem (juce::String ("Vary ") + divisions[i].name, (int) i + 1);
    rateBox.setJustificationType (juce::Justification::centred);
    cv::setHelp (rateBox, "Vary rate",
                 "How often the random range of each knob (Alt+drag on a knob) picks a new value, in time with the song");
    rateBox.onChange = [this] { rateChosen(); };
    addAndMakeVisible (rateBox);

    processor.addChangeListener (this);
    // Polls for changes that arrive without a change message.
    startTimer (250);
    refresh();
}

RandomBar::~RandomBar()
{
    processor.removeChangeListener (this);
}

void RandomBar::rateChosen()
{
    const int id = rateBox.getSelectedId();
    // ID 0 means nothing is selected.
    if (id < 1)
        return;
    rateShown = id;
    // Picking the rate already in the processor pushes no snapshots and sends no message.
    if (id == processor.vary().rateIndex.load() + 1)
        return;
    // The rate store sits between two undo snapshots, and the change message afterwards makes
    // listeners, this bar included, refresh.
    processor.pushUndoSnapshot();
    processor.vary().rateIndex.store (id - 1);
    processor.pushUndoSnapshot();
    processor.sendChangeMessage();
}

void RandomBar::useLayout()
{
    compact = true;
    amountSlider.setVisible (false);
    // Editing starts on double-click only, and leaving the field keeps the typed text rather than
    // discarding it.
    amountLabel.setEditable (false, true, false);
    amountLabel.setJustificationType (juce::Justification::centred);
    amountLabel.setBorderSize ({});
    amountLabel.onTextChange = [this]
    {
        // The text is read as an integer percentage and clamped: "35 %" gives 0.35, "150" gives
        // 1.0, and text without digits gives 0.
        const auto value = (float) amountLabel.getText().getIntValue() * 0.01f;
        processor.setRandomAmount (juce::jlimit (0.0f, 1.0f, value));
    };
    cv::setHelp (amountLabel, "Random amount",
                 juce::String::fromUTF8 ("Double-click to set how far Random can move each control (0\xe2\x80\x93" "100 %)"));
    addAndMakeVisible (amountLabel);
    // refresh fills the new label at once; resized places the compact parts.
    refresh();
    resized();
}

void RandomBar::refresh()
{
    undoButton.setEnabled (processor.canUndo());
    redoButton.setEnabled (processor.canRedo());

    const auto amount = (double) processor.getRandomAmount();
    amountSlider.setValue (amount * 100.0, juce::dontSendNotification);

    // Only a rate that changed in the processor is put in the box: a pick the user has just
    // made reaches rateChosen later, through JUCE's asynchronous change message, and must still
    // be in the box when that message reads it.
    const int rateId = processor.vary().rateIndex.load() + 1;
    if (rateBox.isVisible() && rateId != rateShown)
    {
        rateBox.setSelectedId (rateId, juce::dontSendNotification);
        rateShown = rateId;
    }

    // The label is not overwritten while the user types into it. Half-even rounding shows an
    // amount of 0.125 as 12 %.
    if (compact && ! amountLabel.isBeingEdited())
        amountLabel.setText (juce::String (roundHalfEvenToInt (amount * 100.0)) + " %", juce::dontSendNotification);
}

void RandomBar::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

void RandomBar::resized()
{
    // Left to right, each part gets what is left of the width, up to what it asks for.
    auto area = getLocalBounds();
    const int h = area.getHeight();

    if (! compact)
    {
        // Full form: two square icon buttons, a half-height gap, a Random button three heights
        // wide, a third-height gap, then the slider takes the rest; the rate box gets empty
        // bounds.
        undoButton.setBounds (area.removeFromLeft (h));
        redoButton.setBounds (area.removeFromLeft (h));
        area.removeFromLeft (h / 2);
        randomButton.setBounds (area.removeFromLeft (3 * h));
        area.removeFromLeft (h / 3);
        amountSlider.setBounds (area);
        rateBox.setBounds ({});
        return;
    }

    // Compact sizes are given for a 22-pixel height and scale with it: at h = 22 the rate box is
    // 88 wide with a gap of 4; at h = 33 they are 132 and 6.
    const double f = (double) h;
    if (rateBox.isVisible())
    {
        rateBox.setBounds (area.removeFromLeft (roundHalfEvenToInt (88.0 * f / 22.0)));
        area.removeFromLeft (roundHalfEvenToInt (4.0 * f / 22.0));
    }
    undoButton.setBounds (area.removeFromLeft (h));
    redoButton.setBounds (area.removeFromLeft (h));

    // The label is taken from the right before the Random button takes the rest, trimmed by g on
    // each side; at h = 22 the label is 36 wide and g is 3.
    amountLabel.setBounds (area.removeFromRight (roundHalfEvenToInt (36.0 * f / 22.0)));
    const int g = roundHalfEvenToInt (3.0 * f / 22.0);
    randomButton.setBounds (area.withTrimmedLeft (g).withTrimmedRight (g));
    // The label's text also scales: 12 at h = 22.
    amountLabel.setFont (cv::fontWithTypeface (cv::textTypeface(), (float) (12.0 * f / 22.0), juce::Font::plain));
}
} // namespace vantor
