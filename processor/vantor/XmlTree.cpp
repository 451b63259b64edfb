#include "vantor/XmlTree.h"
#include <algorithm>
#include <cstring>

namespace vantor
{
namespace
{
// The position just past the first `terminator` at or after `from`, or `end` when there is none.
std::size_t pastTerminator (const char* text, std::size_t from, std::size_t end, const char* terminator)
{
    const auto length = std::strlen (terminator);
    for (auto i = from; i + length <= end; ++i)
        if (std::memcmp (text + i, terminator, length) == 0)
            return i + length;
    return end;
}

bool startsWithIgnoringCase (const char* text, std::size_t at, std::size_t end, const char* prefix);

// Past white space, comments and processing instructions, as JUCE's parser skips them
// between the parts of a tag.
std::size_t skipSpace (const char* text, std::size_t from, std::size_t end)
{
    for (;;)
    {
        while (from < end && juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) (unsigned char) text[from]))
            ++from;
        if (startsWithIgnoringCase (text, from, end, "<!--"))
            from = pastTerminator (text, from + 4, end, "-->");
        else if (from + 1 < end && text[from] == '<' && text[from + 1] == '?')
            from = pastTerminator (text, from + 2, end, "?>");
        else
            return from;
    }
}

// Past the characters JUCE's parser takes as part of a name (ASCII letters, digits, '_', '-',
// ':', '.'; any byte above 127 counts too, so that a name in UTF-8 is never cut short).
std::size_t skipName (const char* text, std::size_t from, std::size_t end)
{
    while (from < end)
    {
        const auto c = (unsigned char) text[from];
        if (! (c >= 128 || juce::CharacterFunctions::isLetterOrDigit ((juce::juce_wchar) c) || c == '_' || c == '-'
               || c == ':' || c == '.'))
            break;
        ++from;
    }
    return from;
}

bool startsWithIgnoringCase (const char* text, std::size_t at, std::size_t end, const char* prefix)
{
    const auto length = std::strlen (prefix);
    if (at + length > end)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) (unsigned char) text[at + i])
            != (juce::juce_wchar) (unsigned char) prefix[i])
            return false;
    return true;
}
} // namespace

bool isShallowXml (const char* text, std::size_t bytes, int maxDepth)
{
    if (text == nullptr)
        return bytes == 0;

    // JUCE's parser stops at the first zero.
    bytes = (std::size_t) (std::find (text, text + bytes, '\0') - text);

    int depth = 0;
    std::size_t i = 0;
    while (i < bytes)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }

        if (startsWithIgnoringCase (text, i, bytes, "<!--"))
            i = pastTerminator (text, i + 4, bytes, "-->");
        else if (startsWithIgnoringCase (text, i, bytes, "<![CDATA["))
            i = pastTerminator (text, i + 9, bytes, "]]>");
        else if (startsWithIgnoringCase (text, i, bytes, "<!DOCTYPE"))
            return false; // our documents never carry one, and its entities expand recursively
        else if (i + 1 < bytes && text[i + 1] == '?')
        {
            // Inside an element, JUCE's parser skips a processing instruction and then steps
            // back before it to read the text that follows, for ever.
            if (depth > 0)
                return false;
            i = pastTerminator (text, i + 2, bytes, "?>");
        }
        else if (i + 1 < bytes && text[i + 1] == '/')
        {
            depth = juce::jmax (0, depth - 1);
            i = pastTerminator (text, i + 2, bytes, ">");
        }
        else
        {
            // A start tag, read as JUCE's parser reads it: the name, then attributes, each a
            // name, '=' and a quoted value, up to '>' (an element that holds children) or
            // "/>". At anything else the parser gives up on the tag and reads on from there as
            // text, and so does this scan.
            auto j = skipName (text, skipSpace (text, i + 1, bytes), bytes);
            for (;;)
            {
                j = skipSpace (text, j, bytes);
                if (j + 1 < bytes && text[j] == '/' && text[j + 1] == '>')
                {
                    j += 2;
                    break;
                }
                if (j < bytes && text[j] == '>')
                {
                    ++j;
                    if (++depth > maxDepth)
                        return false;
                    break;
                }
                const auto name = j;
                j = skipName (text, j, bytes);
                if (j == name)
                    break;
                j = skipSpace (text, j, bytes);
                if (j >= bytes || text[j] != '=')
                    break;
                j = skipSpace (text, j + 1, bytes);
                if (j >= bytes || (text[j] != '"' && text[j] != '\''))
                    break;
                const char quote[2] = { text[j], 0 };
                j = pastTerminator (text, j + 1, bytes, quote);
            }
            i = juce::jmax (j, i + 1);
        }
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    if (! isShallowXml (utf8, std::strlen (utf8)))
        return nullptr;
    return juce::parseXML (text);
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
