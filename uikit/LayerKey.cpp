/*
 * Builds a layer key value by value: each typed value becomes one or two 32-bit words, or a kept
 * text, and is folded into a running hash as it is added. Equality checks the hash, kind and
 * counts first, then each stored word and text, so within the word and text limits a hash
 * collision never makes two different keys equal.
 */
#include "LayerKey.h"

#include <cstring>

namespace cv
{
LayerKey::LayerKey (Kind k) noexcept : kind (k)
{
    // The kind is mixed in before any value, so keys of different kinds holding the same values
    // usually hash apart; equality still compares the kind directly.
    mix ((juce::uint64) k + 1);
}

void LayerKey::mix (juce::uint64 value) noexcept
{
    // The 64-bit golden-ratio mix of boost's hash_combine.
    hashValue ^= (size_t) (value + 0x9e3779b97f4a7c15ull + ((juce::uint64) hashValue << 6) + ((juce::uint64) hashValue >> 2));
}

void LayerKey::addWord (juce::uint32 word) noexcept
{
    // A key that outgrows its words would compare on its hash alone: make the array larger.
    jassert (wordCount < maxWords);
    if (wordCount < maxWords)
        words[(size_t) wordCount++] = word;
    mix (word);
}

LayerKey& LayerKey::add (float value) noexcept
{
    juce::uint32 bits;
    // Stored by bit pattern, so 0.0f and -0.0f give different keys, and a NaN matches a NaN with
    // the same bits.
    std::memcpy (&bits, &value, sizeof bits);
    addWord (bits);
    return *this;
}

LayerKey& LayerKey::add (double value) noexcept
{
    juce::uint64 bits;
    std::memcpy (&bits, &value, sizeof bits);
    addWord ((juce::uint32) bits);
    addWord ((juce::uint32) (bits >> 32));
    return *this;
}

LayerKey& LayerKey::add (int value) noexcept
{
    addWord ((juce::uint32) value);
    return *this;
}

LayerKey& LayerKey::add (bool value) noexcept
{
    addWord (value ? 1u : 0u);
    return *this;
}

LayerKey& LayerKey::add (juce::uint64 value) noexcept
{
    addWord ((juce::uint32) value);
    addWord ((juce::uint32) (value >> 32));
    return *this;
}

LayerKey& LayerKey::add (juce::Colour colour) noexcept
{
    addWord (colour.getARGB());
    return *this;
}

LayerKey& LayerKey::add (juce::Justification justification) noexcept
{
    addWord ((juce::uint32) justification.getFlags());
    return *this;
}

LayerKey& LayerKey::add (juce::Rectangle<float> area) noexcept
{
    return add (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

LayerKey& LayerKey::add (const void* identity) noexcept
{
    const auto bits = (juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (identity);
    addWord ((juce::uint32) bits);
    addWord ((juce::uint32) (bits >> 32));
    return *this;
}

LayerKey& LayerKey::add (const juce::String& text)
{
    jassert (textCount < maxTexts);
    if (textCount < maxTexts)
        texts[(size_t) textCount++] = text;
    // The text itself is kept for comparison; only its 64-bit hash enters the running hash.
    mix ((juce::uint64) text.hashCode64());
    return *this;
}

LayerKey& LayerKey::add (const juce::Font& font)
{
    // A font costs six words and two texts: two words for the typeface pointer, one each for
    // height, horizontal scale and kerning, one for the style flags, plus the name and style
    // texts.
    glyphs = true;
    return add (static_cast<const void*> (font.getTypefacePtr().get()), font.getTypefaceName(), font.getTypefaceStyle(),
                font.getHeight(), font.getHorizontalScale(), font.getExtraKerningFactor(), font.getStyleFlags());
}

bool LayerKey::operator== (const LayerKey& other) const noexcept
{
    if (hashValue != other.hashValue || kind != other.kind || wordCount != other.wordCount || textCount != other.textCount)
        return false;
    for (int i = 0; i < wordCount; ++i)
        if (words[(size_t) i] != other.words[(size_t) i])
            return false;
    for (int i = 0; i < textCount; ++i)
        if (texts[(size_t) i] != other.texts[(size_t) i])
            return false;
    return true;
}
} // namespace cv
