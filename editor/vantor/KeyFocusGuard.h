#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace vantor
{
// Keeps the keys with the part of an editor that is modal while the user types: the random
// amount's label while it is edited, the save dialog. Under a window manager that focuses the
// window clicked, every click sends the focus to the host's window, which hands it back to
// the editor's window; when the click has given a text field the focus before the window has
// heard that it is back, JUCE then returns the focus to the component that had it before the
// click, and the typing goes nowhere (or Return reaches the dialog's Save button alone).
// While a modal part of the editor is up, a focus that lands on a component it blocks, or on
// the edited label itself, goes back into it. Message thread only.
class KeyFocusGuard : private juce::FocusChangeListener
{
public:
    explicit KeyFocusGuard (juce::Component& editor);
    ~KeyFocusGuard() override;

    // Puts the focus back where the keys belong, when it lies wrong now.
    void check();

private:
    void globalFocusChanged (juce::Component*) override { check(); }

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (KeyFocusGuard)
};
} // namespace vantor
