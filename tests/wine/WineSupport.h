#pragma once
// The Windows bundle seen from here: the Windows host program run under Wine beside the
// Linux host program on the Linux bundle, and what their outputs are compared with. The Wine
// stage (tools/windows/wine-stage.sh) runs this program inside its X session with the Wine
// prefix set up and names the Windows build in the environment:
//   DREVANE_WINDOWS_BUNDLE  the Windows bundle folder
//   DREVANE_WINDOWS_HOST    drevane-host.exe
//   DREVANE_WINE            Wine's loader (/usr/lib/wine/wine64)
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>
#include <map>

namespace drevane::wine
{
// A path of this machine as the Windows program sees it: Wine shows "/" as drive Z:.
juce::String windowsPath (const juce::File& file);

struct Run
{
    int exitCode = -1;
    juce::String output; // standard output, with Windows' CR LF line ends made LF
};

// The host program on the Linux bundle (BUNDLE is replaced by its path) and the Windows host
// under Wine on the Windows bundle (BUNDLE by its Windows path). Files in the other
// arguments are passed as paths of each system. Waits up to `timeoutSeconds`.
struct Argument
{
    Argument (const char* word) : text (word) {}
    Argument (const juce::String& word) : text (word) {}
    Argument (const juce::File& path) : file (path) {}
    juce::String text;
    juce::File file;
};
Run runLinuxHost (const std::vector<Argument>& arguments, int timeoutSeconds = 120);
Run runWindowsHost (const std::vector<Argument>& arguments, int timeoutSeconds = 180);

// Whether the stage named the Windows build; the message says what is missing.
bool haveWindowsBuild (juce::String& missing);

// `info`'s "key: value" lines.
std::map<juce::String, juce::String> keyValues (const juce::String& output);

juce::AudioBuffer<float> readWavFile (const juce::File& file);

// How far apart two renders are, sample by sample over both channels.
struct Difference
{
    int lengthA = 0, lengthB = 0;
    float maxAbsolute = 0.0f;
    double rms = 0.0;
    juce::int64 differing = 0;
    juce::String describe() const;
};
Difference compare (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// The plug-in's own state chunk inside a host state file that --state-out wrote: the bytes
// the plug-in saved, without JUCE's hosting wrapper.
juce::MemoryBlock pluginChunkOf (const juce::File& hostStateFile);

// Writes a host state file like `source` whose plug-in chunk names another sound.
bool writeStateWithSound (const juce::File& source, const juce::String& category, const juce::String& sound,
                          const juce::File& destination);
} // namespace drevane::wine
