// Which paths count as sound files: regular files after links, with a sound extension.
#include "vantor/AudioFiles.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
using drevane::test::TempFolder;

#if JUCE_WINDOWS
// Windows has no FIFOs, and JUCE 7.0.5 makes symbolic links there only when built with MSVC;
// device names are its paths that are no regular file: NUL, CON or COM1 name a device in
// every folder, with any extension too.
TEST (AudioFiles, OnlyRegularFilesWithSoundExtensions)
{
    TempFolder temp;
    const auto dir = temp.get();
    auto regular = [&] (const juce::String& name)
    {
        const auto f = dir.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText ("x"));
        return f;
    };
    const auto folder = dir.getChildFile ("folder.wav");
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::File file;
        bool regular, supported;
    };
    const Case cases[] = {
        { regular ("rain.wav"), true, true },
        { regular ("a.aif"), true, true },
        { regular ("b.AIFF"), true, true },
        { regular ("e.MP3"), true, true },
        { regular (juce::CharPointer_UTF8 ("pluie d\xc3\xa9j\xc3\xa0.flac")), true, true },
        { regular ("notes.txt"), true, false },
        { regular ("opus.opus"), true, false },
        { folder, false, false },
        { dir.getChildFile ("missing.wav"), false, false },
        { dir.getChildFile ("NUL"), false, false },
        { dir.getChildFile ("nul.wav"), false, false },
        { dir.getChildFile ("CON.mp3"), false, false },
        { dir.getChildFile ("COM1.ogg"), false, false },
        { juce::File(), false, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (vantor::isRegularFileFollowingLinks (c.file), c.regular) << c.file.getFullPathName();
        EXPECT_EQ (vantor::isSupportedAudioFile (c.file), c.supported) << c.file.getFullPathName();
    }

    // JUCE's own test says yes to the device: that is why the helper exists.
    EXPECT_TRUE (dir.getChildFile ("nul.wav").existsAsFile());
}
#else
TEST (AudioFiles, OnlyRegularFilesWithSoundExtensions)
{
    TempFolder temp;
    const auto dir = temp.get();
    auto regular = [&] (const char* name)
    {
        const auto f = dir.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText ("x"));
        return f;
    };
    auto link = [&] (const char* name, const juce::File& target)
    {
        const auto f = dir.getChildFile (name);
        EXPECT_EQ (::symlink (target.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()), 0);
        return f;
    };

    const auto wav = regular ("rain.wav");
    const auto pipe = dir.getChildFile ("pipe.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto folder = dir.getChildFile ("folder.wav");
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::File file;
        bool regular, supported;
    };
    const Case cases[] = {
        { wav, true, true },
        { regular ("a.aif"), true, true },
        { regular ("b.AIFF"), true, true },
        { regular ("c.Flac"), true, true },
        { regular ("d.ogg"), true, true },
        { regular ("e.MP3"), true, true },
        { regular ("notes.txt"), true, false },
        { regular ("opus.opus"), true, false },
        { regular ("wav"), true, false },
        { regular ("rain.wav.bak"), true, false },
        { link ("link.wav", wav), true, true },
        { link ("link-to-link.flac", dir.getChildFile ("link.wav")), true, true },
        { link ("dangling.wav", dir.getChildFile ("gone.wav")), false, false },
        { link ("link-to-pipe.wav", pipe), false, false },
        { link ("link-to-folder.wav", folder), false, false },
        { pipe, false, false },
        { folder, false, false },
        { dir.getChildFile ("missing.wav"), false, false },
        { juce::File ("/dev/null"), false, false },
        { juce::File(), false, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (vantor::isRegularFileFollowingLinks (c.file), c.regular) << c.file.getFullPathName();
        EXPECT_EQ (vantor::isSupportedAudioFile (c.file), c.supported) << c.file.getFullPathName();
    }

    // JUCE's own test says yes to the pipe: that is why the helper exists.
    EXPECT_TRUE (pipe.existsAsFile());
}
#endif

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
