#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <cstddef>
#include <memory>

namespace vantor
{
// XML from outside (state chunks, preset files, the metadata inside sound files) before and
// after JUCE's parser, which recurses once per nesting level and expands a DOCTYPE's entities
// recursively: a document nested 100,000 deep, or an entity that names itself, overflows the
// stack of whatever thread parses it. Any thread.

// Far deeper than anything real: our own documents nest three deep, a recorder's iXML or a
// broadcast WAV's axml a handful.
inline constexpr int maxXmlDepth = 32;

// Whether `bytes` of XML text are safe to hand to JUCE's parser: it would open no element
// deeper than `maxDepth` (closed or not), and there is no DOCTYPE. Linear, and never recurses:
// it follows the parser's own path through the text (comments, CDATA, processing
// instructions, quoted values and entities as the parser reads them, nothing after the root).
// Text on which that path would depend on the locale or on how the bytes became a string, and
// text on which the parser itself reads past the end, takes quadratic time or never ends, is
// refused. It may count deeper than the parser would go, never less.
bool isShallowXml (const char* text, std::size_t bytes, int maxDepth = maxXmlDepth);

// juce::parseXML for text from outside: null when the text is not shallow XML, as when it
// does not parse.
std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text);

// juce::ValueTree::fromXml for XML from outside: text content, which a tree cannot hold, is
// skipped instead of asserting.
juce::ValueTree treeFromXml (const juce::XmlElement& xml);
} // namespace vantor
