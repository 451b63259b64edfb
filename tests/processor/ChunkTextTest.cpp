// The text inside a host's chunk comes from outside: damaged UTF-8 must be refused before
// anything reads it as text, while honest non-ASCII text is kept.
#include "HostileFiles.h"
#include "StateHelpers.h"
#include <gtest/gtest.h>

using namespace drevane::test;

namespace
{
juce::MemoryBlock framed (const juce::MemoryBlock& text)
{
    return framedStateChunk (text.getData(), text.getSize(), false);
}

juce::MemoryBlock bytesOf (const char* text, std::initializer_list<unsigned char> tail = {})
{
    juce::MemoryBlock block (text, std::strlen (text));
    for (auto byte : tail)
        block.append (&byte, 1);
    return block;
}
} // namespace

TEST (ChunkText, DamagedUtf8IsRefusedAndHonestTextKept)
{
    sablewake::SablewakeProcessor p;
    setPlain (p, "rise", 77.0f);
    const auto before = saveState (p);

    juce::MemoryOutputStream decoded;
    ASSERT_TRUE (juce::Base64::convertFromBase64 (decoded, "VkMyITwAAAA8/Pz8/Pz8/Pz8/Pz8cGFyVmFtQ80=")); // found by fuzzing
    const auto found = decoded.getMemoryBlock();
    const juce::MemoryBlock damaged[] = {
        found,
        // A multi-byte sequence cut off by the chunk's end.
        framed (bytesOf ("<PARAMS><PARAM id=\"rise\" value=\"321\"/></PARAMS>", { 0xf0, 0x9f })),
        // A lead byte that promises more bytes than UTF-8 has.
        framed (bytesOf ("<PARAMS presetName=\"", { 0xfc, 0x80, 0x80, 0x80, 0x80, 0x80, '"', '/', '>' })),
    };
    for (const auto& chunk : damaged)
    {
        loadState (p, chunk);
        EXPECT_EQ (saveState (p), before);
    }

    loadState (p, framed (bytesOf ("<PARAMS presetName=\"Caf", { 0xc3, 0xa9, '"', '>', '<', '/', 'P', 'A', 'R', 'A', 'M', 'S', '>', 0 })));
    EXPECT_EQ (p.getCurrentPresetName(), juce::String::fromUTF8 ("Caf\xc3\xa9"));
}
