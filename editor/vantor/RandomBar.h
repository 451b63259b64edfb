#pragma once
#include "IconButton.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace vantor
{
class BaseProcessor;

// The header strip with undo and redo, the "Random" button, the random amount (a bar slider,
// or in the compact form a label edited by double-click) and the vary-rate box. Follows the
// processor's change messages and polls every 250 ms, which is what notices knob moves and
// host automation that send no change message. Message thread only.
class RandomBar : public juce::Component,
                  public juce::ChangeListener,
                  private juce::Timer
{
public:
    explicit RandomBar (BaseProcessor&);
    ~RandomBar() override;

    // Switches once, for good, to the compact form of a solved layout.
    void useLayout();
    bool isCompact() const noexcept { return compact; }

    // Reads the history position, the random amount and the vary rate afresh.
    void refresh();

    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    cv::IconButton& getUndoButton() noexcept { return undoButton; }
    cv::IconButton& getRedoButton() noexcept { return redoButton; }
    juce::TextButton& getRandomButton() noexcept { return randomButton; }
    juce::Slider& getAmountSlider() noexcept { return amountSlider; }
    juce::Label& getAmountLabel() noexcept { return amountLabel; }
    juce::ComboBox& getRateBox() noexcept { return rateBox; }

private:
    void timerCallback() override { refresh(); }
    void rateChosen();

    BaseProcessor& processor;
    cv::IconButton undoButton, redoButton;
    juce::TextButton randomButton;
    juce::Slider amountSlider;
    juce::Label amountLabel;
    juce::ComboBox rateBox;
    int rateShown = 0; // the rate's item ID the box shows, as the bar last set or read it
    bool compact = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomBar)
};
} // namespace vantor
