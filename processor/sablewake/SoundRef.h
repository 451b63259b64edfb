#pragma once
#include <juce_core/juce_core.h>
#include <cstring>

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

// Reading a sound ID. Plain functions; any thread.
namespace soundids
{
inline constexpr const char* generatedPrefix = "gen:";

inline bool isGenerated (const juce::String& sound) { return sound.startsWith (generatedPrefix); }

// The generated-noise ID of a generated sound's ID.
inline juce::String generatedId (const juce::String& sound)
{
    return sound.substring ((int) std::strlen (generatedPrefix));
}

// The file name in a sound ID that names a file, taken from the text alone: a saved state
// may come from another machine, and its path need not be one this system could open.
inline juce::String fileNameOf (const juce::String& path)
{
    const int slash = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return path.substring (slash + 1);
}
} // namespace soundids
} // namespace sablewake
