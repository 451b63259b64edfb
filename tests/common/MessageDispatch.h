#pragma once
// The one declaration of juce::dispatchNextMessageOnSystemQueue, which juce_events defines (on
// Linux and on Windows) but keeps out of its headers: it delivers one message of the system
// queue and returns true, or returns false when none is waiting (or, asked not to return then,
// waits for one first). The test programs, the fuzz targets, the benchmark and the host program
// pump their message loops with it. MessageManager::runDispatchLoopUntil, the public loop, is
// compiled only with JUCE_MODAL_LOOPS_PERMITTED, which the plug-in's JUCE is built without; it
// also cannot stop on a condition between messages, and it polls where the benchmark must wait.
// Message thread only, as JUCE's own loop.
#include <juce_events/juce_events.h>

// Declared here as JUCE 7.0.5 defines it (juce_events/native/juce_linux_Messaging.cpp and
// juce_win32_Messaging.cpp). When JUCE changes, check that the function still exists with this
// signature and these return values on both platforms, re-run the editor tests (which pump
// with it), the host tests and the editor benchmarks (drevane-bench --benchmark_filter=Editor),
// then move this check to the new version.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "juce::dispatchNextMessageOnSystemQueue is declared in MessageDispatch.h as JUCE 7.0.5 defines it: "
               "check it against the new juce_events and re-run the editor and host tests and the editor benchmarks");

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
