#include "vantor/UserFolders.h"
#include "vantor/ProductDescription.h"

namespace vantor::userfolders
{
juce::File brand()
{
    // Without a home there is no Documents folder: "~/Documents" would become
    // "/Documents", which is nobody's library.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto path = documents.getFullPathName();

    if (home.isEmpty() || ! juce::File::isAbsolutePath (home) || path.isEmpty()
        || ! juce::File::isAbsolutePath (path) || documents.isRoot())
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
