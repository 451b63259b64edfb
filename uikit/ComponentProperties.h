#pragma once
// Names of the component properties through which widgets that do not know one another share
// settings (dark surfaces, help texts, layout tags, knob roles), and the helpers that set and
// read the common ones. Message thread.
#include <juce_gui_basics/juce_gui_basics.h>

namespace cv
{
namespace property
{
inline const juce::Identifier onDark { "cvOnDark" };
inline const juce::Identifier darkTop { "cvDarkTop" };
inline const juce::Identifier helpName { "cvHelpName" };
inline const juce::Identifier helpText { "cvHelpText" };
inline const juce::Identifier knobRole { "cvKnobRole" };
inline const juce::Identifier varyRange { "cvVaryRange" };
inline const juce::Identifier varyLive { "cvVaryLive" };
inline const juce::Identifier arcColour { "arcColour" };
inline const juce::Identifier compactChoice { "cvCompactChoice" };
inline const juce::Identifier parameterID { "cvParameterID" };
inline const juce::Identifier parameterIDs { "cvParameterIDs" };
inline const juce::Identifier layoutCell { "cvLayoutCell" };
inline const juce::Identifier iconPill { "cvIconPill" };
inline const juce::Identifier lit { "lit" };
inline const juce::Identifier knobPreviewState { "cvKnobPreviewState" };
inline const juce::Identifier bipolar { "bipolar" };
inline const juce::Identifier modDepth { "modDepth" };
inline const juce::Identifier modValue { "modValue" };
inline const juce::Identifier modColour { "modColour" };
inline const juce::Identifier readableModulation { "cvReadableModulation" };
inline const juce::Identifier bypassed { "cvBypassed" };
} // namespace property

// Sets the help name and text the help bar shows for this component; no repaint.
void setHelp (juce::Component& component, const juce::String& name, const juce::String& text);

// Marks a component (and so everything inside it) as sitting on a dark surface.
void markOnDark (juce::Component& component);

// Whether a widget sits on a dark surface and draws its light variant: the nearest component,
// from this one up, that says so (a "cvOnDark" flag, or an ancestor's dark top band) decides.
bool isOnDark (const juce::Component* component);
} // namespace cv
