#include "vantor/HelpTable.h"

namespace vantor
{
juce::String helpText (const ProductDescription& product, const juce::String& id)
{
    const auto& rows = product.helpRows;
    if (auto exact = rows.find (id); exact != rows.end())
        return exact->second;

    // Of two keys of equal length at most one can end the ID, so the longest is unique and
    // the first of that length found is the one.
    const juce::String* best = nullptr;
    int bestLength = 0;
    for (const auto& [key, text] : rows)
    {
        const int length = key.length();
        if (length >= 2 && length > bestLength && id.endsWith (key))
        {
            best = &text;
            bestLength = length;
        }
    }
    return best != nullptr ? *best : juce::String();
}
} // namespace vantor
