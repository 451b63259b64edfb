// JUCE's own Windows Media reader, juce::WindowsMediaAudioFormat, compiled here for the
// Windows build. JUCE 7.0.5 compiles it only with Microsoft's compiler, yet declares the class
// on every Windows build, and mingw-w64 has the Windows Media headers it needs. The reader
// loads Wmvcore.dll when it opens a file, so the bundle imports no further DLL. (Built only on
// Windows: cmake/DrevaneTargets.cmake leaves this file out elsewhere.)
#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_MINGW // with Microsoft's compiler JUCE compiles the reader itself
 // The Windows headers as JUCE's own Windows code sees them, before JUCE's headers as there.
 // (<windows.h>, already in, is named so that the build compiles this file on its own, outside
 // the batches.)
 #include <juce_core/native/juce_BasicNativeHeaders.h>
 #include <windows.h>
 #include <juce_audio_formats/juce_audio_formats.h>
 #include <juce_core/native/juce_win32_ComSmartPtr.h>
 #include <wmsdk.h>
 #include <nserror.h>

 // JUCE's private Windows headers and its reader's source, compiled as JUCE 7.0.5 lays them out
 // and needs them. When JUCE changes, check that the reader still compiles this way (the
 // headers it needs, what JUCE itself compiles for mingw-w64), re-run the Windows stage's
 // WindowsMediaFile and WindowsRender tests under Wine, then move this check to the new version.
 static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
                "WindowsMediaFormat.cpp compiles JUCE 7.0.5's Windows Media reader by hand: check it against the new "
                "JUCE and re-run the WindowsMediaFile and WindowsRender tests under Wine");

 #include <juce_audio_formats/codecs/juce_WindowsMediaAudioFormat.cpp>
#endif
