#include "vantor/UserFolders.h"
#include "vantor/PlatformFiles.h"
#include "vantor/ProductDescription.h"

namespace vantor::userfolders
{
juce::File brand()
{
    const auto documents = documentsFolder();
    const auto path = documents.getFullPathName();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || documents.isRoot())
        return {};

    return documents.getChildFile (thisProduct().vendorFolder);
}

juce::File library()
{
    const auto folder = brand();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Library").getChildFile (thisProduct().internalName);
}

juce::File presets()
{
    const auto folder = brand();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Presets").getChildFile (thisProduct().internalName);
}
} // namespace vantor::userfolders
