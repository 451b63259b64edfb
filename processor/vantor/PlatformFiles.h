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
// stat().
using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>;

// One entry of a folder as the folder's listing describes it, before anything is opened.
struct FolderEntry
{
    enum class Kind
    {
        folder,      // a folder itself, not a link to one
        regularFile, // a regular file itself, not a link to one
        file,        // no folder; whether it is a regular file only a look at it tells (Windows)
        link,        // a link, or an entry the file system does not describe: following it tells
        other        // a FIFO, a device or a socket
    };

    juce::String name;
    Kind kind = Kind::other;
};

// A folder's entries, read one at a time in the order the file system lists them, without "."
// and "..", so that a walk can stop anywhere. Here the folder is opened as a folder (never a
// FIFO's blocking open) and its identity read from what was opened; the kinds come from the
// listing itself, so a plain file costs no look of its own. On Windows JUCE's directory
// iterator lists it, and every entry that is no folder is a `file`. Any thread; one listing
// belongs to one thread.
class FolderListing
{
public:
    explicit FolderListing (const juce::File& folder);
    ~FolderListing();

    // The folder's identity; nothing when it could not be opened or is no folder, and then
    // there are no entries.
    const std::optional<FolderIdentity>& identity() const noexcept { return id; }

    // The next entry; false at the end of the listing.
    bool next (FolderEntry& entry);

    // What the entry `next` gave last is after following links: a folder, a regular file or
    // other (a dangling link too). Here one look at the name inside the folder opened, where
    // a look at the whole path would walk it again from the root; on Windows a look at the
    // file (isRegularFileFollowingLinks), which never makes a `file` a folder.
    FolderEntry::Kind kindFollowingLinks (const FolderEntry& entry) const;

private:
    struct Native;
    std::unique_ptr<Native> native;
    std::optional<FolderIdentity> id;

    JUCE_DECLARE_NON_COPYABLE (FolderListing)
};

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
