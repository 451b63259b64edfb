// A state restored through the host must keep its values even when its stored program
// index lies outside the program list: the edit controller's program parameter follows
// the processor's reported index and would otherwise load a program over the restore.
#include "PluginHost.h"
#include <gtest/gtest.h>

namespace
{
// The plug-in's own chunk inside the host's saved state, and what follows it (the
// wrapper's private block).
struct ComponentState
{
    // The whole host state as XML: split() leaves chunk null when it or its IComponent child is
    // missing.
    std::unique_ptr<juce::XmlElement> hostState;
    // The plug-in's own XML, decoded from the first part of the IComponent block.
    std::unique_ptr<juce::XmlElement> chunk;
    // The bytes after the plug-in's own chunk, kept untouched so that join() can put them back.
    juce::MemoryBlock trailer;
};

// Undoes the host's nesting: the outer XML, then the base64 IComponent text, then the plug-in's
// binary chunk at its start. Any step that fails returns early with chunk still null, which the
// test asserts against.
ComponentState split (const juce::MemoryBlock& saved)
{
    ComponentState s;
    s.hostState = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    if (s.hostState == nullptr || s.hostState->getChildByName ("IComponent") == nullptr)
        return s;

    juce::MemoryBlock component;
    component.fromBase64Encoding (s.hostState->getChildByName ("IComponent")->getAllSubText());
    // Nine bytes is the smallest block that holds JUCE's 8-byte binary-XML header plus the
    // terminating zero.
    if (component.getSize() < 9)
        return s;

    // JUCE's binary XML keeps a little-endian text length at offset 4, after a 4-byte marker, then
    // the text and a zero byte, so the plug-in's part is 9 + length bytes. A length of 100 gives
    // 109 bytes, and everything after that is the trailer.
    const auto ownSize = 9 + (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
    // A length that claims more than the block holds leaves chunk null instead of reading past the
    // end.
    if (ownSize > component.getSize())
        return s;

    s.chunk = juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) ownSize);
    s.trailer.append (static_cast<const char*> (component.getData()) + ownSize, component.getSize() - ownSize);
    return s;
}

// The inverse of split(). It dereferences chunk, hostState and the IComponent child, so it needs a
// state whose split succeeded.
juce::MemoryBlock join (const ComponentState& s)
{
    juce::MemoryBlock component;
    juce::AudioProcessor::copyXmlToBinary (*s.chunk, component);
    component.append (s.trailer.getData(), s.trailer.getSize());

    // Edits a copy, so the state passed in stays as split() left it.
    juce::XmlElement hostState (*s.hostState);
    auto* element = hostState.getChildByName ("IComponent");
    element->deleteAllChildElements();
    element->addTextElement (component.toBase64Encoding());

    juce::MemoryBlock saved;
    juce::AudioProcessor::copyXmlToBinary (hostState, saved);
    return saved;
}

// Returns the stored value of the "rise" parameter, or -1 when there is none; -1 is far from 321,
// so a missing entry fails the check.
double riseOf (const juce::XmlElement& chunk)
{
    for (auto* child : chunk.getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == "rise")
            return child->getDoubleAttribute ("value");
    return -1.0;
}
} // namespace

TEST (ProgramRestore, StoredIndexOutsideTheListKeepsTheRestoredValues)
{
    juce::String error;
    auto plugin = drevane::host::loadPlugin (DREVANE_BUNDLE_PATH, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_EQ (plugin->getNumPrograms(), 9);

    // 9, 12 and -2 lie outside the nine programs (0–8), and 3 is a valid index for comparison.
    // Each round starts from the state the previous round restored, since the same instance is
    // reused.
    for (int stored : { 9, 12, -2, 3 })
    {
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        auto state = split (saved);
        ASSERT_NE (state.chunk, nullptr);

        // The stored index, a custom program name and a rise of 321 are all written into the chunk
        // before it is restored.
        state.chunk->setAttribute ("preset", stored);
        state.chunk->setAttribute ("presetName", "Mine");
        for (auto* child : state.chunk->getChildWithTagNameIterator ("PARAM"))
            if (child->getStringAttribute ("id") == "rise")
                child->setAttribute ("value", 321.0);

        const auto edited = join (state);
        plugin->setStateInformation (edited.getData(), (int) edited.getSize());

        juce::MemoryBlock again;
        plugin->getStateInformation (again);
        const auto restored = split (again);
        ASSERT_NE (restored.chunk, nullptr);
        // The 0.05 tolerance allows for the value's float round trip through the parameter.
        EXPECT_NEAR (riseOf (*restored.chunk), 321.0, 0.05) << "stored program " << stored;
        EXPECT_EQ (restored.chunk->getStringAttribute ("presetName"), "Mine") << stored;
        // The out-of-range index itself must come back as it was stored, not be clamped into the
        // list.
        EXPECT_EQ (restored.chunk->getIntAttribute ("preset"), stored);
    }
}
