// The check that XML from outside passes before JUCE's parser sees it: nesting counted as the
// parser nests, whatever markup hides a start tag from a plain scan, and no DOCTYPE.
#include "vantor/XmlTree.h"
#include <gtest/gtest.h>

namespace
{
// Concatenates s the given number of times; zero or negative times gives an empty string, and the
// reserve clamps a negative count to 0 before the cast to size_t so it cannot turn into a huge
// request.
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
    // For example nested (2, true, "x") gives "<a><a>x</a></a>", and nested (2, false) gives just
    // "<a><a>", which stays open to the end of the text.
    return repeated ("<a>", depth) + inside + (closed ? repeated ("</a>", depth) : std::string());
}

// Runs isShallowXml over the string's bytes and full size, with the library's maxXmlDepth unless a
// test passes its own bound; a string holding a zero byte is passed whole, so the zero byte cases
// do reach the check.
bool shallow (const std::string& bytes, int maxDepth = vantor::maxXmlDepth)
{
    return vantor::isShallowXml (bytes.data(), bytes.size(), maxDepth);
}

// Well past the bound, and far short of what would hurt a test's stack if the check let it by.
constexpr int deep = 200;
} // namespace

// Each case is a text and the answer isShallowXml must give at the default bound: true lets the
// text go on to the parser, false refuses it.
TEST (XmlTree, ShallowXmlTable)
{
    const auto bound = vantor::maxXmlDepth;
    // Appended inside or after some construct, these 200 open elements decide the answer: it is
    // false where the check must count them because the parser reads them as start tags, and true
    // where they sit in a comment, CDATA, a quoted value or after the root.
    const auto tail = nested (deep, false); // what a hostile document hides behind its trick

    struct Case
    {
        const char* what;
        std::string text;
        bool shallow;
    };
    // The bound cases show that depth is the number of elements open at once, closed or not:
    // maxXmlDepth passes and one more fails. Self-closing tags, quoted values, comments, CDATA and
    // processing instructions add nothing, and bytes after a zero byte or after the root element
    // are not looked at.
    const Case cases[] = {
        { "empty input", "", true },
        { "our own chunk",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMS randomAmount=\"0.3\" preset=\"0\" presetName=\"Init\">"
          "<PARAM id=\"rise\" value=\"10.0\"/><EXTRA category=\"Generated\" sound=\"gen:crackle\"/>"
          "<VARY rate=\"13\"><RANGE id=\"rise\" range=\"0.25\"/></VARY></PARAMS>",
          true },
        { "closed, exactly at the bound", nested (bound, true), true },
        { "closed, one deeper", nested (bound + 1, true), false },
        { "unclosed, exactly at the bound", nested (bound, false), true },
        { "unclosed, one deeper", nested (bound + 1, false), false },
        { "wide is not deep", "<r>" + repeated ("<a x=\"1\"></a>", 5000) + "</r>", true },
        { "self-closing tags open nothing", nested (bound, true, repeated ("<b/><b x=\"1\"/><b x='/'\n/>", 50)), true },
        { "a start tag's end inside quotes is not its end", repeated ("<a x=\"/>\" y='/>'>", bound + 1), false },
        { "start tags inside quotes are not counted",
          nested (bound, true, "<b v=\"" + nested (deep, false) + "\" w='<c><c>'/>"), true },
        { "comments are not counted", nested (bound, true, "<!-- " + tail + " -->"), true },
        { "CDATA is not counted", nested (bound, true, "<![CDATA[" + tail + "]]>"), true },
        { "processing instructions are not counted", nested (bound, true, "<?pi " + tail + " ?>"), true },
        { "a comment inside a start tag", "<r <!-- > --> a=\"1\">" + nested (bound - 1, true) + "</r>", true },
        { "text and entities", nested (bound, true, "x &amp; &lt;a&gt; &#60;b&#x3e; &apos;&quot;"), true },
        { "only what comes before a zero byte is XML", nested (3, true) + std::string (1, '\0') + tail, true },
        { "a zero byte ends an unclosed document", nested (bound, false) + std::string (1, '\0') + "<a>", true },
        { "non-ASCII text and values", "<a n=\"Caf\xc3\xa9\">\xc3\x89mile\xc2\xa0<b/></a>", true },
        { "a BOM and comments before the root", "\xef\xbb\xbf<!-- c --><?pi?>\n" + nested (bound, false), true },
        { "after the root nothing is parsed", "<r/>" + tail, true },

        // Refused outright.
        { "a DOCTYPE whose entity names itself", "<!DOCTYPE x [<!ENTITY e \"x&e;\">]><x>&e;</x>", false },
        { "a DOCTYPE after the header and a comment", "<?xml version=\"1.0\"?><!-- c --><!DOCTYPE x><x/>", false },
        { "a DOCTYPE in any letter case", "<!doctype x><x/>", false },
        { "a DOCTYPE where an element would start", "<x><!DOCTYPE y></x>", false },

        // Markup that hides start tags from a plain scan, though JUCE's parser reads them.
        { "an entity whose name opens a comment", "<r>&<!--;" + tail, false },
        { "an entity whose name opens CDATA", "<r>&<![CDATA[;" + tail + "]]>", false },
        { "an entity whose name is an element", "<r>&<b>;</r>", false },
        { "CDATA in lower case is no CDATA", "<g><r><![cdata[" + tail + "]]></r></g>", false },
        { "a stray quote in a start tag", "<r><a \"" + tail + "\">", false },
        { "an unquoted value", "<r><a x=y '" + tail + "'>", false },
        { "a comment with a quote inside a start tag", "<r <!-- \" --> >" + tail, false },
        { "an entity in a value that runs past its quote", "<r x=\"&e\";\">" + tail, false },

        // What the parser itself mishandles.
        { "a hex character reference at the very end", "<a>&#x", false },
        { "a hex character reference at the end of a value", "<a b=\"&#x12", false },
        { "an ampersand without a semicolon in text", "<a>&" + std::string (5000, '&'), false },
        { "a processing instruction before text", "<a><?pi?>t</a>", false },
        { "a processing instruction before a comment and text", "<a><?pi?><!-- c -->t</a>", false },
        { "a processing instruction before a doubtful space", "<a><?pi?>\xe3\x80\x80<b/></a>", false },
        { "a processing instruction before a doubtful space at the end", "<a><?pi?>\x1c", false },
        { "a processing instruction before a tag", "<a> <?pi?>\n<b/>t</a>", true },
        { "a character reference with a non-ASCII character", "<a>&#1\xc3\xa9;</a>", false },
        { "entities in a value cost the square of their number", "<a v=\"" + repeated ("x&amp;", 20000) + "\"/>", false },
        { "entities in text cost no more than their number", "<a>" + repeated ("x&amp;", 20000) + "</a>", true },

        // Characters whose meaning inside a tag depends on the locale or on how the bytes
        // became a string.
        { "a non-ASCII tag name", "<\xc3\xa9/>", false },
        { "a non-ASCII space in a start tag", "<a\xe3\x80\x80" "b=\"1\"/>", false },
        { "an overlong '<'", "<r>\xc0\xbc" "a>", false },
        { "a lone continuation byte", "<r>\x80" + tail, false },
        { "a sequence cut short", "<r>\xe3<!--" + tail, false },
    };

    // The case description is printed with any mismatch, so a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ (shallow (c.text), c.shallow) << c.what;
}

