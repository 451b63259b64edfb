#pragma once
// A test program is no JUCE application, so JUCE leaves X errors to Xlib's default handler,
// which exits. Programs that open real windows install a handler that ignores them, as an
// application would. Xlib is reached through dlopen so that programs need not link it.
#include <juce_core/juce_core.h>
#if ! JUCE_WINDOWS
 #include <dlfcn.h>
#endif

namespace drevane::test
{
inline int ignoreXError (void*, void*) { return 0; }

// Installs the handler for the whole process; false when Xlib cannot be found. Windows
// programs have no X connection of their own (under Wine, Wine holds it).
inline bool installXErrorHandler()
{
#if JUCE_WINDOWS
    return true;
#else
    void* x11 = dlopen ("libX11.so.6", RTLD_LAZY);
    if (x11 == nullptr)
        return false;
    using Handler = int (*) (void*, void*);
    auto setHandler = reinterpret_cast<Handler (*) (Handler)> (dlsym (x11, "XSetErrorHandler"));
    if (setHandler == nullptr)
        return false;
    setHandler (ignoreXError);
    return true;
#endif
}

inline bool hasDisplay()
{
#if JUCE_WINDOWS
    return true; // a Windows program always has a desktop
#else
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
#endif
}
} // namespace drevane::test
