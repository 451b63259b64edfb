// The folder opener: the seam tests use, and the desktop's opener: run against a fake
// xdg-open on PATH, or on Windows watched opening Explorer.
#include "TestSupport.h"
#include "vantor/FolderOpener.h"
#include <gtest/gtest.h>
#include <cstdlib>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <tlhelp32.h>
 #include <set>
#endif

using namespace drevane::test;

namespace
{
#if JUCE_WINDOWS
// Returns the IDs of every running process whose executable matches exe, ignoring case; the tests
// take one set before and one after a call and compare them.
std::set<DWORD> processesNamed (const wchar_t* exe)
{
    std::set<DWORD> found;
    const auto snapshot = CreateToolhelp32Snapshot (TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry {};
    // Process32FirstW requires dwSize to be set before it fills the entry.
    entry.dwSize = sizeof (entry);
    for (bool more = Process32FirstW (snapshot, &entry) != 0; more; more = Process32NextW (snapshot, &entry) != 0)
        if (_wcsicmp (entry.szExeFile, exe) == 0)
            found.insert (entry.th32ProcessID);
    CloseHandle (snapshot);
    return found;
}

// The titles of a process's visible top-level windows.
juce::StringArray windowTitlesOf (DWORD process)
{
    // Travels through EnumWindows' LPARAM, because the callback is a capture-free lambda and
    // cannot reach locals otherwise.
    struct Search
    {
        DWORD process;
        juce::StringArray titles;
    } search { process, {} };
    // Returning TRUE every time keeps the enumeration going over all top-level windows.
    EnumWindows ([] (HWND window, LPARAM data) -> BOOL
                 {
                     auto& s = *reinterpret_cast<Search*> (data);
                     DWORD owner = 0;
                     GetWindowThreadProcessId (window, &owner);
                     wchar_t title[512] {};
                     // Only visible windows owned by the process with a non-empty title count.
                     if (owner == s.process && IsWindowVisible (window) && GetWindowTextW (window, title, 511) > 0)
                         s.titles.add (juce::String (title));
                     return TRUE;
                 },
                 reinterpret_cast<LPARAM> (&search));
    return search.titles;
}

// Ends each listed process that can still be opened for termination; one that cannot be opened is
// skipped.
void endProcesses (const std::set<DWORD>& processes)
{
    for (auto id : processes)
        if (auto process = OpenProcess (PROCESS_TERMINATE, FALSE, id))
        {
            TerminateProcess (process, 0);
            CloseHandle (process);
        }
}

// Set difference: with before {4, 8} and now {4, 8, 12} the result is {12}, the processes started
// in between.
std::set<DWORD> without (const std::set<DWORD>& now, const std::set<DWORD>& before)
{
    std::set<DWORD> result;
    for (auto id : now)
        if (before.count (id) == 0)
            result.insert (id);
    return result;
}
#else
// A fake xdg-open first on PATH that writes its process ID and then its argument count and
// arguments to files; PATH and the working folder are restored afterwards.
struct FakeDesktop
{
    TempFolder root;
    juce::File bin = root.get().getChildFile ("bin");
    juce::File record = root.get().getChildFile ("record.txt");
    juce::File pid = root.get().getChildFile ("pid.txt");
    juce::File work = root.get().getChildFile ("work");
    // Member initialisers run before the constructor body changes PATH, so this holds the value
    // from before the fixture.
    juce::String previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    juce::File previousWork = juce::File::getCurrentWorkingDirectory();

    explicit FakeDesktop (bool withOpener = true)
    {
        bin.createDirectory();
        work.createDirectory();
        if (withOpener)
        {
            const auto script = bin.getChildFile ("xdg-open");
            // Writes the arguments to a .part file and renames it last, so a test polling for
            // record.txt never reads a half-written record.
            script.replaceWithText ("#!/bin/sh\necho $$ > '" + pid.getFullPathName() + "'\n"
                                    "printf '%s\\n' \"$#\" > '" + record.getFullPathName() + ".part'\n"
                                    "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + record.getFullPathName() + ".part'; done\n"
                                    "mv '" + record.getFullPathName() + ".part' '" + record.getFullPathName() + "'\n",
                                    false, false, "\n"); // a script's first line must not end in CR
            script.setExecutePermission (true);
        }
        // The fake bin comes first so it is found before any real xdg-open; /usr/bin and /bin stay
        // so the script's mv still resolves.
        setenv ("PATH", (bin.getFullPathName() + ":/usr/bin:/bin").toRawUTF8(), 1);
        // A shell would run a command in the folder's name here.
        work.setAsCurrentWorkingDirectory();
    }

    // The body runs before the members are destroyed, so the working folder is restored before the
    // temp folder holding work is removed.
    ~FakeDesktop()
    {
        setenv ("PATH", previousPath.toRawUTF8(), 1);
        previousWork.setAsCurrentWorkingDirectory();
    }

    // trimEnd drops the trailing newline, leaving the count line and one bracketed line per
    // argument.
    juce::StringArray recorded() { return juce::StringArray::fromLines (record.loadFileAsString().trimEnd()); }
};
#endif
} // namespace

// openFolder hands the installed opener only paths that are existing folders: a missing path, a
// plain file and a default File reach nothing.
TEST (FolderOpener, TheSeamReceivesExistingFoldersOnly)
{
    TempFolder temp;
    juce::Array<juce::File> opened;
    const auto previous = vantor::setFolderOpener ([&] (const juce::File& f) { opened.add (f); });

    vantor::openFolder (temp.get());
    vantor::openFolder (temp.get().getChildFile ("missing"));
    const auto file = temp.get().getChildFile ("file.txt");
    file.replaceWithText ("x");
    vantor::openFolder (file);
    vantor::openFolder (juce::File());

    ASSERT_EQ (opened.size(), 1);
    EXPECT_EQ (opened[0], temp.get());

    // Setting returns the previous opener.
    const auto ours = vantor::setFolderOpener (previous);
    EXPECT_TRUE ((bool) ours);
}

#if JUCE_WINDOWS
TEST (FolderOpener, TheDesktopOpenerShowsTheFolderInExplorerWithoutACommandLine)
{
    // A name a command line would take apart; the shell's open verb takes the path whole. (Wine's
    // shell expands a variable named in the path, which Windows' does not.)
    juce::StringArray names { "a & b; c ' d ^ (e)" };
    if (! runningUnderWine())
        names.add ("%PATH%");
    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        TempFolder root;
        const auto folder = root.get().getChildFile (name);
        ASSERT_TRUE (folder.createDirectory());
        // Snapshots taken before the call let the test count and end only the processes this call
        // started.
        const auto explorersBefore = processesNamed (L"explorer.exe");
        const auto shellsBefore = processesNamed (L"cmd.exe");

        EXPECT_TRUE (vantor::openFolderWithDesktop (folder));

        // A new Explorer shows a window named after the folder.
        std::set<DWORD> started;
        juce::StringArray titles;
        pumpUntil ([&]
                   {
                       // Recomputed on each poll, since a new Explorer process can appear before
                       // its window does.
                       started = without (processesNamed (L"explorer.exe"), explorersBefore);
                       titles.clear();
                       for (auto id : started)
                           titles.addArray (windowTitlesOf (id));
                       return titles.contains (folder.getFileName());
                   },
                   15000);
        EXPECT_TRUE (titles.contains (folder.getFileName())) << titles.joinIntoString (" | ");
        // The path must reach Explorer without any new cmd.exe starting.
        EXPECT_EQ (without (processesNamed (L"cmd.exe"), shellsBefore).size(), 0u) << "no command interpreter";
        // Ends the new Explorers so their windows do not pile up across names.
        endProcesses (started);
    }
}

