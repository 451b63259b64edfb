// Which paths count as sound files: regular files after links, with a sound extension.
#include "vantor/AudioFiles.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
using drevane::test::TempFolder;

// Each case gives a path and two expected answers: whether it is a regular file once links are
// followed, and whether it is also a supported sound file. A case is supported only when it is
// regular, never the other way round.
TEST (AudioFiles, OnlyRegularFilesWithSoundExtensions)
{
    TempFolder temp;
    const auto dir = temp.get();
    // The file holds only the text "x", which is no audio, so the supported answers below show
    // that the check goes by file type and extension and does not decode anything.
    auto regular = [&] (const juce::String& name)
    {
        const auto f = dir.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText ("x"));
        return f;
    };

    const auto wav = regular ("rain.wav");
    // A directory with a sound extension shows that the name alone does not make a path supported.
    const auto folder = dir.getChildFile ("folder.wav");
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::File file;
        bool regular, supported;
    };
    // Extensions match in any letter case (AIFF, Flac, MP3), and a non-ASCII name is accepted.
    // "wav" has no dot, and "rain.wav.bak" ends in another extension, so only the final extension
    // counts. "opus" is not among the sound extensions.
    std::vector<Case> cases {
        { wav, true, true },
        { regular ("a.aif"), true, true },
        { regular ("b.AIFF"), true, true },
        { regular ("c.Flac"), true, true },
        { regular ("d.ogg"), true, true },
        { regular ("e.MP3"), true, true },
        { regular (juce::CharPointer_UTF8 ("pluie d\xc3\xa9j\xc3\xa0.flac")), true, true },
        { regular ("notes.txt"), true, false },
        { regular ("opus.opus"), true, false },
        { regular ("wav"), true, false },
        { regular ("rain.wav.bak"), true, false },
        { folder, false, false },
        { dir.getChildFile ("missing.wav"), false, false },
        { juce::File(), false, false },
    };

#if JUCE_WINDOWS
    // Windows has no FIFOs, and JUCE 7.0.5 makes symbolic links there only when built with
    // MSVC. Its paths that are no regular file are device names: NUL, CON or COM1 name a
    // device in every folder, with any extension too.
    const auto special = dir.getChildFile ("nul.wav");
    // These paths name devices, so each is expected to be neither regular nor supported.
    for (const char* device : { "NUL", "nul.wav", "CON.mp3", "COM1.ogg" })
        cases.push_back ({ dir.getChildFile (device), false, false });
#else
    // Makes a symbolic link called name that points at target, and expects symlink() to return 0.
    auto link = [&] (const char* name, const juce::File& target)
    {
        const auto f = dir.getChildFile (name);
        EXPECT_EQ (::symlink (target.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()), 0);
        return f;
    };
    const auto special = dir.getChildFile ("pipe.wav");
    // A named pipe at pipe.wav is a path that exists and has a sound extension but is no regular
    // file.
    ASSERT_EQ (::mkfifo (special.getFullPathName().toRawUTF8(), 0600), 0);
    // A chain of two links that ends at a regular file still counts. A dangling link, or a link
    // that ends at the pipe or at the folder, does not.
    cases.insert (cases.end(), {
        { link ("link.wav", wav), true, true },
        { link ("link-to-link.flac", dir.getChildFile ("link.wav")), true, true },
        { link ("dangling.wav", dir.getChildFile ("gone.wav")), false, false },
        { link ("link-to-pipe.wav", special), false, false },
        { link ("link-to-folder.wav", folder), false, false },
        { special, false, false },
        { juce::File ("/dev/null"), false, false },
    });
#endif

    for (const auto& c : cases)
    {
        EXPECT_EQ (vantor::isRegularFileFollowingLinks (c.file), c.regular) << c.file.getFullPathName();
        EXPECT_EQ (vantor::isSupportedAudioFile (c.file), c.supported) << c.file.getFullPathName();
    }

    // JUCE's own test says yes to the pipe or the device: that is why the helper exists.
    EXPECT_TRUE (special.existsAsFile());
}

// On POSIX, only a leading slash makes a path absolute: "~" is not expanded and a drive path is
// not recognised. On Windows, a drive letter followed by a separator or a UNC prefix makes a path
// absolute. "C:rain.wav" is relative to a drive, "\Sounds" has a root but no drive, and the empty
// path is never absolute.
TEST (AudioFiles, AbsolutePathsOfThisSystem)
{
    struct Case
    {
        const char* path;
        bool absolute;
    };
#if JUCE_WINDOWS
    const Case cases[] = { { "C:\\Sounds\\rain.wav", true }, { "c:/Sounds/rain.wav", true },
                           { "\\\\server\\share\\rain.wav", true }, { "/home/me/rain.wav", false },
                           { "\\Sounds\\rain.wav", false }, { "C:rain.wav", false }, { "rain.wav", false },
                           { "~/rain.wav", false }, { "", false } };
#else
    const Case cases[] = { { "/home/me/rain.wav", true }, { "C:\\Sounds\\rain.wav", false },
                           { "rain.wav", false }, { "~/rain.wav", false }, { "./rain.wav", false }, { "", false } };
#endif
    for (const auto& c : cases)
        EXPECT_EQ (vantor::isAbsoluteFilePath (c.path), c.absolute) << c.path;
}
} // namespace
