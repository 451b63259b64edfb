#include "vantor/XmlTree.h"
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

    int depth = 0;
    std::size_t i = 0;
    while (i < bytes)
    {
        if (text[i] == 0)
            break; // JUCE's parser stops at the first zero too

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
            i = pastTerminator (text, i + 2, bytes, "?>");
        else if (i + 1 < bytes && text[i + 1] == '/')
        {
            depth = juce::jmax (0, depth - 1);
            i = pastTerminator (text, i + 2, bytes, ">");
        }
        else
        {
            // A start tag: up to its '>', past quoted attribute values.
            bool empty = false;
            for (++i; i < bytes && text[i] != 0; ++i)
            {
                const char c = text[i];
                if (c == '"' || c == '\'')
                {
                    const char quote[2] = { c, 0 };
                    i = pastTerminator (text, i + 1, bytes, quote) - 1;
                    continue;
                }
                if (c == '>')
                {
                    empty = text[i - 1] == '/';
                    ++i;
                    break;
                }
            }
            if (! empty && ++depth > maxDepth)
                return false;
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
