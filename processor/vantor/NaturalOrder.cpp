#include "vantor/NaturalOrder.h"

// The steps below repeat JUCE 7.0.5's String::compareNatural. When JUCE changes, compare them
// with the new juce_String.cpp, re-run NaturalOrder.TheOrderOfCompareNaturalForEveryPair, then
// move this check to the new version.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "NaturalOrder repeats JUCE 7.0.5's natural comparison: check it and re-run the NaturalOrder test");

namespace vantor
{
namespace
{
using Chars = juce::CharPointer_UTF8;

// JUCE 7.0.5's steps of String::compareNatural (juce_String.cpp), unchanged: digit runs
// compared by value (right-aligned) or, when either starts with a zero, digit by digit.
int compareDigitRunsByValue (Chars s1, Chars s2) noexcept
{
    for (int bias = 0;;)
    {
        const auto c1 = s1.getAndAdvance();
        const bool isDigit1 = juce::CharacterFunctions::isDigit (c1);
        const auto c2 = s2.getAndAdvance();
        const bool isDigit2 = juce::CharacterFunctions::isDigit (c2);

        if (! (isDigit1 || isDigit2))
            return bias;
        if (! isDigit1)
            return -1;
        if (! isDigit2)
            return 1;
        if (c1 != c2 && bias == 0)
            bias = c1 < c2 ? -1 : 1;
    }
}

int compareDigitRunsByDigit (Chars s1, Chars s2) noexcept
{
    for (;;)
    {
        const auto c1 = s1.getAndAdvance();
        const bool isDigit1 = juce::CharacterFunctions::isDigit (c1);
        const auto c2 = s2.getAndAdvance();
        const bool isDigit2 = juce::CharacterFunctions::isDigit (c2);

        if (! (isDigit1 || isDigit2))
            return 0;
        if (! isDigit1)
            return -1;
        if (! isDigit2)
            return 1;
        if (c1 < c2)
            return -1;
        if (c1 > c2)
            return 1;
    }
}

int compareFrom (Chars s1, Chars s2, bool firstLoop) noexcept
{
    for (;;)
    {
        const bool hasSpace1 = s1.isWhitespace();
        const bool hasSpace2 = s2.isWhitespace();

        if (! firstLoop && (hasSpace1 != hasSpace2))
        {
            if (s1.isEmpty())
                return -1;
            if (s2.isEmpty())
                return 1;
            return hasSpace2 ? 1 : -1;
        }
        firstLoop = false;

        if (hasSpace1)
            s1 = s1.findEndOfWhitespace();
        if (hasSpace2)
            s2 = s2.findEndOfWhitespace();

        if (s1.isDigit() && s2.isDigit())
        {
            const auto result = (*s1 == '0' || *s2 == '0') ? compareDigitRunsByDigit (s1, s2) : compareDigitRunsByValue (s1, s2);
            if (result != 0)
                return result;
        }

        auto c1 = s1.getAndAdvance();
        auto c2 = s2.getAndAdvance();
        if (c1 != c2)
        {
            c1 = juce::CharacterFunctions::toUpperCase (c1);
            c2 = juce::CharacterFunctions::toUpperCase (c2);
        }

        if (c1 == c2)
        {
            if (c1 == 0)
                return 0;
        }
        else
        {
            const bool isAlphaNum1 = juce::CharacterFunctions::isLetterOrDigit (c1);
            const bool isAlphaNum2 = juce::CharacterFunctions::isLetterOrDigit (c2);
            if (isAlphaNum2 && ! isAlphaNum1)
                return -1;
            if (isAlphaNum1 && ! isAlphaNum2)
                return 1;
            return c1 < c2 ? -1 : 1;
        }
    }
}

// A printable ASCII character that is no digit: neither a whitespace run nor a digit run can
// reach across it, so once both strings have passed it side by side, nothing before it
// decides, and the comparison starts its next step just after it.
bool endsAStep (char c) noexcept
{
    return c > ' ' && c < 127 && ! (c >= '0' && c <= '9');
}
} // namespace

int compareNaturally (const juce::String& a, const juce::String& b) noexcept
{
    const char* const s1 = a.toRawUTF8();
    const char* const s2 = b.toRawUTF8();

    size_t shared = 0;
    while (s1[shared] != 0 && s1[shared] == s2[shared])
        ++shared;
    while (shared > 0 && ! endsAStep (s1[shared - 1]))
        --shared;

    // With nothing passed over this is JUCE's comparison from its first step.
    return compareFrom (Chars (s1 + shared), Chars (s2 + shared), shared == 0);
}

bool naturallyBefore (const juce::String& a, const juce::String& b) noexcept
{
    const int c = compareNaturally (a, b);
    return c != 0 ? c < 0 : a.compare (b) < 0;
}

bool pathNaturallyBefore (const juce::File& a, const juce::File& b) noexcept
{
    return naturallyBefore (a.getFullPathName(), b.getFullPathName());
}
} // namespace vantor
