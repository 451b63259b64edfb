#include "vantor/AudioFiles.h"

#include <sys/stat.h>

namespace vantor
{
bool isRegularFileFollowingLinks (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;
    struct stat info {};
    return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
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

juce::File supportedAudioFileAt (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path) || path.startsWithChar ('~'))
        return {};
    const juce::File file (path);
    return isSupportedAudioFile (file) ? file : juce::File();
}
} // namespace vantor
