#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <cstddef>
#include <memory>

namespace vantor
{
// XML from outside (state chunks, preset files) before and after JUCE's parser, which
// recurses once per nesting level and expands a DOCTYPE's entities recursively: a document
// nested 100,000 deep, or an entity that names itself, overflows the stack of whatever thread
// parses it. Any thread.

// Far deeper than anything real: our own documents nest three deep.
inline constexpr int maxXmlDepth = 32;

// Far more distinct tag and attribute names than any real document uses (ours some twenty, a
// broadcast WAV's metadata a few hundred at most).
inline constexpr int maxXmlNames = 1024;

// Far more copying than building the values of any real document costs: a path of 4096
// characters, each written as a character reference (as JUCE writes every character from 128
// on), copies some 34 MB.
inline constexpr std::size_t maxXmlCopiedBytes = 64u << 20;

// Whether `bytes` of XML text are safe to hand to JUCE's parser: it would open no element
// deeper than `maxDepth` (closed or not), it names at most maxXmlNames distinct tags and
// attributes (the parser's pool of names grows with the square of their number), building its
// quoted values copies at most maxXmlCopiedBytes, and there is no DOCTYPE. Linear, and never
// recurses: it follows the parser's own path through the text (comments, CDATA, processing
// instructions, quoted values and entities as the parser reads them, nothing after the root).
// Text on which that path would depend on the locale or on how the bytes became a string, and
// text on which the parser itself reads past the end, takes quadratic time or never ends, is
// refused. It may count deeper than the parser would go, never less.
bool isShallowXml (const char* text, std::size_t bytes, int maxDepth = maxXmlDepth);

// Far more than our own documents hold (a chunk or a preset has some twenty elements of a
// few attributes each). Turning a document into a tree, keeping it and copying it into every
// undo snapshot costs time and memory that grow with these counts, the attributes of one
// element with their square.
inline constexpr int maxXmlElements = 4096;
inline constexpr int maxXmlAttributes = 256;

// juce::parseXML for our own documents from outside (state chunks, preset files): null when
// the text is not shallow XML or holds more elements, or an element more attributes, than the
// bounds above, as when it does not parse.
std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text);

// juce::ValueTree::fromXml for XML from outside: text content, which a tree cannot hold, is
// skipped instead of asserting.
juce::ValueTree treeFromXml (const juce::XmlElement& xml);
} // namespace vantor
