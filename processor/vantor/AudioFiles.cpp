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

bool isSupportedAudioFile (const juce::File& file)
{
    return file.hasFileExtension (audioFileExtensions) && isRegularFileFollowingLinks (file);
}
} // namespace vantor