TEST (FolderOpener, NothingRunsForAMissingFolderOrAFile)
{
    TempFolder root;
    const auto before = processesNamed (L"explorer.exe");
    EXPECT_FALSE (vantor::openFolderWithDesktop (root.get().getChildFile ("missing")));
    const auto file = root.get().getChildFile ("file");
    file.replaceWithText ("x");
    EXPECT_FALSE (vantor::openFolderWithDesktop (file));
    // Gives any process that was wrongly started time to appear before the check.
    pumpMessages (500);
    const auto started = without (processesNamed (L"explorer.exe"), before);
    EXPECT_TRUE (started.empty());
    endProcesses (started);
}
#else
TEST (FolderOpener, TheDesktopOpenerPassesThePathAsItsOneArgument)
{
    // Names holding shell substitution, separators, quotes and a leading dash; each must arrive as
    // one literal argument.
    const char* names[] = { "Plain", "with space", "$(touch x)", "`touch y`; touch z", "quote ' and \" marks", "-n" };
    for (const auto* name : names)
    {
        SCOPED_TRACE (name);
        FakeDesktop desktop;
        const auto folder = desktop.root.get().getChildFile (name);
        ASSERT_TRUE (folder.createDirectory());

        // Restored right after the call, so only this openFolder uses the desktop opener.
        const auto previous = vantor::setFolderOpener ({}); // the desktop's opener
        vantor::openFolder (folder);
        vantor::setFolderOpener (previous);

        ASSERT_TRUE (pumpUntil ([&] { return desktop.record.existsAsFile(); }, 5000));
        // Count "1" then the whole path in brackets: exactly one argument, with no spaces or
        // quotes lost.
        EXPECT_EQ (desktop.recorded(), juce::StringArray (juce::String ("1"), "[" + folder.getFullPathName() + "]"));
        // Nothing in the name was run.
        for (const auto* made : { "x", "y", "z" })
        {
            // Checked in both the working folder set by FakeDesktop and the temp root, where a
            // substituted command could create x, y or z.
            EXPECT_FALSE (desktop.work.getChildFile (made).exists());
            EXPECT_FALSE (desktop.root.get().getChildFile (made).exists());
        }
    }
}

