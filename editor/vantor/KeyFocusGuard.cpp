/*
 * Listens to every desktop focus change and, while a modal component inside the editor is up,
 * moves the keyboard focus back into it, or into its open text editor when it is a label.
 */
#include "vantor/KeyFocusGuard.h"

namespace vantor
{
KeyFocusGuard::KeyFocusGuard (juce::Component& e) : editor (e)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

KeyFocusGuard::~KeyFocusGuard()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void KeyFocusGuard::check()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* modal = juce::Component::getCurrentlyModalComponent();
    // Acts only when both the focused and the modal component lie inside the editor.
    if (focused == nullptr || modal == nullptr || ! editor.isParentOf (focused) || ! editor.isParentOf (modal))
        return;

    auto* label = dynamic_cast<juce::Label*> (modal);
    auto* labelEditor = label != nullptr ? label->getCurrentTextEditor() : nullptr;
    const bool blocked = focused != modal && ! modal->isParentOf (focused);
    // Nothing to do unless the focus sits outside the modal component, or on the modal label
    // itself while its text editor is open.
    if (! blocked && ! (focused == label && labelEditor != nullptr))
        return;

    if (labelEditor != nullptr)
        labelEditor->grabKeyboardFocus();
    else
        modal->grabKeyboardFocus();
}
} // namespace vantor
