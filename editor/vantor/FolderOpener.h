#pragma once
#include <juce_core/juce_core.h>
#include <functional>

namespace vantor
{
// Opens a folder in the desktop's file browser: the preset bar's "Open preset folder" and the
// source strip's "Folder" button both come here. The platform shows it (PlatformFiles.h): on
// Linux the desktop's opener runs as a child process with the folder's absolute path as its only
// argument (no shell ever sees the path), and while a FolderOpenerHold lives the finished child
// is reaped later on the message thread without waiting for it; on Windows the shell opens the
// folder in Explorer. Tests replace the opener. Message thread only.
using FolderOpener = std::function<void (const juce::File& folder)>;

// Opens the folder through the current opener; nothing when it is not an existing folder.
void openFolder (const juce::File& folder);

// Replaces the opener (an empty function restores the desktop's); returns the previous one.
FolderOpener setFolderOpener (FolderOpener opener);

// The desktop's opener: runs `xdg-open FOLDER` found on PATH (nothing when it is missing),
// or on Windows asks the shell to open the folder. Returns true when that was started.
bool openFolderWithDesktop (const juce::File& folder);

class ChildReaper;

// A hold on the desktop opener's module-wide object, the children it started that have not
// exited yet: made with the first hold and freed with the last (juce::SharedResourcePointer),
// so that the last editor to close frees it, long before JUCE's own shutdown and its leak
// checks. Every editor frame holds one; a child still running when the last hold goes is let
// go unreaped. Made and released on the message thread.
class FolderOpenerHold
{
public:
    FolderOpenerHold();
    ~FolderOpenerHold();

private:
    juce::SharedResourcePointer<ChildReaper> reaper;

    JUCE_DECLARE_NON_COPYABLE (FolderOpenerHold)
};
} // namespace vantor
