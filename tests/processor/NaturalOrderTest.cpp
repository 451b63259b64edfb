// The library's natural order of paths gives what String::compareNatural gives, for every
// pair: the library list is sorted by it.
#include "vantor/NaturalOrder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <string>

namespace
{
int sign (int x)
{
    return (x > 0) - (x < 0);
}

void expectSameOrder (const juce::String& a, const juce::String& b)
{
    EXPECT_EQ (sign (vantor::compareNaturally (a, b)), sign (a.compareNatural (b))) << a << " | " << b;
    EXPECT_EQ (sign (vantor::compareNaturally (b, a)), sign (b.compareNatural (a))) << b << " | " << a;
}

void checkPairs()
{
    // Where a shared part ends inside a digit run, inside or before spaces, at the start, and
    // in letters that differ only in case.
    const char* const pairs[][2] = {
        { "/lib/Rain/rain 2.wav", "/lib/Rain/rain 10.wav" },
        { "/lib/Rain/a.wav", "/lib/Rain 2/b.wav" },
        { "/lib/Rain/a.wav", "/lib/Rain/sub/a.wav" },
        { "/lib/take12/x", "/lib/take123/x" },
        { "/lib/take 012", "/lib/take 12" },
        { "/lib/take 0012", "/lib/take 012" },
        { "/lib/a  b", "/lib/a b" },
        { "/lib/a b", "/lib/ab" },
        { "/lib/ b", "/lib/a" },
        { " b", "a" },
        { "/lib/x", "/lib/x" },
        { "/lib/x", "/lib/X" },
        { "/lib/x", "/lib/x/y" },
        { "/lib/", "/lib" },
        { "", "/lib" },
        { "", "" },
        { "/lib/a_b", "/lib/a-b" },
        { "/lib/a.b", "/lib/a1" },
        { "/lib/\xc3\xa9t\xc3\xa9 2", "/lib/\xc3\xa9t\xc3\xa9 10" },
        { "/lib/\xc3\x89t\xc3\xa9", "/lib/\xc3\xa9t\xc3\xa9" },
        { "/lib/a\xe3\x80\x80" "b", "/lib/a b" },
    };
    for (const auto& pair : pairs)
        expectSameOrder (juce::String::fromUTF8 (pair[0]), juce::String::fromUTF8 (pair[1]));

    // Random pairs with a shared start of any length, from characters of every class.
    const char* const pieces[] = { "a", "B", "z", "0", "1", "9", "00", " ", "\t", "/", ".", "_", "-",
                                   "\xc3\xa9", "\xc3\x89", "\xc3\x9f", "\xe3\x80\x80", "\xd9\xa3" };
    juce::Random random (20240611);
    auto randomText = [&] (int maxPieces)
    {
        juce::String text;
        for (int n = random.nextInt (maxPieces + 1); n > 0; --n)
            text += juce::String::fromUTF8 (pieces[random.nextInt ((int) std::size (pieces))]);
        return text;
    };
    for (int i = 0; i < 50000; ++i)
    {
        const auto shared = randomText (12);
        const auto a = shared + randomText (6);
        const auto b = shared + randomText (6);
        if (sign (vantor::compareNaturally (a, b)) != sign (a.compareNatural (b)))
        {
            expectSameOrder (a, b);
            break;
        }
    }
}

// JUCE asks the C library for character classes, which follow the locale: a host may run in a
// UTF-8 one, where more characters are spaces.
TEST (NaturalOrder, TheOrderOfCompareNaturalForEveryPair)
{
    checkPairs();

    const std::string previous = std::setlocale (LC_CTYPE, nullptr);
    if (std::setlocale (LC_CTYPE, "C.UTF-8") != nullptr)
    {
        SCOPED_TRACE ("C.UTF-8");
        checkPairs();
        std::setlocale (LC_CTYPE, previous.c_str());
    }
}
} // namespace
