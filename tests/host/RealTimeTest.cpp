// The audio path through the VST3 interfaces under a host's real-time conditions:
// automation every block, no allocation of the plug-in's own, clean output.
#include "AllocationCounter.h"
#include "BlockRenderer.h"
#include "DemoSignal.h"
#include "HostTestSupport.h"
#include "SignalStats.h"
#include <gtest/gtest.h>
#include <optional>
#include <thread>

TEST (RealTime, TenSecondsOfAutomatedSmallBlocksAllocateOnlyWhatTheWrapperDoes)
{
    if (! drevane::test::countsMalloc())
        GTEST_SKIP() << "allocations are not counted in this build";

    auto plugin = drevane::test::loadBundle (48000.0, 32);
    ASSERT_NE (plugin, nullptr);
    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* p : plugin->getParameters())
        if (p != plugin->getBypassParameter() && p->getName (1024) != "Program")
            automated.push_back (p);

    drevane::host::BlockRenderer renderer (*plugin);
    juce::String error;
    ASSERT_TRUE (renderer.prepare (48000.0, 32, 2, error)) << error;
    const auto input = drevane::host::makeDemoSignal (48000.0, 10.0);
    juce::AudioBuffer<float> output;

    // JUCE 7.0.5's VST3 wrapper makes one small allocation in every process() call.
    constexpr std::int64_t allowedPerCall = 1;
    std::int64_t calls = 0, worst = 0, overBudget = 0;
    std::optional<drevane::test::AllocationScope> scope;
    drevane::host::RenderHooks hooks;
    // A host's automation: every parameter moves a little each block, on the audio thread.
    auto automate = [&] {
        for (size_t i = 0; i < automated.size(); ++i)
            automated[i]->setValue (0.5f + 0.45f * (float) std::sin (0.003 * (double) calls + (double) i));
    };
    hooks.beforeBlock = [&] (int) {
        automate();
        scope.emplace();
    };
    hooks.afterBlock = [&] (int) {
        const auto count = scope->count();
        scope.reset();
        ++calls;
        worst = std::max (worst, count);
        if (count > allowedPerCall)
            ++overBudget;
    };

    // Rendered on a thread of its own, as a DAW's audio thread would. One empty block with
    // parameter changes goes first, uncounted: JUCE's hosting side sizes its channel maps on
    // its first call, and glibc allocates the loaded module's thread-local storage on the
    // thread's first touch. The plug-in's first block of audio is counted.
    std::thread audioThread ([&] {
        automate();
        renderer.processEmptyBlock();
        renderer.render (input, output, { 32, false }, hooks);
    });
    audioThread.join();

    EXPECT_EQ (calls, 48000 * 10 / 32);
    EXPECT_EQ (overBudget, 0) << "worst call allocated " << worst << " times";
    const auto stats = drevane::host::analyse (output);
    EXPECT_TRUE (stats.allNormal()) << stats.format();
}
