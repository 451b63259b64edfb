#include "vantor/OutsideXml.h"
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

// The walk below repeats JUCE 7.0.5's XmlDocument (juce_core/xml/juce_XmlDocument.cpp): its
// path through the text (header, DOCTYPE, comments, CDATA, processing instructions, entities,
// quoted values, its spaces and name characters, its UTF-8 decoding), its pool of names and
// its building of quoted values piece by piece. When JUCE changes, check all of it against
// the new parser, re-run the OutsideXml tests (whose table hands every accepted document to
// juce::parseXML and compares the levels of the tree it builds) and the HostileXml tests, in
// the ASan build too, and the state and preset fuzz targets, then move this check to the new
// version.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "OutsideXml's check follows JUCE 7.0.5's XML parser: check its path through the text, its name pool and "
               "its copying of quoted values against the new parser and re-run the OutsideXml and HostileXml tests");

namespace vantor
{
namespace
{
// Walks XML text along the path JUCE 7.0.5's XmlDocument takes through it (its
// readNextElement, readChildElements, readQuotedString, readEntity and skipNextWhiteSpace
// make the same choices at the same characters), without recursion, counting the elements
// whose children are being read (how deep the parser's recursion goes), the distinct names
// it pools and what it copies to build quoted values. Where that path would depend on what
// the walk cannot know (the locale's idea of a space or a letter, how the caller turned
// bytes into a string) or where the parser itself goes wrong, the text is refused.
class JuceXmlParserWalk
{
public:
    JuceXmlParserWalk (const char* t, std::size_t n, int limit)
        : text (reinterpret_cast<const unsigned char*> (t)), end (n), maxDepth (limit)
    {
    }

    bool isSafe()
    {
        const bool safe = walk();
        return safe && ! damaged;
    }

private:
    // How reading one element ends, as the parser's readNextElement returns: no element (no
    // tag name), an element without children, an element whose children follow, or the text
    // ran out inside its start tag.
    enum class Element { none, done, opened, truncated, refused };
    // One pass of the parser's readChildElements loop: more children follow, this element's
    // children end, or nothing more is read at any level.
    enum class Child { more, ended, stop, refused };
    enum class Place { outside, content, tag };

    const unsigned char* text;
    std::size_t end;
    int maxDepth;
    std::size_t pos = 0;
    int depth = 0;
    // The parser's own flag: once it is set no element opens any more, bar one whose start
    // tag is being read.
    bool outOfData = false;
    mutable bool damaged = false;
    std::unordered_set<std::string_view> names;
    // What the parser would copy while building quoted values, in bytes.
    std::size_t copiedBytes = 0;

    //==========================================================================
    // UTF-8 as JUCE decodes it; `end` counts as the terminating zero and is never read past.
    // A damaged sequence (a lone continuation byte, a missing one, an overlong ASCII
    // character) marks the text damaged: JUCE's parser steps over such a sequence by its
    // first byte alone and so over whatever follows it, and in a string made byte by byte
    // the same bytes mean other characters again.
    juce::juce_wchar decodeAt (std::size_t p, std::size_t& next) const
    {
        if (p >= end)
        {
            next = p;
            return 0;
        }
        std::uint32_t n = text[p++];
        if (n >= 0x80)
        {
            std::uint32_t mask = 0x7f, bit = 0x40;
            int extra = 0;
            for (; (n & bit) != 0 && bit > 0x8; bit >>= 1, ++extra)
                mask >>= 1;
            n &= mask;
            const int expected = extra;
            for (; extra > 0 && p < end && (text[p] & 0xc0) == 0x80; --extra)
                n = (n << 6) | (text[p++] & 0x3f);
            if (expected == 0 || extra > 0 || n < 0x80 || n > 0x10ffff)
                damaged = true;
        }
        next = p;
        return (juce::juce_wchar) n;
    }

    juce::juce_wchar peek (int ahead = 0) const
    {
        auto p = pos;
        for (;;)
        {
            std::size_t next;
            const auto c = decodeAt (p, next);
            if (c == 0 || ahead-- == 0)
                return c;
            p = next;
        }
    }