TEST (FolderOpener, WhileAHoldLivesTheDesktopOpenerIsReapedOnceItExits)
{
    FakeDesktop desktop;
    // While this hold lives, the exited xdg-open child must be reaped; otherwise its /proc entry
    // would remain.
    const vantor::FolderOpenerHold hold;
    ASSERT_TRUE (vantor::openFolderWithDesktop (desktop.root.get()));
    ASSERT_TRUE (pumpUntil ([&] { return desktop.record.existsAsFile(); }, 5000));

    // Until it is reaped an exited child stays in the process table as a zombie.
    const auto pid = desktop.pid.loadFileAsString().trim();
    // The fake writes $$, so the file must hold only digits before it is turned into a /proc path.
    ASSERT_TRUE (pid.isNotEmpty() && pid.containsOnly ("0123456789"));
    const juce::File child ("/proc/" + pid);
    EXPECT_TRUE (pumpUntil ([&] { return ! child.exists(); }, 5000));
}

TEST (FolderOpener, NothingRunsForAMissingFolderOrAMissingOpener)
{
    {
        FakeDesktop desktop;
        EXPECT_FALSE (vantor::openFolderWithDesktop (desktop.root.get().getChildFile ("missing")));
        const auto file = desktop.root.get().getChildFile ("file");
        file.replaceWithText ("x");
        EXPECT_FALSE (vantor::openFolderWithDesktop (file));
        pumpMessages (200);
        EXPECT_FALSE (desktop.record.exists());
    }
    {
        FakeDesktop desktop (false);
        // Overrides the PATH set by the constructor; the destructor still restores the value from
        // before the fixture.
        setenv ("PATH", desktop.bin.getFullPathName().toRawUTF8(), 1); // no xdg-open anywhere on it
        EXPECT_FALSE (vantor::openFolderWithDesktop (desktop.root.get()));
        const auto previous = vantor::setFolderOpener ({});
        vantor::openFolder (desktop.root.get()); // and no crash through the public function
        vantor::setFolderOpener (previous);
    }
    {
        // A file named xdg-open that is not executable is no opener.
        FakeDesktop desktop (false);
        // Written without setting the execute permission, so PATH lookup must pass it over and
        // record.txt must never appear.
        desktop.bin.getChildFile ("xdg-open").replaceWithText ("#!/bin/sh\ntouch '" + desktop.record.getFullPathName() + "'\n", false, false, "\n");
        setenv ("PATH", desktop.bin.getFullPathName().toRawUTF8(), 1);
        EXPECT_FALSE (vantor::openFolderWithDesktop (desktop.root.get()));
        pumpMessages (100);
        EXPECT_FALSE (desktop.record.exists());
    }
}
#endif
