#include "TestSupport.h"
#include "MessageDispatch.h"
#include <cstdlib>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace drevane::test
{
void pumpMessages (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;
    for (;;)
    {
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
}

bool runningUnderWine()
{
#if JUCE_WINDOWS
    const auto ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

TempFolder::TempFolder()
{
    folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                 .getNonexistentChildFile ("drevane-test-" + juce::String (juce::Random::getSystemRandom().nextInt64()), {}, false);
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}

#if JUCE_WINDOWS
namespace
{
// Where the shell finds the user's folders. It reads them on every request, so a change here
// moves the Documents and Music folders at once. The previous values are kept to put back.
const wchar_t* const shellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t* const folderValues[] = { L"Personal", L"My Music" };

juce::String readFolderValue (HKEY key, const wchar_t* name)
{
    wchar_t value[4096] {};
    DWORD size = sizeof (value) - sizeof (wchar_t), type = 0;
    if (RegQueryValueExW (key, name, nullptr, &type, reinterpret_cast<BYTE*> (value), &size) != ERROR_SUCCESS)
        return {};
    return "=" + juce::String (value); // "=" marks a value that was there, even an empty one
}

void writeFolderValue (HKEY key, const wchar_t* name, const juce::String& marked)
{
    if (marked.isEmpty())
    {
        RegDeleteValueW (key, name);
        return;
    }
    const auto text = marked.substring (1);
    RegSetValueExW (key, name, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*> (text.toWideCharPointer()),
                    (DWORD) ((size_t) (text.length() + 1) * sizeof (wchar_t)));
}
} // namespace

ScopedHome::ScopedHome (const juce::File& home)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW (HKEY_CURRENT_USER, shellFolders, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    // The shell gives no Documents folder that does not exist (on Linux JUCE names
    // ~/Documents regardless), so a home with a path gets one. An empty home has none.
    const bool named = home.getFullPathName().isNotEmpty();
    if (named)
        home.getChildFile ("Documents").createDirectory();
    for (auto* name : folderValues)
    {
        previousFolders.add (readFolderValue (key, name));
        const auto folder = juce::String (name) == "Personal" ? "Documents" : "Music";
        writeFolderValue (key, name, "=" + (named ? home.getChildFile (folder).getFullPathName() : juce::String()));
    }
    RegCloseKey (key);
}

ScopedHome::~ScopedHome()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW (HKEY_CURRENT_USER, shellFolders, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    for (int i = 0; i < previousFolders.size(); ++i)
        writeFolderValue (key, folderValues[i], previousFolders[i]);
    RegCloseKey (key);
}
#else
ScopedHome::ScopedHome (const juce::File& home)
{
    if (const char* h = std::getenv ("HOME"))
        previousHome = h;
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_DOCUMENTS_DIR");
    unsetenv ("XDG_MUSIC_DIR");
    unsetenv ("XDG_CONFIG_HOME");
}

ScopedHome::~ScopedHome()
{
    if (previousHome.isNotEmpty())
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");
}
#endif
} // namespace drevane::test
