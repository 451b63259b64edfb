#include "vantor/UserFolders.h"
#include "vantor/ProductDescription.h"

namespace vantor::userfolders
{
juce::File brand (const ProductDescription& product)
{
    // On Windows JUCE asks the shell for the Documents folder (CSIDL_PERSONAL) and gives an
    // empty path when it has none.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto path = documents.getFullPathName();

#if ! JUCE_WINDOWS
    // Without a home there is no Documents folder: "~/Documents" would become
    // "/Documents", which is nobody's library.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    if (home.isEmpty() || ! juce::File::isAbsolutePath (home))
        return {};
#endif

    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || documents.isRoot())
        return {};

    return documents.getChildFile (product.vendorFolder);
}

juce::File library (const ProductDescription& product)
{
    const auto folder = brand (product);
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Library").getChildFile (product.internalName);
}

juce::File presets (const ProductDescription& product)
{
    const auto folder = brand (product);
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Presets").getChildFile (product.internalName);
}
} // namespace vantor::userfolders
