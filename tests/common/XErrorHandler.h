#pragma once
// A test program is no JUCE application, so JUCE leaves X errors to Xlib's default handler,
// which exits. Programs that open real windows install a handler that ignores them, as an
// application would. Xlib is reached through dlopen so that programs need not link it.
#include <juce_core/juce_core.h>
#include <dlfcn.h>

namespace drevane::test
{
inline int ignoreXError (void*, void*) { return 0; }

// Installs the handler for the whole process; false when Xlib cannot be found.
inline bool installXErrorHandler()
{
    void* x11 = dlopen ("libX11.so.6", RTLD_LAZY);
    if (x11 == nullptr)
        return false;
    using Handler = int (*) (void*, void*);
    auto setHandler = reinterpret_cast<Handler (*) (Handler)> (dlsym (x11, "XSetErrorHandler"));
    if (setHandler == nullptr)
        return false;
    setHandler (ignoreXError);
    return true;
}

inline bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}
} // namespace drevane::test
