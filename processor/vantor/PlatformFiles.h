#pragma once
// What the platform says of files, folders and paths, for the sound and preset checks, the folder
// walk, the user's folders and the editors' "open a folder": one declaration here, one definition
// in native/PlatformFiles_posix.cpp and one in native/PlatformFiles_windows.cpp, of which the
// build compiles the one for its platform. Any thread, but for showFolderInFileBrowser.
#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace vantor
{
// True for a regular file, or a link that ends at one. File::existsAsFile is also true for
// FIFOs and device nodes, and opening or copying one of those blocks or goes nowhere. On
// Windows a device is what the file system reports as one (NUL, COM1, CON.wav and the like in
// every folder: see namesADevice) or a pipe; the file is opened without access rights, only to
// ask what it is. False for an empty path.
bool isRegularFileFollowingLinks (const juce::File& file);

// Whether a path names the same file whatever folder the process runs in: "/..." here, a drive
// ("C:\...") or a network share ("\\server\share\...") on Windows, where a path that starts with
// a single separator is relative to whichever drive is current. A saved state may hold a path
// from another system.
bool isAbsoluteFilePath (const juce::String& path);

// What tells a folder apart however it is reached (through links, or a loop of them): its
// device and inode here, its volume and file index on Windows, which has no inode numbers in
// stat(). Nothing when the path, after following links, is no folder.
using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>;
std::optional<FolderIdentity> folderIdentity (const juce::File& folder);

// Whether a file or folder name, as the user gave it, names a device instead: never here; on
// Windows CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 do in every folder, whatever
// extension follows, so a file saved under such a name would go to the device and be lost.
bool namesADevice (const juce::String& name);

// The user's Documents folder as the platform gives it, or an invalid File. Here JUCE's
// ~/Documents (or the XDG folder), but only under a home that is an absolute path: without one
// "~/Documents" would become "/Documents", which is nobody's. On Windows the shell's own
// (CSIDL_PERSONAL, wherever the user moved it), an empty path when it has none.
juce::File documentsFolder();

// Shows an existing folder in the desktop's file browser, with no shell and no command line
// that could read anything into the folder's name. Here `xdg-open FOLDER`, found on PATH (and
// executable), runs as a child process with the path as its one argument; the child is handed
// back in childToReap for the caller to reap once it exits. On Windows the shell's default verb
// opens the folder in Explorer, with no child. False when nothing was started. Message thread.
bool showFolderInFileBrowser (const juce::File& folder, std::unique_ptr<juce::ChildProcess>& childToReap);
} // namespace vantor
