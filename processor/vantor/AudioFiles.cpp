#include "vantor/AudioFiles.h"

#if JUCE_WINDOWS
 #include "vantor/WindowsFiles.h"
#else
 #include <sys/stat.h>
#endif

namespace vantor
{
bool isRegularFileFollowingLinks (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;
#if JUCE_WINDOWS
    return windowsfiles::isRegularDiskFile (path);
#else
    struct stat info {};
    return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
#endif
}

juce::String audioFilePattern()
{
    auto patterns = juce::StringArray::fromTokens (audioFileExtensions, ";", {});
    for (auto& extension : patterns)
        extension = "*." + extension;
    return patterns.joinIntoString (";");
}

bool isSupportedAudioFile (const juce::File& file)
{
    return file.hasFileExtension (audioFileExtensions) && isRegularFileFollowingLinks (file);
}

bool isAbsoluteFilePath (const juce::String& path)
{
#if JUCE_WINDOWS
    // A drive ("C:\...") or a network share ("\\server\share\..."). A path that starts with
    // a single separator is relative to whichever drive is current.
    const bool drive = juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool share = (path.startsWith ("\\\\") || path.startsWith ("//")) && path.length() > 2;
    return drive || share;
#else
    return path.startsWithChar ('/');
#endif
}

juce::File supportedAudioFileAt (const juce::String& path)
{
    if (! isAbsoluteFilePath (path))
        return {};
    const juce::File file (path);
    return isSupportedAudioFile (file) ? file : juce::File();
}
} // namespace vantor
