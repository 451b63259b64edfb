#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
// String::compareNatural (letter case ignored), giving the same sign for every pair of
// strings, made cheap for strings that share a long leading part, such as the paths of one
// library: JUCE's comparison walks that part character by character, asking the C library
// for each character's class, which made sorting 50,000 paths take most of a second. Here
// the bytes both share are passed over up to the last one after which JUCE's comparison
// stands exactly where it would have stood, and its steps run from there. Any thread.
int compareNaturally (const juce::String& a, const juce::String& b) noexcept;

// The strict order the library and the preset listing sort by: natural, and two strings that
// compare equal naturally (differing only in letter case) by their exact comparison, so that
// the order never depends on the order the strings were met in. Any thread.
bool naturallyBefore (const juce::String& a, const juce::String& b) noexcept;
// The same order of files by their full paths: the library's order.
bool pathNaturallyBefore (const juce::File& a, const juce::File& b) noexcept;
} // namespace vantor
