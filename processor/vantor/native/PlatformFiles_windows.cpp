// The Windows half of PlatformFiles.h; the build compiles it on Windows only. Paths go to the
// wide-character API, so any name works.
#include "vantor/PlatformFiles.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace vantor
{
namespace
{
// Opens the path (following links) with no access rights; folders need backup semantics.
HANDLE openForQuery (const juce::String& path)
{
    return CreateFileW (path.toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Query
{
    bool disk = false;
    BY_HANDLE_FILE_INFORMATION info {};
    bool known = false;
};

// What the file system says of a path, after following links. The device names are the file
// system's to report: it knows them in every folder and under every extension (see namesADevice
// for the same rule applied to a name before anything exists), and nothing is opened for one.
Query query (const juce::String& path)
{
    Query q;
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

bool isFolder (const Query& q)
{
    return (q.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Nothing when the path, after following links, is no folder.
std::optional<FolderIdentity> folderIdentity (const juce::File& folder)
{
    const auto q = query (folder.getFullPathName());
    if (! q.disk || ! q.known || ! isFolder (q))
        return std::nullopt;
    return FolderIdentity { (std::uint64_t) q.info.dwVolumeSerialNumber,
                            ((std::uint64_t) q.info.nFileIndexHigh << 32) | q.info.nFileIndexLow };
}
} // namespace

bool isRegularFileFollowingLinks (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;
    const auto q = query (path);
    return q.disk && q.known && ! isFolder (q);
}

bool isAbsoluteFilePath (const juce::String& path)
{
    const bool drive = juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool share = (path.startsWith ("\\\\") || path.startsWith ("//")) && path.length() > 2;
    return drive || share;
}

// JUCE's iterator reads each entry's attributes from the listing itself, so nothing is opened
// for an entry here either.
struct FolderListing::Native
{
    juce::File folder;
    juce::RangedDirectoryIterator entries;
};

FolderListing::FolderListing (const juce::File& folder) : id (folderIdentity (folder))
{
    if (id)
        native = std::make_unique<Native> (Native { folder, juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories,
                                                                                           juce::File::FollowSymlinks::no) });
}

FolderListing::~FolderListing() = default;

bool FolderListing::next (FolderEntry& entry)
{
    if (native == nullptr || native->entries == juce::RangedDirectoryIterator())
        return false;

    entry.name = native->entries->getFile().getFileName();
    entry.kind = native->entries->isDirectory() ? FolderEntry::Kind::folder : FolderEntry::Kind::file;
    ++native->entries;
    return true;
}

FolderEntry::Kind FolderListing::kindFollowingLinks (const FolderEntry& entry) const
{
    if (native == nullptr)
        return FolderEntry::Kind::other;
    if (entry.kind == FolderEntry::Kind::folder)
        return entry.kind;
    return isRegularFileFollowingLinks (native->folder.getChildFile (entry.name)) ? FolderEntry::Kind::regularFile
                                                                                 : FolderEntry::Kind::other;
}

bool namesADevice (const juce::String& name)
{
    const auto base = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT"))
           && juce::CharacterFunctions::isDigit (base[3]);
}

juce::File documentsFolder()
{
    // JUCE asks the shell (CSIDL_PERSONAL) and gives an empty path when it has none.
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

bool showFolderInFileBrowser (const juce::File& folder, std::unique_ptr<juce::ChildProcess>&)
{
    if (! folder.isDirectory())
        return false;
    // The shell's default verb on a folder opens it in Explorer; no command line is built, so
    // nothing in the folder's name is interpreted.
    return folder.startAsProcess();
}
} // namespace vantor
