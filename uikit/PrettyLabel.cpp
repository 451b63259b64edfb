/*
 * Rewrites labels written all in capitals one space-separated word at a time: each word is
 * lowered, known acronyms go back to capitals, and other words get an initial capital.
 */
#include "PrettyLabel.h"

namespace cv
{
namespace
{
bool isAcronym (const juce::String& word)
{
    static const juce::StringArray acronyms { "lfo", "lp", "hp", "bp", "fx", "daw", "bpm", "adsr" };
    return acronyms.contains (word);
}
} // namespace

juce::String prettyLabel (const juce::String& label)
{
    // Anything not shouting already has the case its author chose.
    if (label.isEmpty() || label != label.toUpperCase())
        return label;

    const auto lower = label.toLowerCase();
    juce::StringArray words;
    int start = 0;
    // Splitting at every single space keeps the empty words that double spaces produce, so joining
    // again restores the original spacing.
    for (int i = 0; i <= lower.length(); ++i)
    {
        if (i == lower.length() || lower[i] == ' ')
        {
            words.add (lower.substring (start, i));
            start = i + 1;
        }
    }

    for (auto& word : words)
    {
        // A word starting with a non-letter stays lowercase, for example "2X" becomes "2x".
        if (word.isEmpty() || ! juce::CharacterFunctions::isLetter (word[0]))
            continue;
        if (isAcronym (word))
            word = word.toUpperCase();
        else
            word = word.substring (0, 1).toUpperCase() + word.substring (1);
    }
    return words.joinIntoString (" ");
}
} // namespace cv