    void advance (int count = 1)
    {
        for (std::size_t next; count > 0 && decodeAt (pos, next) != 0; --count)
            pos = next;
    }

    bool at (const char* s, bool ignoringCase = false) const
    {
        auto p = pos;
        for (; *s != 0; ++s)
        {
            std::size_t next;
            auto c = decodeAt (p, next);
            if (ignoringCase)
                c = juce::CharacterFunctions::toUpperCase (c);
            if (c != (juce::juce_wchar) (unsigned char) *s)
                return false;
            p = next;
        }
        return true;
    }

    // Moves just past the next `s`; false (at the end) when there is none.
    bool skipPast (const char* s)
    {
        for (; peek() != 0; advance())
        {
            if (at (s))
            {
                advance ((int) std::strlen (s));
                return true;
            }
        }
        return false;
    }

    static bool isSpace (juce::juce_wchar c) { return c == ' ' || (c >= 9 && c <= 13); }

    // A space to some C libraries or locales and not to others (JUCE asks iswspace).
    static bool mayBeSpace (juce::juce_wchar c)
    {
        return (c >= 0x1c && c <= 0x1f) || c == 0x85 || c == 0xa0 || c == 0x1680 || c == 0x180e
               || (c >= 0x2000 && c <= 0x200b) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f
               || c == 0x3000 || c == 0xfeff;
    }

    // JUCE's name characters below 128. From 160 on it asks iswalnum, which depends on the
    // locale, so inside a tag the walk refuses any character from 128 on.
    static bool isNameChar (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
               || c == '-' || c == ':' || c == '.';
    }

    static bool isPlainInTag (juce::juce_wchar c) { return c < 0x80 && ! mayBeSpace (c); }

    //==========================================================================
    // The parser's skipNextWhiteSpace: spaces, comments, processing instructions. Inside a
    // tag a doubtful space decides the path, so there the walk refuses (false) when it stops
    // at one, or at any other character from 128 on. Outside the root, taking it as a space
    // is the path that parses more. Between elements the parser reads text from where the
    // spaces began either way, which makes a doubtful space no matter, but it also stops that
    // text at a processing instruction it skipped, never to move on: an instruction followed
    // by anything but a tag (or by a doubtful space) sends it round for ever, refused too.
    bool skipSpace (Place place)
    {
        bool afterInstruction = false;
        for (;;)
        {
            for (;; advance())
            {
                const auto c = peek();
                if (isSpace (c))
                    continue;
                if (place == Place::tag || ! mayBeSpace (c))
                    break;
                if (place == Place::content && afterInstruction)
                    return false;
            }

            if (peek() == 0)
            {
                outOfData = true;
                return true;
            }

            if (at ("<!--"))
            {
                advance (4);
                if (! skipPast ("-->"))
                    outOfData = true;
            }
            else if (at ("<?"))
            {
                advance (2);
                if (! skipPast ("?>"))
                    outOfData = true;
                afterInstruction = true;
            }
            else
            {
                break;
            }

            if (outOfData)
                return true;
        }

        if (place == Place::tag)
            return isPlainInTag (peek());
        if (place == Place::content && afterInstruction)
            return peek() == '<';
        return true;
    }

    void skipName()
    {
        while (isNameChar (peek()))
            advance();
    }

    // A tag or attribute name, remembered: JUCE keeps every distinct name in one sorted pool
    // for the life of the module, and each new one costs a move of all the others.
    bool skipNoted()
    {
        const auto start = pos;
        skipName();
        names.insert (std::string_view (reinterpret_cast<const char*> (text) + start, pos - start));
        return (int) names.size() <= maxXmlNames;
    }

