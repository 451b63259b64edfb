// The folder opener: the seam tests use, and the desktop's opener run against a fake
// xdg-open on PATH.
#include "TestSupport.h"
#include "vantor/FolderOpener.h"
#include <gtest/gtest.h>
#include <cstdlib>

using namespace drevane::test;

namespace
{
// A fake xdg-open first on PATH that writes its argument count and arguments to a file; PATH
// and the working folder are restored afterwards.
struct FakeDesktop
{
    TempFolder root;
    juce::File bin = root.get().getChildFile ("bin");
    juce::File record = root.get().getChildFile ("record.txt");
    juce::File work = root.get().getChildFile ("work");
    juce::String previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    juce::File previousWork = juce::File::getCurrentWorkingDirectory();

    explicit FakeDesktop (bool withOpener = true)
    {
        bin.createDirectory();
        work.createDirectory();
        if (withOpener)
        {
            const auto script = bin.getChildFile ("xdg-open");
            script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + record.getFullPathName() + ".part'\n"
                                    "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + record.getFullPathName() + ".part'; done\n"
                                    "mv '" + record.getFullPathName() + ".part' '" + record.getFullPathName() + "'\n",
                                    false, false, "\n"); // a script's first line must not end in CR
            script.setExecutePermission (true);
        }
        setenv ("PATH", (bin.getFullPathName() + ":/usr/bin:/bin").toRawUTF8(), 1);
        // A shell would run a command in the folder's name here.
        work.setAsCurrentWorkingDirectory();
    }

    ~FakeDesktop()
    {
        setenv ("PATH", previousPath.toRawUTF8(), 1);
        previousWork.setAsCurrentWorkingDirectory();
    }

    juce::StringArray recorded() { return juce::StringArray::fromLines (record.loadFileAsString().trimEnd()); }
};
} // namespace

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

TEST (FolderOpener, TheDesktopOpenerPassesThePathAsItsOneArgument)
{
    const char* names[] = { "Plain", "with space", "$(touch x)", "`touch y`; touch z", "quote ' and \" marks", "-n" };
    for (const auto* name : names)
    {
        SCOPED_TRACE (name);
        FakeDesktop desktop;
        const auto folder = desktop.root.get().getChildFile (name);
        ASSERT_TRUE (folder.createDirectory());

        const auto previous = vantor::setFolderOpener ({}); // the desktop's opener
        vantor::openFolder (folder);
        vantor::setFolderOpener (previous);

        ASSERT_TRUE (pumpUntil ([&] { return desktop.record.existsAsFile(); }, 5000));
        EXPECT_EQ (desktop.recorded(), juce::StringArray (juce::String ("1"), "[" + folder.getFullPathName() + "]"));
        // Nothing in the name was run.
        for (const auto* made : { "x", "y", "z" })
        {
            EXPECT_FALSE (desktop.work.getChildFile (made).exists());
            EXPECT_FALSE (desktop.root.get().getChildFile (made).exists());
        }
    }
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
        setenv ("PATH", desktop.bin.getFullPathName().toRawUTF8(), 1); // no xdg-open anywhere on it
        EXPECT_FALSE (vantor::openFolderWithDesktop (desktop.root.get()));
        const auto previous = vantor::setFolderOpener ({});
        vantor::openFolder (desktop.root.get()); // and no crash through the public function
        vantor::setFolderOpener (previous);
    }
    {
        // A file named xdg-open that is not executable is no opener.
        FakeDesktop desktop (false);
        desktop.bin.getChildFile ("xdg-open").replaceWithText ("#!/bin/sh\ntouch '" + desktop.record.getFullPathName() + "'\n", false, false, "\n");
        setenv ("PATH", desktop.bin.getFullPathName().toRawUTF8(), 1);
        EXPECT_FALSE (vantor::openFolderWithDesktop (desktop.root.get()));
        pumpMessages (100);
        EXPECT_FALSE (desktop.record.exists());
    }
}
