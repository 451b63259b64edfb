/*
 * Windows only. Answers two questions about a path by opening it with no access rights and reading
 * its handle information. One is whether it is a regular file on disk. The other, for a folder, is
 * an identity made of the volume serial number and the file index; because the open follows links,
 * that identity is the same by whichever path the folder is reached.
 */
#include "vantor/WindowsFiles.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #include <windows.h>

namespace vantor::windowsfiles
{
namespace
{
// Opens the path (following links) with no access rights; folders need backup semantics.
HANDLE openForQuery (const juce::String& path)
{
    // Access 0 together with every share mode asks only for metadata, so the open does not
    // conflict with other handles on the same file.
    return CreateFileW (path.toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Query
{
    bool disk = false;
    BY_HANDLE_FILE_INFORMATION info {};
    bool known = false;
};

Query query (const juce::String& path)
{
    // Both flags start false, so a refused path, a failed open or a failed information call gives
    // a Query that both public functions reject.
    Query q;
    // Folders and devices are told apart before anything is opened.
    const auto attributes = GetFileAttributesW (path.toWideCharPointer());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return q;

    const auto handle = openForQuery (path);
    if (handle == INVALID_HANDLE_VALUE)
        return q;
    q.disk = GetFileType (handle) == FILE_TYPE_DISK;
    q.known = GetFileInformationByHandle (handle, &q.info) != 0;
    CloseHandle (handle);
    return q;
}
} // namespace

bool isRegularDiskFile (const juce::String& path)
{
    const auto q = query (path);
    return q.disk && q.known && (q.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::pair<std::uint32_t, std::uint64_t>> folderIdentity (const juce::String& path)
{
    const auto q = query (path);
    // A file, or anything that is not a disk object with known information, has no folder
    // identity.
    if (! q.disk || ! q.known || (q.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::nullopt;
    return std::make_pair ((std::uint32_t) q.info.dwVolumeSerialNumber,
                           ((std::uint64_t) q.info.nFileIndexHigh << 32) | q.info.nFileIndexLow);
}
} // namespace vantor::windowsfiles
#endif
