// A project whose stored state chunk holds XML nested 100,000 deep, restored into the real
// plug-in through the host: the restore runs on the host's thread, where JUCE's recursive
// parser would overflow the stack. The plug-in ignores the chunk and keeps its state, plays on
// with finite output, and the instance closes as usual.
#include "BlockRenderer.h"
#include "HostTestSupport.h"
#include "HostileFiles.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

using drevane::test::HostState;

namespace
{

std::string deeplyNestedState (int depth)
{
    std::string text = "<PARAMS preset=\"3\" presetName=\"Deep\"><PARAM id=\"rise\" value=\"5\"/>";
    text.reserve (text.size() + (size_t) depth * 7 + 16);
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</PARAMS>";
}

bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (c, i)))
                return false;
    return true;
}
} // namespace

TEST (HostileChunk, ADeeplyNestedChunkIsIgnoredThroughTheHost)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (drevane::test::setIfPresent (*plugin, "rise", "77"));

    auto renderer = std::make_unique<drevane::host::BlockRenderer> (*plugin);
    juce::String error;
    ASSERT_TRUE (renderer->prepare (48000.0, 512, 2, error)) << error;
    const auto input = drevane::test::normalFloatSignal (24000);
    juce::AudioBuffer<float> output;
    renderer->render (input, output, {});
    drevane::test::pumpMessages (50);

    const auto before = HostState::of (*plugin);
    const auto chunkBefore = before.chunk();
    ASSERT_NE (chunkBefore, nullptr);

    // The host's saved state with the plug-in's own chunk replaced, its wrapper's block kept.
    auto hostile = HostState::of (*plugin);
    const auto size = hostile.chunkSize();
    ASSERT_GT (size, 0u);
    auto component = drevane::test::framedStateChunk (deeplyNestedState (100000));
    component.append (static_cast<const char*> (hostile.component.getData()) + size, hostile.component.getSize() - size);
    hostile.component = component;
    hostile.restoreInto (*plugin);

    renderer->render (input, output, {});
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.0f);
    drevane::test::pumpMessages (50);

    const auto chunkAfter = HostState::of (*plugin).chunk();
    ASSERT_NE (chunkAfter, nullptr);
    EXPECT_TRUE (chunkAfter->isEquivalentTo (chunkBefore.get(), false))
        << "  got: " << chunkAfter->toString (juce::XmlElement::TextFormat().singleLine()).toStdString()
        << "\nwant: " << chunkBefore->toString (juce::XmlElement::TextFormat().singleLine()).toStdString();

    // Closes as usual: its message thread and loader stop.
    renderer->release();
    renderer.reset();
    plugin.reset();
}
