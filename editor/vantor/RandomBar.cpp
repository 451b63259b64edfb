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
    amountSlider.setValue (processor.getRandomAmount() * 100.0, juce::dontSendNotification);
    cv::setHelp (amountSlider, "Random amount", "How far each control can move from its current value");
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
    if (id < 1 || id == processor.vary.rateIndex.load() + 1)
        return;
    processor.pushUndoSnapshot();
    processor.vary.rateIndex.store (id - 1);
    processor.pushUndoSnapshot();
    processor.sendChangeMessage();
}

void RandomBar::useLayout()
{
    compact = true;
    amountSlider.setVisible (false);
    amountLabel.setEditable (false, true, false);
    amountLabel.setJustificationType (juce::Justification::centred);
    amountLabel.setBorderSize ({});
    amountLabel.onTextChange = [this]
    {
        const auto value = (float) amountLabel.getText().getIntValue() * 0.01f;
        processor.setRandomAmount (juce::jlimit (0.0f, 1.0f, value));
    };
    cv::setHelp (amountLabel, "Random amount",
                 juce::String::fromUTF8 ("Double-click to set how far Random can move each control (0\xe2\x80\x93" "100 %)"));
    addAndMakeVisible (amountLabel);
    refresh();
    resized();
}

void RandomBar::refresh()
{
    undoButton.setEnabled (processor.canUndo());
    redoButton.setEnabled (processor.canRedo());

    const auto amount = (double) processor.getRandomAmount();
    amountSlider.setValue (amount * 100.0, juce::dontSendNotification);

    const int rateId = processor.vary.rateIndex.load() + 1;
    if (rateBox.isVisible() && rateBox.getSelectedId() != rateId)
        rateBox.setSelectedId (rateId, juce::dontSendNotification);

    if (compact && ! amountLabel.isBeingEdited())
        amountLabel.setText (juce::String (roundHalfEvenToInt (amount * 100.0)) + " %", juce::dontSendNotification);
}

void RandomBar::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

void RandomBar::resized()
{
    const int w = getWidth(), h = getHeight();
    int x = 0, left = w;
    auto take = [&left] (int width) { width = juce::jlimit (0, left, width); left -= width; return width; };
    // Left to right: the component gets what is left of the width, up to the asked width.
    auto place = [&] (juce::Component& c, int width)
    {
        const int taken = take (width);
        c.setBounds (x, 0, taken, h);
        x += taken;
    };

    if (! compact)
    {
        place (undoButton, h);
        place (redoButton, h);
        x += take (h / 2);
        place (randomButton, 3 * h);
        x += take (h / 3);
        amountSlider.setBounds (x, 0, take (left), h);
        rateBox.setBounds ({});
        return;
    }

    const double f = (double) h;
    if (rateBox.isVisible())
    {
        place (rateBox, roundHalfEvenToInt (88.0 * f / 22.0));
        x += take (roundHalfEvenToInt (4.0 * f / 22.0));
    }
    place (undoButton, h);
    place (redoButton, h);

    const int labelW = juce::jlimit (0, left, roundHalfEvenToInt (36.0 * f / 22.0));
    amountLabel.setBounds (w - labelW, 0, labelW, h);
    const int g = roundHalfEvenToInt (3.0 * f / 22.0);
    randomButton.setBounds (x + g, 0, juce::jmax (0, left - labelW - 2 * g), h);
    amountLabel.setFont (cv::fontWithTypeface (cv::textTypeface(), (float) (12.0 * f / 22.0), juce::Font::plain));
}
} // namespace vantor