    // The parser's readEntity, from the '&'. In text, an entity whose name starts with a tag
    // would be parsed again as elements, and one with no semicolon after it sends every later
    // '&' of the text searching to the end (the text does not parse anyway): both refused.
    bool readEntity (Place place)
    {
        advance(); // the '&'

        if (peek() == '#')
        {
            advance();
            if (peek() == 'x' || peek() == 'X')
            {
                advance();
                for (int digits = 0; peek() != ';'; advance())
                {
                    if (peek() >= 0x80)
                        return false;
                    if (juce::CharacterFunctions::getHexDigitValue (peek()) < 0 || ++digits > 8)
                        break;
                }
                // The parser steps over whatever ended the digits, even the end of the text,
                // and reads on beyond it.
                if (peek() == 0)
                    return false;
                advance();
            }
            else if (peek() >= '0' && peek() <= '9')
            {
                for (int digits = 0;; advance())
                {
                    if (peek() == 0)
                        return true; // the caller meets the end next
                    // Counted in characters: bytes from 128 on count otherwise in a string
                    // made byte by byte.
                    if (peek() >= 0x80)
                        return false;
                    if (peek() == ';' || ++digits > 12)
                        break;
                }
                advance();
            }
            return true;
        }

        // A named entity, or any name up to the next semicolon, which the parser passes on
        // as it stands when no DOCTYPE defines it.
        const bool namesATag = peek() == '<' && peek (1) != ';' && peek (1) != 0;
        if (! skipPast (";"))
        {
            outOfData = true;
            return place != Place::content;
        }
        return ! (place == Place::content && namesATag);
    }

    // The parser's readQuotedString, from the opening quote. The parser builds the value in a
    // juce::String one piece at a time (each run of plain text, each entity), and a String
    // grows by exactly what is appended, so every piece copies the whole value so far: the
    // copying is counted against maxXmlCopiedBytes, an entity's share at most what its text
    // could stand for.
    bool readQuoted()
    {
        const auto quote = peek();
        advance();
        std::size_t valueBytes = 0;
        auto runStart = pos;
        const auto appended = [this, &valueBytes] (std::size_t bytes)
        {
            valueBytes += bytes;
            copiedBytes += valueBytes;
            return copiedBytes <= maxXmlCopiedBytes;
        };

        for (;;)
        {
            const auto c = peek();
            if (c == 0)
            {
                outOfData = true;
                return true;
            }
            if (c != quote && c != '&')
            {
                advance();
                continue;
            }
            if (pos > runStart && ! appended (pos - runStart))
                return false;
            if (c == quote)
            {
                advance();
                return true;
            }

            const auto entityStart = pos;
            const bool numeric = peek (1) == '#';
            if (! readEntity (Place::tag))
                return false;
            if (! appended (numeric ? std::min<std::size_t> (pos - entityStart, 4) : pos - entityStart))
                return false;
            if (outOfData)
                return true;
            runStart = pos;
        }
    }

    // The parser's readNextElement, up to where it would read the element's children.
    Element readElement (Place place)
    {
        if (! skipSpace (place))
            return Element::refused;
        if (outOfData || peek() != '<')
            return Element::none;
        if (at ("<!DOCTYPE", true))
            return Element::refused;

        advance();
        if (! isNameChar (peek()))
        {
            // The parser allows a gap before the name.
            if (! isPlainInTag (peek()) || ! skipSpace (Place::tag))
                return Element::refused;
            if (outOfData)
                return Element::truncated;
            if (! isNameChar (peek()))
                return Element::none;
        }
        if (! skipNoted())
            return Element::refused;

        for (;;)
        {
            if (! skipSpace (Place::tag))
                return Element::refused;
            if (outOfData)
                return Element::truncated;

            const auto c = peek();
            if (c == '/' && peek (1) == '>')
            {
                advance (2);
                return Element::done;
            }
            if (c == '>')
            {
                advance();
                return Element::opened;
            }
            if (! isNameChar (c))
                return Element::done; // a character that starts no attribute ends the element

            if (! skipNoted())
                return Element::refused;
            if (! skipSpace (Place::tag))
                return Element::refused;
            if (outOfData)
                return Element::truncated;
            const bool equals = peek() == '=';
            advance();
            if (! equals)
                return Element::done;

            if (! skipSpace (Place::tag))
                return Element::refused;
            if (outOfData)
                return Element::truncated;
            if (peek() != '"' && peek() != '\'')
                return Element::done; // an unquoted value ends the element too

            if (! readQuoted())
                return Element::refused;
            if (outOfData)
                return Element::truncated;
        }
    }

