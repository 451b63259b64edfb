/*
 * Builds the user's folders below Documents from the product description. brand gives the vendor
 * folder; library and presets each add a fixed subfolder and the product's internal name, and they
 * pass brand's invalid File on unchanged.
 */
#include "vantor/UserFolders.h"
#include "vantor/PlatformFiles.h"
#include "vantor/ProductDescription.h"

namespace vantor::userfolders
{
juce::File brand (const ProductDescription& product)
{
    const auto documents = documentsFolder();
    const auto path = documents.getFullPathName();
    // An empty, relative or root Documents path yields no folder at all.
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
