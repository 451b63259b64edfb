#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
// Which paths count as texture sound files, in one place for the loader, the library scan
// and the editor's drops and import. Any thread.

// The extensions a sound file may have (letter case ignored, as File::hasFileExtension does).
inline constexpr const char* audioFileExtensions = "wav;aif;aiff;flac;ogg;mp3";

// True for a regular file, or a link that ends at one. File::existsAsFile is also true for
// FIFOs and device nodes, and opening or copying one of those blocks.
bool isRegularFileFollowingLinks (const juce::File& file);

// A regular file (after following links) with one of the sound file extensions.
bool isSupportedAudioFile (const juce::File& file);
} // namespace vantor