    // One pass of the parser's readChildElements loop.
    Child readChild()
    {
        if (! skipSpace (Place::content))
            return Child::refused;
        if (outOfData)
            return Child::stop;

        if (peek() == '<')
        {
            if (peek (1) == '/')
            {
                // Without a '>' the parser stays here, and every enclosing element then ends
                // at this same place.
                return skipPast (">") ? Child::ended : Child::stop;
            }

            if (at ("<![CDATA["))
            {
                advance (9);
                return skipPast ("]]>") ? Child::more : Child::stop;
            }

            return afterElement (readElement (Place::content));
        }

        // Text up to the next tag; comments inside it are skipped.
        for (;;)
        {
            const auto c = peek();
            if (c == 0)
                return Child::stop;
            if (c == '&')
            {
                if (! readEntity (Place::content))
                    return Child::refused;
                continue;
            }
            if (c != '<')
            {
                advance();
                continue;
            }
            if (! at ("<!--"))
                return Child::more;
            advance (4);
            if (! skipPast ("-->"))
                return Child::stop;
        }
    }

    Child afterElement (Element element)
    {
        switch (element)
        {
            case Element::none: return Child::ended;
            case Element::done: return Child::more;
            case Element::opened: return ++depth <= maxDepth ? Child::more : Child::refused;
            // The start tag may still end in '>' and open one level more.
            case Element::truncated: return depth + 1 <= maxDepth ? Child::stop : Child::refused;
            case Element::refused: break;
        }
        return Child::refused;
    }

    bool walk()
    {
        if (peek() == 0)
            return true; // nothing for the parser to read

        // The header, then a DOCTYPE where the parser would read one.
        if (! skipSpace (Place::outside) || outOfData)
            return true;
        if (at ("<?xml"))
        {
            if (! skipPast ("?>"))
                return true; // a malformed header: nothing is parsed
            if (! skipSpace (Place::outside) || outOfData)
                return true;
        }
        if (at ("<!DOCTYPE", true))
            return false;

        // The root, then the children of each element opened, one level each. The parser
        // reads nothing after the root.
        for (auto next = afterElement (readElement (Place::outside));; next = readChild())
        {
            switch (next)
            {
                case Child::refused: return false;
                case Child::stop: return true;
                case Child::ended: --depth; break;
                case Child::more: break;
            }
            if (depth <= 0)
                return true;
        }
    }
};
} // namespace

bool isSafeForJuceXmlParser (const char* text, std::size_t bytes, int maxDepth)
{
    if (text == nullptr)
        return bytes == 0;
    return JuceXmlParserWalk (text, bytes, maxDepth).isSafe();
}

namespace
{
// Counts elements and attributes, giving up once either passes its bound. The depth is
// bounded already, so recursing is safe.
bool withinSize (const juce::XmlElement& xml, int& elements)
{
    if (++elements > maxXmlElements || xml.getNumAttributes() > maxXmlAttributes)
        return false;
    for (auto* child : xml.getChildIterator())
        if (! child->isTextElement() && ! withinSize (*child, elements))
            return false;
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    if (! isSafeForJuceXmlParser (utf8, std::strlen (utf8)))
        return nullptr;

    auto xml = juce::parseXML (text);
    int elements = 0;
    if (xml == nullptr || ! withinSize (*xml, elements))
        return nullptr;
    return xml;
}

juce::ValueTree treeFromXml (const juce::XmlElement& xml)
{
    if (xml.isTextElement() || xml.getTagName().isEmpty())
        return {};

    juce::ValueTree tree (xml.getTagName());

    for (int i = 0; i < xml.getNumAttributes(); ++i)
        tree.setProperty (xml.getAttributeName (i), xml.getAttributeValue (i), nullptr);

    for (auto* child : xml.getChildIterator())
        if (auto childTree = treeFromXml (*child); childTree.isValid())
            tree.appendChild (childTree, nullptr);

    return tree;
}
} // namespace vantor
