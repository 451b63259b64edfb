#pragma once
// What a cached picture depends on, apart from where it lands: its kind and the values its
// painter reads, added one by one as typed values (numbers, colours, fonts, texts, flags) and
// hashed as they come. Two keys are equal when kind and every value are. Cheap to make on every
// paint: it allocates nothing, and a text or font name is shared, not copied.
#include <juce_graphics/juce_graphics.h>

#include <array>

namespace cv
{
class LayerKey
{
public:
    enum class Kind { panel, screen, knobBase, knobCap, knobArc, knobPointer, buttonFace, text, knobValue, picture };

    LayerKey() noexcept : LayerKey (Kind::panel) {}
    explicit LayerKey (Kind kind) noexcept;

    LayerKey& add (float value) noexcept;
    LayerKey& add (double value) noexcept;
    LayerKey& add (int value) noexcept;
    LayerKey& add (bool value) noexcept;
    // A 64-bit count, such as an object's serial number.
    LayerKey& add (juce::uint64 value) noexcept;
    LayerKey& add (juce::Colour colour) noexcept;
    LayerKey& add (juce::Justification justification) noexcept;
    LayerKey& add (juce::Rectangle<float> area) noexcept;
    // The identity of an object (a sample, a typeface), never dereferenced.
    LayerKey& add (const void* identity) noexcept;
    LayerKey& add (const juce::String& text);
    // Everything glyphs depend on: typeface, name, style, height, scale, kerning, flags.
    LayerKey& add (const juce::Font& font);

    LayerKey& add (const char* text) { return add (juce::String (text)); }

    template <typename First, typename Second, typename... Rest>
    LayerKey& add (const First& first, const Second& second, const Rest&... rest)
    {
        add (first);
        add (second);
        (add (rest), ...);
        return *this;
    }

    // Whether a font went in: the picture holds glyphs.
    bool holdsGlyphs() const noexcept { return glyphs; }

    size_t hash() const noexcept { return hashValue; }
    bool operator== (const LayerKey& other) const noexcept;
    bool operator!= (const LayerKey& other) const noexcept { return ! operator== (other); }

private:
    static constexpr int maxWords = 28, maxTexts = 6;

    void addWord (juce::uint32 word) noexcept;
    void mix (juce::uint64 value) noexcept;

    Kind kind;
    std::array<juce::uint32, maxWords> words {};
    std::array<juce::String, maxTexts> texts;
    int wordCount = 0, textCount = 0;
    bool glyphs = false;
    size_t hashValue = 0;
};
} // namespace cv
