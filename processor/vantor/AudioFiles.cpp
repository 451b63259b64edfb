/*
 * Turns the one extension list into a file chooser's pattern and decides whether a file, or an
 * absolute path, names a supported sound file, testing the extension before asking the filesystem.
 */
#include "vantor/AudioFiles.h"

namespace vantor
{
juce::String audioFilePattern()
{
    auto patterns = juce::StringArray::fromTokens (audioFileExtensions, ";", {});
    for (auto& extension : patterns)
        extension = "*." + extension;
    return patterns.joinIntoString (";");
}

bool isSupportedAudioFile (const juce::File& file)
{
    // The extension test runs first, so only matching names reach the filesystem check.
    return file.hasFileExtension (audioFileExtensions) && isRegularFileFollowingLinks (file);
}

juce::File supportedAudioFileAt (const juce::String& path)
{
    if (! isAbsoluteFilePath (path))
        return {};
    const juce::File file (path);
    return isSupportedAudioFile (file) ? file : juce::File();
}
} // namespace vantor
