#pragma once
#include <juce_core/juce_core.h>

namespace sablewake
{
// A texture sound by name: where the user found it and its sound ID ("gen:" plus a
// generated-noise ID, a file path, or empty for no sound). Plain value type.
struct SoundRef
{
    juce::String category;
    juce::String sound;

    bool operator== (const SoundRef& other) const { return category == other.category && sound == other.sound; }
    bool operator!= (const SoundRef& other) const { return ! operator== (other); }
};
} // namespace sablewake
