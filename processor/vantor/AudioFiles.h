#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
// Which paths count as texture sound files, in one place for the loader, the library scan
// and the editor's drops and import. Any thread.

// The extensions a sound file may have (letter case ignored, as File::hasFileExtension does).
inline constexpr const char* audioFileExtensions = "wav;aif;aiff;flac;ogg;mp3";

// The same extensions as a file chooser's pattern: "*.wav;*.aif;...".
juce::String audioFilePattern();

// True for a regular file, or a link that ends at one. File::existsAsFile is also true for
// FIFOs and device nodes (on Windows, device names such as NUL or COM1), and opening or
// copying one of those blocks or goes nowhere.
bool isRegularFileFollowingLinks (const juce::File& file);

// A regular file (after following links) with one of the sound file extensions.
bool isSupportedAudioFile (const juce::File& file);

// Whether a path names the same file whatever folder the process runs in: "/..." here, a
// drive or network path on Windows. A saved state may hold a path from another system.
bool isAbsoluteFilePath (const juce::String& path);

// The file that a dropped or chosen path names when it is a supported audio file, else an
// empty File. Drops and the chooser give absolute paths; anything else names no file here
// (juce::File asserts on a relative path, and a leading '~' would expand to the home folder).
juce::File supportedAudioFileAt (const juce::String& path);
} // namespace vantor
