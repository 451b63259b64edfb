#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
struct ProductDescription;

// Where the user's files live: the vendor's folder in Documents, and the product's folder in
// its "Library" and in its "Presets" (named by the product's description). All three are
// invalid Files when no Documents folder can be determined; then there is no library and no
// user presets. Any thread.
namespace userfolders
{
juce::File brand (const ProductDescription& product);
juce::File library (const ProductDescription& product);
juce::File presets (const ProductDescription& product);
} // namespace userfolders
} // namespace vantor
