#pragma once
// Synthetic mouse events for driving a component's mouse handlers directly, no window needed.
#include <juce_gui_basics/juce_gui_basics.h>

namespace drevane::test
{
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys altLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier };
inline const juce::ModifierKeys altShiftLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier
                                               | juce::ModifierKeys::shiftModifier };

// An event at `position` in the component, for a press that began at `downPosition`.
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                                    juce::Point<float> downPosition, int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, downPosition, now, clicks, dragged);
}

// Press at `from`, drag to `to` (when different), release there.
inline void pressDragRelease (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
{
    c.mouseDown (mouseEvent (c, from, mods, from));
    if (to != from)
        c.mouseDrag (mouseEvent (c, to, mods, from, 1, true));
    c.mouseUp (mouseEvent (c, to, mods.withoutMouseButtons(), from, 1, to != from));
}
} // namespace drevane::test
