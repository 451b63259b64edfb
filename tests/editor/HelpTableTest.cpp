#include "TestProduct.h"
#include "sablewake/Product.h"
#include "vantor/HelpTable.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
vantor::ProductDescription productWithRows (const juce::String& internalName, vantor::HelpRows rows)
{
    auto p = drevane::test::testProduct();
    p.internalName = internalName;
    p.helpRows = std::move (rows);
    return p;
}
} // namespace

TEST (HelpTable, EveryRowOfTheEffect)
{
    const auto& effect = sablewake::thisProduct();
    EXPECT_EQ (effect.internalName, "Sablewake");
    const std::pair<const char*, const char*> rows[] = {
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
        { "texture", "" }, // the one parameter without a row, and no key ends it
    };
    for (const auto& [id, text] : rows)
        EXPECT_EQ (vantor::helpText (effect, id), juce::String (text)) << id;
}

TEST (HelpTable, LookupRules)
{
    // Products without the effect's rows: whatever they are named, they have nothing to say.
    const auto lowerCase = productWithRows ("sablewake", {});
    const auto other = productWithRows ("Other", {});
    const auto unnamed = productWithRows ("", {});
    const auto& effect = sablewake::thisProduct();

    struct Case { const vantor::ProductDescription& product; const char* id; const char* expected; };
    const Case cases[] = {
        { effect, "", "" },                                          // empty ID
        { effect, "Width", "" },                                     // case-sensitive, exact and suffix
        { effect, "WIDTH", "" },
        { effect, "stereowidth", "Stereo width of the texture" },    // suffix of a key
        { effect, "texturehp", "High-pass filter on the texture" },  // two code points are enough
        { effect, "widthx", "" },                                    // a key inside, not at the end
        { effect, "p", "" },                                         // shorter than every key
        { effect, "xsens", "Input sensitivity of the envelope follower" },
        { lowerCase, "width", "" },                                  // another product: its own rows only
        { other, "width", "" },                                      // a product without rows: nothing at all
        { unnamed, "start", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vantor::helpText (c.product, c.id), juce::String (c.expected))
            << c.product.internalName << " / " << c.id;
}

TEST (HelpTable, LongestSuffixKeyWinsWhateverTheOrder)
{
    // The effect's own keys never end one another, so the rule is shown on rows of our own.
    const auto rows = productWithRows ("Rows", {
        { "a", "one code point" },   // never qualifies
        { "ba", "two" },
        { "cba", "three" },
        { "dcba", "four" },
        { "zz", "other" },
    });
    struct Case { const char* id; const char* expected; };
    const Case cases[] = {
        { "xxdcba", "four" },
        { "xcba", "three" },
        { "xba", "two" },
        { "ba", "two" },     // exact
        { "cba", "three" },  // exact beats nothing, and is the longest anyway
        { "xa", "" },        // only the one-code-point key ends it
        { "a", "one code point" }, // an exact row of any length
        { "xzz", "other" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vantor::helpText (rows, c.id), juce::String (c.expected)) << c.id;

    // Non-ASCII keys compare by code point, not by byte.
    const auto accented = productWithRows ("Accented", { { juce::String::fromUTF8 ("\xc3\xa8z"), "accent" } });
    EXPECT_EQ (vantor::helpText (accented, juce::String::fromUTF8 ("q\xc3\xa8z")), juce::String ("accent"));
    EXPECT_EQ (vantor::helpText (accented, "qez"), juce::String());
}

TEST (HelpTable, ConcurrentFirstLookupsAgree)
{
    std::vector<std::thread> threads;
    std::vector<juce::String> results (8);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back ([&results, i] { results[i] = vantor::helpText (sablewake::thisProduct(), "routing"); });
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
        EXPECT_EQ (r, juce::String ("Filters in series or in parallel"));
    EXPECT_EQ (vantor::helpText (sablewake::thisProduct(), "routing"), results.front());
}
