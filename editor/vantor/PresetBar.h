#pragma once
#include "IconButton.h"
#include "vantor/PresetList.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

namespace vantor
{
class BaseProcessor;

// The header strip for browsing, stepping through and saving presets: a name button that
// opens the menu of factory programs and user presets, previous and next buttons that step
// through the preset list, and a save button with its name-and-category dialog. Keeps the
// shown name in step with the processor's change messages. Message thread only.
class PresetBar : public juce::Component,
                  public juce::ChangeListener
{
public:
    // Shows the current preset's name; `compact` only changes its text size.
    class NameButton : public juce::Button
    {
    public:
        NameButton();
        bool compact = false;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    using Entry = PresetList::Entry;

    static constexpr int saveAsItemId = 10000;
    static constexpr int openFolderItemId = 10001;

    explicit PresetBar (BaseProcessor&);
    ~PresetBar() override;

    // What the bar steps through, selects from and saves into.
    PresetList& getList() noexcept { return presets; }

    void refreshName();

    // The compact form of a solved layout: smaller name text, a centred group.
    void setCompact (bool shouldBeCompact);
    bool isCompact() const noexcept { return compact; }

    // The preset menu of this list, made from the list alone (its categories too), and what a
    // result of it does.
    juce::PopupMenu buildMenu (const std::vector<Entry>& list) const;
    void handleMenuResult (int result, const std::vector<Entry>& list);

    // The save step behind the dialog: the list's save. True when the file was written; a
    // blank name does nothing; any other failure is reported through `onSaveFailed`.
    bool savePreset (const juce::String& name, const juce::String& category);

    // Shows a failed save to the user; by default a message box in the editor's window that
    // closes with the bar. Tests replace it.
    std::function<void (const juce::String& message)> onSaveFailed;
    static const char* const saveFailedText;

    bool isMenuOpen() const noexcept { return menuOpen; }
    // The open save dialog, or null.
    juce::AlertWindow* getSaveDialog() const noexcept { return saveDialog.getComponent(); }
    // The open message of a failed save, or null.
    juce::AlertWindow* getFailureBox() const noexcept { return failureBox.getComponent(); }

    NameButton& getNameButton() noexcept { return nameButton; }
    cv::IconButton& getPrevButton() noexcept { return prevButton; }
    cv::IconButton& getNextButton() noexcept { return nextButton; }
    cv::IconButton& getSaveButton() noexcept { return saveButton; }

    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void showMenu();
    void showSaveDialog();

private:
    // A "Save preset" box in the editor's window (or of its own outside an editor).
    juce::AlertWindow* makeBox (const juce::String& message, juce::MessageBoxIconType icon);
    void showSaveFailure (const juce::String& message);

    BaseProcessor& processor;
    PresetList presets;
    bool compact = false;
    cv::IconButton prevButton, nextButton, saveButton;
    NameButton nameButton;
    bool menuOpen = false;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog, failureBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace vantor
