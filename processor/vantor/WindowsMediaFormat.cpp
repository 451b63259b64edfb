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

 #include <juce_audio_formats/codecs/juce_WindowsMediaAudioFormat.cpp>
#endif
