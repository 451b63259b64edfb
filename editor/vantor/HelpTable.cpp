#include "vantor/HelpTable.h"

namespace vantor
{
namespace
{
struct HelpRow
{
    const char* id;
    const char* text;
};

const HelpRow sablewakeRows[] = {
    { "start", "Start point inside the texture sample" },
    { "end", "End point inside the texture sample" },
    { "rise", "How fast the texture follows a louder input" },
    { "fall", "How fast the texture fades when the input gets quieter" },
    { "sens", "Input sensitivity of the envelope follower" },
    { "envelope", "Let the input level drive the texture level" },
    { "hp", "High-pass filter on the texture" },
    { "lp", "Low-pass filter on the texture" },
    { "mute", "Mute the input and keep only the texture" },
    { "output", "Output level" },
    { "mode", "Follow: texture rises with the input. Duck: texture drops when you play" },
    { "routing", "Filters in series or in parallel" },
    { "width", "Stereo width of the texture" },
};

using HelpTable = std::map<juce::String, HelpRows>;

const HelpTable& table()
{
    static const HelpTable built = [] {
        HelpTable t;
        auto& rows = t["Sablewake"];
        for (const auto& row : sablewakeRows)
            rows.emplace (juce::String::fromUTF8 (row.id), juce::String::fromUTF8 (row.text));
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
