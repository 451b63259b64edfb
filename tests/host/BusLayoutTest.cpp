// The bus arrangements the plug-in accepts when a host asks through the VST3 interfaces.
#include "BlockRenderer.h"
#include "HostTestSupport.h"
#include "SignalStats.h"
#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with exactly one input and one output bus, the only shape the cases below ask
// checkBusesLayoutSupported about.
juce::AudioProcessor::BusesLayout layoutOf (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (BusLayout, OneInputAndOneOutputNamedAndStereoByDefault)
{
    // A freshly loaded bundle, before any prepare, shows the default: stereo on both buses.
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), Set::stereo());
}

// The output must be stereo; the input may be mono or stereo, so mono out and a 5.1 input are both
// refused.
TEST (BusLayout, MonoOrStereoInToStereoOutOnly)
{
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    const Case cases[] = {
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::mono(), false },
        { Set::create5point1(), Set::stereo(), false },
    };

    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    for (const auto& c : cases)
    {
        // Naming each case lets a failure show which pair of layouts was refused or accepted
        // wrongly.
        SCOPED_TRACE ((c.in.getDescription() + " in, " + c.out.getDescription() + " out").toStdString());
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted);
    }
}

TEST (BusLayout, MonoInputRendersStereo)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    drevane::host::BlockRenderer renderer (*plugin);
    juce::String error;
    // Preparing with one input channel switches the input bus to mono, as the next line checks.
    ASSERT_TRUE (renderer.prepare (48000.0, 256, 1, error)) << error;
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), Set::mono());

    // 4800 samples is 0.1 s at 48 kHz, rendered as eighteen full 256-sample blocks and a last one
    // of 192.
    juce::AudioBuffer<float> mono (1, 4800), output;
    mono.copyFrom (0, 0, drevane::test::normalFloatSignal (4800), 0, 0, 4800);
    renderer.render (mono, output, { 256, false });
    const auto stats = drevane::host::analyse (output);
    // One channel in still gives two out, and channel 0 must carry real signal, not silence.
    ASSERT_EQ (stats.channels.size(), 2u);
    EXPECT_TRUE (stats.allNormal());
    EXPECT_GT (stats.channels[0].rms, 0.1);
}

// Bypassed through the host's Bypass parameter, the plug-in hands back the dry input as it
// takes it when it plays: a mono input on both sides, a stereo input as it came.
TEST (BusLayout, BypassedTheDryInputPlaysOnBothSides)
{
    // A fresh plug-in for each input count, so the first pass's bypass state cannot leak into the
    // second.
    for (const int inputs : { 1, 2 })
    {
        SCOPED_TRACE (inputs == 1 ? "mono in" : "stereo in");
        auto plugin = drevane::test::loadBundle();
        ASSERT_NE (plugin, nullptr);
        drevane::host::BlockRenderer renderer (*plugin);
        juce::String error;
        ASSERT_TRUE (renderer.prepare (48000.0, 256, inputs, error)) << error;
        auto* bypass = plugin->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        // 1.0 is the parameter's fully-on end, so the plug-in passes its input through untouched.
        bypass->setValueNotifyingHost (1.0f);

        const auto signal = drevane::test::normalFloatSignal (4800);
        juce::AudioBuffer<float> input (inputs, 4800), output;
        // With one input only the signal's channel 0 is used; with two, its channels 0 and 1 both.
        for (int ch = 0; ch < inputs; ++ch)
            input.copyFrom (ch, 0, signal, ch, 0, 4800);
        renderer.render (input, output, { 256, false });

        // Both sides come out even for a mono input, which jmin maps to channel 0 on each output
        // channel.
        ASSERT_EQ (output.getNumChannels(), 2);
        // The first block may still play while the Bypass change reaches the plug-in.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 256; i < 4800; ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (juce::jmin (ch, inputs - 1), i))
                    << "channel " << ch << ", sample " << i;
    }
}
