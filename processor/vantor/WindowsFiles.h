#pragma once
#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #include <cstdint>
 #include <optional>
 #include <utility>

namespace vantor
{
// What the Windows file system says about a path, for the sound-file and folder checks that
// use stat() elsewhere. Paths go to the wide-character API, so any name works. Any thread.
namespace windowsfiles
{
// A file on a disk, after following links: not a folder, not a device (NUL, COM1, CON.wav
// and the like name devices in every folder) and not a pipe. Nothing is read: the file is
// opened without access rights, only to ask what it is.
bool isRegularDiskFile (const juce::String& path);

// The volume and file index of a folder, after following links, which tell a folder apart
// however it is reached; nothing when the path is no folder.
std::optional<std::pair<std::uint32_t, std::uint64_t>> folderIdentity (const juce::String& path);
} // namespace windowsfiles
} // namespace vantor
#endif
