#pragma once
// Test programs run side by side on one X server. A test that reads back what a window shows
// must not have another test's window over it, so every test that puts a window on the screen
// holds this lock while the window is up: one such test at a time on each display.
#include <juce_core/juce_core.h>
#if JUCE_WINDOWS

namespace drevane::test
{
// The Windows test programs run one at a time under Wine: nobody else's window can cover one.
class ScreenLock
{
public:
    ScreenLock() {}
    ~ScreenLock() {}
    JUCE_DECLARE_NON_COPYABLE (ScreenLock)
};
} // namespace drevane::test
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace drevane::test
{
class ScreenLock
{
public:
    ScreenLock()
    {
        auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", "none")
                           .retainCharacters ("0123456789.");
        const auto path = "/tmp/drevane-screen-" + display + ".lock";
        fd = ::open (path.toRawUTF8(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::flock (fd, LOCK_EX);
    }

    ~ScreenLock()
    {
        if (fd >= 0)
        {
            ::flock (fd, LOCK_UN);
            ::close (fd);
        }
    }

private:
    int fd = -1;
    JUCE_DECLARE_NON_COPYABLE (ScreenLock)
};
} // namespace drevane::test
#endif
