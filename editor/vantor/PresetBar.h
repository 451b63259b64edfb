#pragma once
#include "IconButton.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <optional>
#include <vector>

namespace vantor
{
class BaseProcessor;

// The header strip for browsing, stepping through and saving presets: a name button that
// opens the menu of factory programs and user presets, previous and next buttons that wrap
// around, and a save button with its name-and-category dialog. Keeps the shown name in step
// with the processor's change messages. Message thread only.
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

    // One selectable preset: a factory program (program >= 0) or a user preset file.
    struct Entry
    {
        juce::String name;
        int program = -1;
        juce::File file;
    };

    static constexpr int saveAsItemId = 10000;
    static constexpr int openFolderItemId = 10001;

    explicit PresetBar (BaseProcessor&);
    ~PresetBar() override;

    // The factory programs, then the user presets in the processor's listing order; built
    // afresh from the processor and the disk on every call.
    std::vector<Entry> entries() const;
    // Loads the entry; false when it did not load (a user preset that does not parse).
    bool selectEntry (const Entry&);
    // Steps with wrap-around from the entry this bar selected last while that entry's name is
    // still the current preset's, else from the first entry with that name (or entry 0). An
    // entry that does not load is stepped past, in the same direction, at most once round.
    void step (int delta);
    void refreshName();

    // The compact form of a solved layout: smaller name text, a centred group.
    void setCompact (bool shouldBeCompact);
    bool isCompact() const noexcept { return compact; }

    // The preset menu for this list and what a result of it does.
    juce::PopupMenu buildMenu (const std::vector<Entry>& list) const;
    void handleMenuResult (int result, const std::vector<Entry>& list);

    // The save step behind the dialog: writes the current settings as a user preset. True
    // when the file was written; then the preset name is set and a change message sent.
    // A blank name does nothing; any other failure is reported through `onSaveFailed`.
    bool savePreset (const juce::String& name, const juce::String& category);

    // Shows a failed save to the user; by default a message box. Tests replace it.
    std::function<void (const juce::String& message)> onSaveFailed;
    static const char* const saveFailedText;

    bool isMenuOpen() const noexcept { return menuOpen; }
    // The open save dialog, or null.
    juce::AlertWindow* getSaveDialog() const noexcept { return saveDialog.getComponent(); }

    NameButton& getNameButton() noexcept { return nameButton; }
    cv::IconButton& getPrevButton() noexcept { return prevButton; }
    cv::IconButton& getNextButton() noexcept { return nextButton; }
    cv::IconButton& getSaveButton() noexcept { return saveButton; }

    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void showMenu();
    void showSaveDialog();

private:
    int currentIndex (const std::vector<Entry>& list) const;

    BaseProcessor& processor;
    bool compact = false;
    cv::IconButton prevButton, nextButton, saveButton;
    NameButton nameButton;
    bool menuOpen = false;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog;
    // What this bar last loaded: a user preset may share its name with a factory program.
    std::optional<Entry> lastSelected;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace vantor
