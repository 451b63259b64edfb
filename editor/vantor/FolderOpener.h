#pragma once
#include <juce_core/juce_core.h>
#include <functional>

namespace vantor
{
// Opens a folder in the desktop's file browser: the preset bar's "Open preset folder" and the
// source strip's "Folder" button both come here. On Linux the desktop's opener is run as a
// child process with the folder's absolute path as its only argument (no shell ever sees the
// path), and the finished child is reaped later on the message thread without waiting for
// it; on Windows the shell opens the folder in Explorer. Tests replace the opener. Message
// thread only.
using FolderOpener = std::function<void (const juce::File& folder)>;

// Opens the folder through the current opener; nothing when it is not an existing folder.
void openFolder (const juce::File& folder);

// Replaces the opener (an empty function restores the desktop's); returns the previous one.
FolderOpener setFolderOpener (FolderOpener opener);

// The desktop's opener: runs `xdg-open FOLDER` found on PATH (nothing when it is missing),
// or on Windows asks the shell to open the folder. Returns true when that was started.
bool openFolderWithDesktop (const juce::File& folder);
} // namespace vantor
