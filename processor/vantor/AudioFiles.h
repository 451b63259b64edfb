#pragma once
#include "vantor/PlatformFiles.h"

namespace vantor
{
// Which paths count as texture sound files, in one place for the loader, the library scan
// and the editor's drops and import; whether a path is a regular file and whether it is
// absolute are the platform's (PlatformFiles.h). Any thread.

// The extensions a sound file may have (letter case ignored, as File::hasFileExtension does).
inline constexpr const char* audioFileExtensions = "wav;aif;aiff;flac;ogg;mp3";

// The same extensions as a file chooser's pattern: "*.wav;*.aif;...".
juce::String audioFilePattern();

// A regular file (after following links) with one of the sound file extensions.
bool isSupportedAudioFile (const juce::File& file);

// The file that a dropped or chosen path names when it is a supported audio file, else an
// empty File. Drops and the chooser give absolute paths; anything else names no file here
// (juce::File asserts on a relative path, and a leading '~' would expand to the home folder).
juce::File supportedAudioFileAt (const juce::String& path);
} // namespace vantor
