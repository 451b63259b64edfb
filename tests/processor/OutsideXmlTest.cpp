// The check that XML from outside passes before JUCE's parser sees it: nesting counted as the
// parser nests, whatever markup hides a start tag from a plain scan, and no DOCTYPE. Every
// document the check accepts is handed to JUCE's own parser too, so that the check is held
// against the parser it follows, not against itself.
#include "vantor/OutsideXml.h"
#include <gtest/gtest.h>

namespace
{
std::string repeated (const std::string& s, int times)
{
    std::string out;
    out.reserve (s.size() * (size_t) std::max (0, times));
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// `depth` nested elements, closed or left open.
std::string nested (int depth, bool closed, const std::string& inside = {})
{
    return repeated ("<a>", depth) + inside + (closed ? repeated ("</a>", depth) : std::string());
}

bool accepted (const std::string& bytes, int maxDepth = vantor::maxXmlDepth)
{
    return vantor::isSafeForJuceXmlParser (bytes.data(), bytes.size(), maxDepth);
}

// The depth the check counts in text it accepts: the least bound at which it accepts it.
int countedDepth (const std::string& bytes)
{
    int bound = 0;
    while (! accepted (bytes, bound))
        ++bound;
    return bound;
}

// Levels of elements in the tree JUCE built; text is no level (the parser reads it without
// recursing). Only ever given trees of accepted text, so the recursion is bounded.
int elementLevels (const juce::XmlElement& xml)
{
    int below = 0;
    for (auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            below = std::max (below, elementLevels (*child));
    return 1 + below;
}

// Well past the bound, and far short of what would hurt a test's stack if the check let it by.
constexpr int deep = 200;
} // namespace

TEST (OutsideXml, WhatTheCheckAcceptsAndWhatJuceBuildsFromIt)
{
    const auto bound = vantor::maxXmlDepth;
    const auto tail = nested (deep, false); // what a hostile document hides behind its trick

    // Refused by the check, or accepted and then parsed by juce::parseXML into a tree of so
    // many levels of elements (0: JUCE parses nothing, parseXML gives null).
    struct Outcome
    {
        bool accepted;
        int juceLevels;
    };
    constexpr Outcome refused { false, 0 }, juceParsesNothing { true, 0 };
    const auto juceBuilds = [] (int levels) { return Outcome { true, levels }; };

    struct Case
    {
        const char* what;
        std::string text;
        Outcome outcome;
    };
    const Case cases[] = {
        { "empty input", "", juceParsesNothing },
        { "our own chunk",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMS randomAmount=\"0.3\" preset=\"0\" presetName=\"Init\">"
          "<PARAM id=\"rise\" value=\"10.0\"/><EXTRA category=\"Generated\" sound=\"gen:crackle\"/>"
          "<VARY rate=\"13\"><RANGE id=\"rise\" range=\"0.25\"/></VARY></PARAMS>",
          juceBuilds (3) },
        { "closed, exactly at the bound", nested (bound, true), juceBuilds (bound) },
        { "closed, one deeper", nested (bound + 1, true), refused },
        { "unclosed, exactly at the bound", nested (bound, false), juceParsesNothing },
        { "unclosed, one deeper", nested (bound + 1, false), refused },
        { "wide is not deep", "<r>" + repeated ("<a x=\"1\"></a>", 5000) + "</r>", juceBuilds (2) },
        { "self-closing tags open nothing", nested (bound, true, repeated ("<b/><b x=\"1\"/><b x='/'\n/>", 50)),
          juceBuilds (bound + 1) },
        { "a start tag's end inside quotes is not its end", repeated ("<a x=\"/>\" y='/>'>", bound + 1), refused },
        { "start tags inside quotes are not counted",
          nested (bound, true, "<b v=\"" + nested (deep, false) + "\" w='<c><c>'/>"), juceBuilds (bound + 1) },
        { "comments are not counted", nested (bound, true, "<!-- " + tail + " -->"), juceBuilds (bound) },
        { "CDATA is not counted", nested (bound, true, "<![CDATA[" + tail + "]]>"), juceBuilds (bound) },
        { "processing instructions are not counted", nested (bound, true, "<?pi " + tail + " ?>"), juceBuilds (bound) },
        { "a comment inside a start tag", "<r <!-- > --> a=\"1\">" + nested (bound - 1, true) + "</r>", juceBuilds (bound) },
        { "text and entities", nested (bound, true, "x &amp; &lt;a&gt; &#60;b&#x3e; &apos;&quot;"), juceBuilds (bound) },
        { "only what comes before a zero byte is XML", nested (3, true) + std::string (1, '\0') + tail, juceBuilds (3) },
        { "a zero byte ends an unclosed document", nested (bound, false) + std::string (1, '\0') + "<a>",
          juceParsesNothing },
        { "non-ASCII text and values", "<a n=\"Caf\xc3\xa9\">\xc3\x89mile\xc2\xa0<b/></a>", juceBuilds (2) },
        { "a BOM and comments before the root", "\xef\xbb\xbf<!-- c --><?pi?>\n" + nested (bound, false), juceParsesNothing },
        { "after the root nothing is parsed", "<r/>" + tail, juceBuilds (1) },

        // Refused outright.
        { "a DOCTYPE whose entity names itself", "<!DOCTYPE x [<!ENTITY e \"x&e;\">]><x>&e;</x>", refused },
        { "a DOCTYPE after the header and a comment", "<?xml version=\"1.0\"?><!-- c --><!DOCTYPE x><x/>", refused },
        { "a DOCTYPE in any letter case", "<!doctype x><x/>", refused },
        { "a DOCTYPE where an element would start", "<x><!DOCTYPE y></x>", refused },

        // Markup that hides start tags from a plain scan, though JUCE's parser reads them.
        { "an entity whose name opens a comment", "<r>&<!--;" + tail, refused },
        { "an entity whose name opens CDATA", "<r>&<![CDATA[;" + tail + "]]>", refused },
        { "an entity whose name is an element", "<r>&<b>;</r>", refused },
        { "CDATA in lower case is no CDATA", "<g><r><![cdata[" + tail + "]]></r></g>", refused },
        { "a stray quote in a start tag", "<r><a \"" + tail + "\">", refused },
        { "an unquoted value", "<r><a x=y '" + tail + "'>", refused },
        { "a comment with a quote inside a start tag", "<r <!-- \" --> >" + tail, refused },
        { "an entity in a value that runs past its quote", "<r x=\"&e\";\">" + tail, refused },

        // What the parser itself mishandles.
        { "a hex character reference at the very end", "<a>&#x", refused },
        { "a hex character reference at the end of a value", "<a b=\"&#x12", refused },
        { "an ampersand without a semicolon in text", "<a>&" + std::string (5000, '&'), refused },
        { "a processing instruction before text", "<a><?pi?>t</a>", refused },
        { "a processing instruction before a comment and text", "<a><?pi?><!-- c -->t</a>", refused },
        { "a processing instruction before a doubtful space", "<a><?pi?>\xe3\x80\x80<b/></a>", refused },
        { "a processing instruction before a doubtful space at the end", "<a><?pi?>\x1c", refused },
        { "a processing instruction before a tag", "<a> <?pi?>\n<b/>t</a>", juceBuilds (2) },
        { "a character reference with a non-ASCII character", "<a>&#1\xc3\xa9;</a>", refused },
        { "entities in a value cost the square of their number", "<a v=\"" + repeated ("x&amp;", 20000) + "\"/>", refused },
        { "entities in text cost no more than their number", "<a>" + repeated ("x&amp;", 20000) + "</a>", juceBuilds (1) },

        // Characters whose meaning inside a tag depends on the locale or on how the bytes
        // became a string.
        { "a non-ASCII tag name", "<\xc3\xa9/>", refused },
        { "a non-ASCII space in a start tag", "<a\xe3\x80\x80" "b=\"1\"/>", refused },
        { "an overlong '<'", "<r>\xc0\xbc" "a>", refused },
        { "a lone continuation byte", "<r>\x80" + tail, refused },
        { "a sequence cut short", "<r>\xe3<!--" + tail, refused },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const bool isAccepted = accepted (c.text);
        EXPECT_EQ (isAccepted, c.outcome.accepted);
        if (! isAccepted)
            continue; // never handed to JUCE

        // JUCE's parser recurses once per level of the tree it builds (an element's children
        // are read one call deeper). The check counts the elements opened, whose children are
        // read: the tree has as many levels, or one more where its deepest element opens none
        // (`<a/>` counts 0 and is one level, nested (3) counts 3 and is three levels). So the
        // levels JUCE reaches must stay within the check's count plus one, and so within the
        // bound plus one; a count that falls short of the parser is the hazard. (Where JUCE
        // parses nothing, how deep it went before giving up is not seen here.)
        const auto xml = juce::parseXML (juce::String::fromUTF8 (c.text.data(), (int) c.text.size()));
        const auto levels = xml == nullptr ? 0 : elementLevels (*xml);
        EXPECT_EQ (levels, c.outcome.juceLevels);
        EXPECT_LE (levels, countedDepth (c.text) + 1);
    }
}

TEST (OutsideXml, TheBoundIsTheCallers)
{
    const auto three = nested (3, true);
    EXPECT_TRUE (accepted (three, 3));
    EXPECT_FALSE (accepted (three, 2));
    EXPECT_FALSE (accepted (nested (1, false), 0));
    EXPECT_TRUE (accepted ("<a/>", 0));
    EXPECT_TRUE (vantor::isSafeForJuceXmlParser (nullptr, 0));
    EXPECT_FALSE (vantor::isSafeForJuceXmlParser (nullptr, 1));
}

TEST (OutsideXml, ParseOutsideXmlParsesOnlyTextSafeForTheParser)
{
    const auto good = vantor::parseOutsideXml ("<PARAMS a=\"1\"><PARAM id=\"x\"/></PARAMS>");
    ASSERT_NE (good, nullptr);
    EXPECT_EQ (good->getTagName(), "PARAMS");
    EXPECT_EQ (good->getNumChildElements(), 1);

    EXPECT_EQ (vantor::parseOutsideXml (nested (100000, true)), nullptr);
    EXPECT_EQ (vantor::parseOutsideXml ("<!DOCTYPE x [<!ENTITY e \"x&e;\">]><x>&e;</x>"), nullptr);
    EXPECT_EQ (vantor::parseOutsideXml ("not xml"), nullptr);
}
