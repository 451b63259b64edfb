#include "vantor/HelpTable.h"
#include "vantor/ProductDescription.h"

namespace vantor
{
namespace
{
using HelpTable = std::map<juce::String, HelpRows>;

const HelpTable& table()
{
    static const HelpTable built = [] {
        HelpTable t;
        t[thisProduct().internalName] = thisProductHelpRows();
        return t;
    }();
    return built;
}
} // namespace

juce::String lookUpHelp (const HelpRows& rows, const juce::String& id)
{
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

juce::String helpText (const juce::String& product, const juce::String& id)
{
    const auto& t = table();
    const auto rows = t.find (product);
    return rows != t.end() ? lookUpHelp (rows->second, id) : juce::String();
}
} // namespace vantor