// The depth bound is the caller's argument: three nested elements pass at 3 and fail at 2, and at
// a bound of 0 an open element fails while a self-closing one passes. A null pointer with zero
// length counts as empty input and is accepted; with a nonzero length it is refused.
TEST (XmlTree, TheBoundIsTheCallers)
{
    const auto three = nested (3, true);
    EXPECT_TRUE (shallow (three, 3));
    EXPECT_FALSE (shallow (three, 2));
    EXPECT_FALSE (shallow (nested (1, false), 0));
    EXPECT_TRUE (shallow ("<a/>", 0));
    EXPECT_TRUE (vantor::isShallowXml (nullptr, 0));
    EXPECT_FALSE (vantor::isShallowXml (nullptr, 1));
}

TEST (XmlTree, ParseOutsideXmlParsesOnlyShallowText)
{
    // parseOutsideXml returns the parsed root element or null: this shallow input parses to PARAMS
    // with its one child.
    const auto good = vantor::parseOutsideXml ("<PARAMS a=\"1\"><PARAM id=\"x\"/></PARAMS>");
    ASSERT_NE (good, nullptr);
    EXPECT_EQ (good->getTagName(), "PARAMS");
    EXPECT_EQ (good->getNumChildElements(), 1);

    // A 100000-deep document, a DOCTYPE and text that is not XML all give null.
    EXPECT_EQ (vantor::parseOutsideXml (nested (100000, true)), nullptr);
    EXPECT_EQ (vantor::parseOutsideXml ("<!DOCTYPE x [<!ENTITY e \"x&e;\">]><x>&e;</x>"), nullptr);
    EXPECT_EQ (vantor::parseOutsideXml ("not xml"), nullptr);
}
