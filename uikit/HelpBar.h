#pragma once
// The strip along the bottom of the editor that explains whatever lies under the mouse: a name,
// the control's current value and a sentence of help, or the effect's tagline when nothing
// explainable is there. It polls the mouse every 50 ms, so no widget needs to know about it;
// help comes from "cvHelpName"/"cvHelpText", tooltips, slider, button and combo-box state and
// last from a table of keywords. Message thread only.
#include <juce_gui_basics/juce_gui_basics.h>

namespace cv
{
class HelpBar : public juce::Component,
                private juce::Timer
{
public:
    explicit HelpBar (const juce::String& idleText);
    ~HelpBar() override;

    float scale = 1.0f; // the editor's scale, set when the editor lays itself out

    void paint (juce::Graphics&) override;

    // Explains `underMouse` (searching up to this bar's parent); true when what the bar shows
    // changed, in which case it has been repainted.
    bool explain (juce::Component* underMouse);

    const juce::String& shownName() const noexcept { return name; }
    const juce::String& shownText() const noexcept { return text; }
    const juce::String& shownValue() const noexcept { return value; }
    const juce::String& getIdleText() const noexcept { return idleText; }

    // The help sentence for a control name from the keyword table; empty when none fits.
    static juce::String keywordHelp (const juce::String& controlName);

private:
    void timerCallback() override;

    juce::String idleText, name, text, value;
};
} // namespace cv
