#pragma once
// What the editor benchmarks measure the message thread with: its loop run as a host runs it,
// and the CPU time it has used.
#include "MessageDispatch.h"
#include <sys/resource.h>
#include <chrono>
#include <thread>

namespace drevane::bench
{
// Runs the message loop for a while. With an editor shown its timers post a message at least
// every 33 ms, so the loop waits in JUCE's own blocking wait (poll), as the plug-in's message
// thread does in a host and as an application sleeps until its next message; polling with
// short sleeps would add ~2,000 wake-ups a second of the benchmark's own to the message
// thread's CPU. Without an editor nothing may arrive for seconds, so short sleeps keep the end
// on time.
inline void pump (double milliseconds, bool editorShown = true)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (! editorShown))
            std::this_thread::sleep_for (std::chrono::microseconds (500));
}

// The CPU time (user and system) the calling thread has used, in seconds.
inline double threadCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
           + 1e-6 * (double) (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}
} // namespace drevane::bench
