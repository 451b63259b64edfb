/*
 * Unit tests of the vantor::BaseProcessor framework, driven directly without a host through two
 * test subclasses and the Sablewake effect. CountingProcessor counts processEffect calls and
 * records a denormal product inside that hook, so a test can see whether the framework reached the
 * effect and in which floating-point mode. InterruptedProcessor adds a probe parameter whose read
 * is followed by a host-style change, so a test can check what the block after a restore reports.
 * The tests cover identity and buses, channel handling before the hook, vary offsets and their
 * clock, programs, and saving, restoring and refusing state chunks.
 */
#include "ParameterIds.h"
#include "StateHelpers.h"
#include "TestProduct.h"
#include "sablewake/ParameterLayout.h"
#include "sablewake/SablewakeProcessor.h"
#include "vantor/BaseProcessor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <utility>

namespace
{
// The framework processor with a hook that records what it was given.
class CountingProcessor : public vantor::BaseProcessor
{
public:
    // The processor is built on Sablewake's parameter layout with an empty second argument and a
    // 1.5 s tail, which the identity test reads back.
    explicit CountingProcessor (const vantor::ProductDescription& product = drevane::test::testProduct())
        : vantor::BaseProcessor (product, sablewake::makeLayout(), {}, 1.5) {}

    // Does nothing, so a test can call it without preparing any effect state.
    void prepareToPlay (double, int) override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        // Lets a test reach the frame with no input channels at all.
        if (allowNoInput && layouts.getMainInputChannelSet().isDisabled()
            && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo())
            return true;
        // Every other layout, including a disabled input while allowNoInput is false, goes to the
        // framework's rules, which refuse it.
        return vantor::BaseProcessor::isBusesLayoutSupported (layouts);
    }

    // Exposes the framework's protected vary clock and per-slot offsets so tests can assert on
    // them.
    const vantor::VaryClock& clock() const { return varyClock(); }
    float offset (int slot) const { return currentOffset (slot); }

    // hookCalls is raised only by processEffect. flushedInHook starts at -1, so a value of 0 shows
    // the hook ran with flushing on.
    int hookCalls = 0;
    float flushedInHook = -1.0f;
    bool allowNoInput = false;

protected:
    void processEffect (juce::AudioBuffer<float>&, juce::MidiBuffer&) override
    {
        ++hookCalls;
        // volatile stops the product from being folded at compile time. 1e-30 × 1e-10 = 1e-40 is
        // below the smallest normal float (about 1.18e-38), so it becomes 0 only when denormals
        // are flushed.
        volatile float tiny = 1.0e-30f;
        flushedInHook = tiny * 1.0e-10f;
    }
};

// A parameter whose next read is followed at once by a host thread's change, before the
// reader does anything with what it read.
class InterruptedParameter : public juce::AudioParameterFloat
{
public:
    // A 0..1 parameter with default 0.25, so its normalised value equals its plain value.
    InterruptedParameter() : juce::AudioParameterFloat (juce::ParameterID { "probe", 1 }, "Probe", 0.0f, 1.0f, 0.25f) {}

    void interruptNextRead (float hostValue) { interruptWith = hostValue; }

    // The current value is read first, and any armed value is applied afterwards. The caller
    // therefore gets the old value while the parameter already holds the new one. std::exchange
    // disarms the interrupt, so only one read is interrupted, and a value below 0 means nothing is
    // armed.
    float getValue() const override
    {
        const auto normalised = convertTo0to1 (get());
        if (const auto hostValue = std::exchange (interruptWith, -1.0f); hostValue >= 0.0f)
            const_cast<InterruptedParameter*> (this)->setValueNotifyingHost (hostValue);
        return normalised;
    }

private:
    // mutable because getValue is const. -1 marks that no interrupt is armed.
    mutable float interruptWith = -1.0f;
};

class InterruptedProcessor : public vantor::BaseProcessor
{
public:
    InterruptedProcessor() : vantor::BaseProcessor (drevane::test::testProduct(), layoutWithProbe(), {}, 1.5) {}

    // The layout below always makes it.
    InterruptedParameter& probe() { return static_cast<InterruptedParameter&> (*parameters().getParameter ("probe")); }

    void prepareToPlay (double, int) override {}

protected:
    void processEffect (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

private:
    // Sablewake's layout plus the probe, which is why probe() can cast without a check.
    static vantor::ParameterLayout layoutWithProbe()
    {
        auto layout = sablewake::makeLayout();
        layout.add (std::make_unique<InterruptedParameter>());
        return layout;
    }
};

// Builds a layout with exactly one input bus and one output bus, the shape the framework declares.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// Writes a ramp start + 0.001 × i, for example 0.25, 0.251, 0.252 and so on, so every sample
// differs and a copy between channels can be checked sample by sample.
void fill (juce::AudioBuffer<float>& buffer, int channel, float start)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (channel, i, start + 0.001f * (float) i);
}
} // namespace

using drevane::test::setPlain;

// A fresh framework processor starts on program 0, named Init, with random amount 0.3, and one
// stereo bus each way.
TEST (BaseProcessor, IdentityBusesAndConstructionState)
{
    CountingProcessor p;
    EXPECT_EQ (p.getName(), "Test Effect"); // the name of the product it was handed
    EXPECT_EQ (p.getTailLengthSeconds(), 1.5);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.product().tagline, "test effect");
    EXPECT_EQ (p.product().accentColour, 0xff102030u);
    EXPECT_EQ (p.parameters().state.getType().toString(), "PARAMS");
    EXPECT_EQ (p.getRandomAmount(), 0.3f);
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_EQ (p.getCurrentProgram(), 0);

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (p.getBus (true, 0)->isEnabledByDefault());
}

// What the framework shows and uses of the product comes from the description it was handed.
TEST (BaseProcessor, TheProductHandedInIsTheOneItShowsAndUses)
{
    drevane::test::TempFolder home;
    // Home points at the temporary folder, so the three folders below come from it.
    drevane::test::ScopedHome scoped (home.get());
    auto product = drevane::test::testProduct ("another tagline", 0xff0000ff);
    product.name = "Another Effect";
    product.internalName = "Another";
    product.vendorFolder = "Another Vendor";
    // Excluding rise adds to the framework's own exclusions (output stays excluded) and excludes
    // nothing beyond what is listed (mute stays randomizable).
    product.randomExclusions = { "rise" };

    CountingProcessor p (product);
    EXPECT_EQ (p.getName(), "Another Effect");
    EXPECT_EQ (p.product().tagline, "another tagline");
    EXPECT_EQ (p.product().accentColour, 0xff0000ffu);
    EXPECT_FALSE (p.isRandomizable ("rise"));
    EXPECT_FALSE (p.isRandomizable ("output")); // the framework's own exclusions stay
    EXPECT_TRUE (p.isRandomizable ("mute"));    // the effect's are not the framework's
    const auto documents = home.get().getChildFile ("Documents");
    // The folders are built as Documents/vendorFolder, then Library/internalName and
    // Presets/internalName beneath it.
    EXPECT_EQ (p.brandFolder(), documents.getChildFile ("Another Vendor"));
    EXPECT_EQ (p.libraryFolder(), documents.getChildFile ("Another Vendor/Library/Another"));
    EXPECT_EQ (p.userPresetFolder(), documents.getChildFile ("Another Vendor/Presets/Another"));
}

// The effect hands the framework its own description: its name, tagline and accent.
TEST (BaseProcessor, TheEffectIsItsOwnProduct)
{
    sablewake::SablewakeProcessor p;
    EXPECT_EQ (p.getName(), "Quillmere Drevane");
    EXPECT_EQ (p.product().tagline, "reactive texture layer");
    EXPECT_EQ (p.product().accentColour, 0xff47c797u);
}

TEST (BaseProcessor, BusLayoutsAcceptedAndRefused)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    // Only mono or stereo input with stereo output is accepted. Any other input, output or channel
    // count is refused.
    const Case cases[] = {
        { Set::mono(), Set::stereo(), true },    { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },   { Set::disabled(), Set::stereo(), false },
        { Set::mono(), Set::mono(), false },     { Set::stereo(), Set::create5point1(), false },
        { Set::create5point1(), Set::stereo(), false }, { Set::stereo(), Set::disabled(), false },
    };

    CountingProcessor p;
    for (const auto& c : cases)
    {
        const auto layout = layoutOf (c.in, c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    // A refused layout leaves the previous one in place.
    ASSERT_TRUE (p.setBusesLayout (layoutOf (Set::mono(), Set::stereo())));
    // Stereo in with mono out is refused, so the mono-in, stereo-out layout set just before stays:
    // one input channel and two output channels.
    EXPECT_FALSE (p.setBusesLayout (layoutOf (Set::stereo(), Set::mono())));
    EXPECT_EQ (p.getTotalNumInputChannels(), 1);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
}

TEST (BaseProcessor, ProgramNames)
{
    sablewake::SablewakeProcessor p;
    ASSERT_EQ (p.getNumPrograms(), 9);
    const char* names[] = { "Init", "Needle Bed", "Wet Window", "Cassette Air", "Ground Loop",
                            "Static Pulse", "Storm Under", "Brown Fog", "Ghost Rhythm" };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (p.getProgramName (i), names[i]);

    // Any index outside 0..8 gives an empty name, down to the smallest int.
    for (int outside : { -1, 9, 100, std::numeric_limits<int>::min() })
        EXPECT_EQ (p.getProgramName (outside), "") << outside;

    // A processor given no preset list still reports one program, named Init.
    CountingProcessor bare;
    EXPECT_EQ (bare.getNumPrograms(), 1);
    EXPECT_EQ (bare.getProgramName (0), "Init");
}

TEST (BaseProcessor, MonoInputIsCopiedToTheSecondChannel)
{
    CountingProcessor p;
    // With one input channel, the second buffer channel holds leftovers (here a ramp from -0.9).
    // The framework overwrites them with channel 0 before the hook runs.
    ASSERT_TRUE (p.setBusesLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo())));
    p.prepareToPlay (48000.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    fill (buffer, 0, 0.25f);
    fill (buffer, 1, -0.9f);

    p.processBlock (buffer, midi);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << i;
    EXPECT_EQ (p.hookCalls, 1);
}

// The default layout is stereo in, and the counting hook leaves the buffer alone, so both channels
// must come back exactly as they went in.
TEST (BaseProcessor, StereoInputIsLeftAlone)
{
    CountingProcessor p;
    juce::AudioBuffer<float> buffer (2, 16);
    juce::AudioBuffer<float> original (2, 16);
    juce::MidiBuffer midi;
    fill (buffer, 0, 0.1f);
    fill (buffer, 1, -0.3f);
    original.makeCopyOf (buffer);

    p.processBlock (buffer, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), original.getSample (ch, i));
    EXPECT_EQ (p.hookCalls, 1);
}

TEST (BaseProcessor, OutputChannelsWithoutInputAreCleared)
{
    // With no input channels, both output channels are cleared before the hook, even though they
    // held ramps from 0.5. The hook still runs once.
    CountingProcessor p;
    p.allowNoInput = true;
    ASSERT_TRUE (p.setBusesLayout (layoutOf (juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo())));
    ASSERT_EQ (p.getTotalNumInputChannels(), 0);

    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    fill (buffer, 0, 0.5f);
    fill (buffer, 1, 0.5f);

    p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 0, 32), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 32), 0.0f);
    EXPECT_EQ (p.hookCalls, 1);
}

// A width range of 0.5 would produce an offset if the vary clock ran. Twenty blocks each of 0 and
// 1 channels leave the hook uncalled, lastStep at -1 and the published offset at 0, while the
// first stereo block runs both.
TEST (BaseProcessor, FewerThanTwoChannelsReturnBeforeTheHook)
{
    CountingProcessor p;
    p.vary().setRange (p.vary().indexOf ("width"), 0.5f);
    setPlain (p, "width", 40.0f);

    juce::MidiBuffer midi;
    for (int channels : { 0, 1 })
    {
        juce::AudioBuffer<float> buffer (channels, 128);
        buffer.clear();
        for (int block = 0; block < 20; ++block)
            p.processBlock (buffer, midi);
    }

    EXPECT_EQ (p.hookCalls, 0);
    EXPECT_EQ (p.clock().lastStep, -1); // the vary clock never ran
    EXPECT_EQ (p.vary().getPublishedOffset (p.vary().indexOf ("width")), 0.0f);

    juce::AudioBuffer<float> stereo (2, 128);
    stereo.clear();
    p.processBlock (stereo, midi);
    EXPECT_EQ (p.hookCalls, 1);
    EXPECT_EQ (p.clock().lastStep, 0);
}

// A result of 0 inside the hook shows that flushing was on during the callback. The nonzero
// product afterwards shows that the caller's mode is back.
TEST (BaseProcessor, DenormalsAreFlushedInsideTheCallbackOnly)
{
    CountingProcessor p;
    juce::AudioBuffer<float> buffer (2, 8);
    juce::MidiBuffer midi;
    buffer.clear();
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.flushedInHook, 0.0f);

    volatile float tiny = 1.0e-30f;
    EXPECT_NE (tiny * 1.0e-10f, 0.0f); // the caller's floating-point mode is restored
}

// The sizes include 0 twice. The hook still runs for empty blocks (8 calls for 8 blocks), and
// rise's effective value stays finite while it varies with range 0.3.
TEST (BaseProcessor, AnyBlockSizeRuns)
{
    CountingProcessor p;
    p.vary().setRange (p.vary().indexOf ("rise"), 0.3f);
    juce::MidiBuffer midi;
    int calls = 0;

    for (int size : { 0, 1, 7, 33, 512, 4096, 0, 3 })
    {
        juce::AudioBuffer<float> buffer (2, size);
        buffer.clear();
        p.processBlock (buffer, midi);
        ++calls;
        EXPECT_TRUE (std::isfinite (p.valuePointer ("rise")->load())) << size;
    }
    EXPECT_EQ (p.hookCalls, calls);
}

// With no vary ranges, random normalised values from seed 42 must show up unchanged in the
// effective cells. Between blocks they are compared within float tolerance, and after a block
// exactly.
TEST (BaseProcessor, EffectiveValuesEqualRawValuesWithoutVary)
{
    CountingProcessor p;
    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    buffer.clear();

    const auto& ids = drevane::test::parameterIds;
    juce::Random rng (42);

    for (int round = 0; round < 5; ++round)
    {
        for (auto* id : ids)
            p.parameters().getParameter (id)->setValueNotifyingHost (rng.nextFloat());

        // The listener keeps the cells current between blocks...
        for (auto* id : ids)
            EXPECT_FLOAT_EQ (p.valuePointer (id)->load(), p.parameters().getRawParameterValue (id)->load()) << id;

        p.processBlock (buffer, midi);

        // ...and every block recomputes them.
        for (auto* id : ids)
            EXPECT_EQ (p.valuePointer (id)->load(), p.parameters().getRawParameterValue (id)->load()) << id;
    }
}

// Parameters that can vary get a separate effective cell, and the same one on every call. The
// others (envelope, mute, mode, routing) hand back the raw value pointer, and unknown or empty ids
// give null.
TEST (BaseProcessor, ValuePointerGivesEffectiveCellsOnlyToVaryingParameters)
{
    CountingProcessor p;
    for (auto* id : { "start", "rise", "hp", "texture", "output", "width" })
    {
        ASSERT_NE (p.valuePointer (id), nullptr) << id;
        EXPECT_NE (p.valuePointer (id), p.parameters().getRawParameterValue (id)) << id;
        EXPECT_EQ (p.valuePointer (id), p.valuePointer (id)) << id;
    }
    for (auto* id : { "envelope", "mute", "mode", "routing" })
        EXPECT_EQ (p.valuePointer (id), p.parameters().getRawParameterValue (id)) << id;

    EXPECT_EQ (p.valuePointer ("nothing"), nullptr);
    EXPECT_EQ (p.valuePointer (""), nullptr);
}

TEST (BaseProcessor, ParameterChangeStoresTheModulatedValue)
{
    CountingProcessor p;
    p.seedVary (7);
    const int slot = p.vary().indexOf ("start");
    p.vary().setRange (slot, 0.5f);

    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    buffer.clear();
    // At the default 48000 Hz, 50 blocks of 32 samples are 1600 samples, about 33 ms, so the
    // offset has left 0.
    for (int i = 0; i < 50; ++i) // past the 30 ms glide
        p.processBlock (buffer, midi);

    const auto offset = p.offset (slot);
    ASSERT_NE (offset, 0.0f);

    setPlain (p, "start", 50.0f);
    // The effective value is 50 + 50 × offset held within 0..100, for example 60 for an offset of
    // 0.2.
    EXPECT_NEAR (p.valuePointer ("start")->load(), juce::jlimit (0.0f, 100.0f, 50.0f + 50.0f * offset), 1e-3f);
    EXPECT_NEAR (p.parameters().getRawParameterValue ("start")->load(), 50.0f, 1e-4f); // the parameter keeps its value
}

TEST (BaseProcessor, SampleRateChangeResetsTheVaryClockNotTheOffsets)
{
    CountingProcessor p;
    // Before any rate comes from the host, the clock runs at 48000. Ten blocks of 32 then count
    // 320 samples.
    EXPECT_EQ (p.clock().rate, 48000.0); // no rate from the host yet

    p.vary().setRange (p.vary().indexOf ("sens"), 0.4f);
    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    buffer.clear();

    for (int i = 0; i < 10; ++i)
        p.processBlock (buffer, midi);
    EXPECT_EQ (p.clock().rate, 48000.0);
    EXPECT_EQ (p.clock().samples, 320.0);

    p.setRateAndBufferSizeDetails (96000.0, 32);
    // 100 blocks of 32 at 96000 are 3200 samples, about 33 ms, past the glide.
    for (int i = 0; i < 100; ++i) // settle the glide at the new rate
        p.processBlock (buffer, midi);
    const auto settled = p.offset (p.vary().indexOf ("sens"));

    // The rate change restarts the clock: after one block at 44100 it has counted 32 samples and
    // is at step 0, with the settled sens offset as its starting point.
    p.setRateAndBufferSizeDetails (44100.0, 32);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.clock().rate, 44100.0);
    EXPECT_EQ (p.clock().samples, 32.0);
    EXPECT_EQ (p.clock().lastStep, 0);
    // A new step starts from where the offset was, not from 0.
    EXPECT_EQ (p.clock().previous[p.vary().indexOf ("sens")], settled);
}

TEST (BaseProcessor, ProgramChangeAppliesValuesAndClearsVary)
{
    sablewake::SablewakeProcessor p;
    p.vary().setRange (p.vary().indexOf ("rise"), 0.3f);
    p.vary().rateIndex = 4;
    setPlain (p, "width", 10.0f);

    // Program 2 sets its listed values (rise 35, width 140, fall 900), returns the unlisted sens
    // to its default 12, clears every vary range, and leaves rateIndex at 13 instead of the 4 set
    // before.
    p.setCurrentProgram (2); // "Wet Window"
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (p.getCurrentPresetName(), "Wet Window");
    EXPECT_NEAR (p.parameters().getRawParameterValue ("rise")->load(), 35.0f, 1e-3f);
    EXPECT_NEAR (p.parameters().getRawParameterValue ("width")->load(), 140.0f, 1e-3f);
    EXPECT_NEAR (p.parameters().getRawParameterValue ("fall")->load(), 900.0f, 1e-2f);
    EXPECT_NEAR (p.parameters().getRawParameterValue ("sens")->load(), 12.0f, 1e-4f); // unlisted: default
    EXPECT_EQ (p.vary().activeCount.load(), 0);
    EXPECT_EQ (p.vary().rateIndex.load(), 13);

    // Programs 9 and -1 are out of range, so both calls leave program 2 current.
    p.setCurrentProgram (9);
    p.setCurrentProgram (-1);
    EXPECT_EQ (p.getCurrentProgram(), 2);
}

TEST (BaseProcessor, StateRoundTripKeepsParametersAndVary)
{
    sablewake::SablewakeProcessor a;
    setPlain (a, "rise", 321.0f);
    setPlain (a, "mode", 1.0f);
    a.vary().setRange (a.vary().indexOf ("lp"), 0.2f);
    a.vary().rateIndex = 5;

    juce::MemoryBlock chunk;
    a.getStateInformation (chunk);
    // More than 8 bytes means the chunk holds something past the binary-XML header.
    ASSERT_GT (chunk.getSize(), 8u);

    sablewake::SablewakeProcessor b;
    b.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_NEAR (b.parameters().getRawParameterValue ("rise")->load(), 321.0f, 1e-2f);
    EXPECT_EQ (b.parameters().getRawParameterValue ("mode")->load(), 1.0f);
    EXPECT_EQ (b.vary().getRange (b.vary().indexOf ("lp")), 0.2f);
    EXPECT_EQ (b.vary().rateIndex.load(), 5);
    EXPECT_EQ (b.vary().activeCount.load(), 1);

    juce::MemoryBlock again;
    b.getStateInformation (again);
    // The second save is byte for byte the first, so a restore neither drops nor adds anything.
    // activeCount is 1 because only lp has a range.
    EXPECT_EQ (again, chunk);
}

// The first block after a restore tells the listeners (the host among them) every value
// afresh. It only tells: a host thread that moves a parameter meanwhile keeps its change,
// and the last report is the value the parameter holds.
TEST (BaseProcessor, TheBlockAfterARestoreTellsEveryValueAndKeepsAHostChange)
{
    // Records, per parameter index, the last value reported and how many reports came.
    struct Reports : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float value) override { last[index] = value; ++count[index]; }
        void parameterGestureChanged (int, bool) override {}
        std::map<int, float> last;
        std::map<int, int> count;
    };

    InterruptedProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 64);
    p.prepareToPlay (48000.0, 64);
    // Saving and restoring right away makes the next processBlock the block after a restore.
    setPlain (p, "rise", 321.0f);
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());

    const auto& all = p.getParameters();
    const int probeIndex = p.probe().getParameterIndex();
    std::vector<float> restored;
    Reports reports;
    for (auto* parameter : all)
    {
        // The values are read before the listener is attached. The probe is not armed yet, so
        // these reads change nothing.
        restored.push_back (parameter->getValue());
        parameter->addListener (&reports);
    }

    // Armed here, the probe's first read inside the block is followed by a change to 0.75. The
    // block must report that value and not the 0.25 it read just before.
    p.probe().interruptNextRead (0.75f);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    for (auto* parameter : all)
        parameter->removeListener (&reports);

    EXPECT_EQ (p.probe().getValue(), 0.75f);
    EXPECT_EQ (reports.last[probeIndex], 0.75f);
    for (int i = 0; i < all.size(); ++i)
    {
        if (i == probeIndex)
            continue;
        EXPECT_EQ (all[i]->getValue(), restored[(size_t) i]) << "parameter " << i;
        EXPECT_EQ (reports.count[i], 1) << "parameter " << i;
        EXPECT_EQ (reports.last[i], restored[(size_t) i]) << "parameter " << i;
    }

    // Later blocks tell nothing.
    reports.count.clear();
    for (auto* parameter : all)
        parameter->addListener (&reports);
    p.processBlock (buffer, midi);
    for (auto* parameter : all)
        parameter->removeListener (&reports);
    EXPECT_TRUE (reports.count.empty());
}

TEST (BaseProcessor, DamagedStateChangesNothing)
{
    sablewake::SablewakeProcessor p;
    setPlain (p, "fall", 777.0f);
    juce::MemoryBlock good;
    p.getStateInformation (good);

    std::vector<juce::MemoryBlock> bad;
    // Each damaged chunk in turn: cut to half its length, a length field larger than the data
    // (byte 7 set to 0x7f), 64 random bytes from seed 5, and well-formed binary XML whose root is
    // not the processor's tree.
    bad.emplace_back (good.getData(), good.getSize() / 2); // cut short
    juce::MemoryBlock lying (good);
    static_cast<juce::uint8*> (lying.getData())[4] = 0xff; // length field beyond the data
    static_cast<juce::uint8*> (lying.getData())[7] = 0x7f;
    bad.push_back (lying);
    juce::MemoryBlock noise (64);
    juce::Random (5).fillBitsRandomly (noise.getData(), noise.getSize());
    bad.push_back (noise);
    juce::MemoryBlock otherTree;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SOMETHING"), otherTree);
    bad.push_back (otherTree);

    for (const auto& chunk : bad)
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    // A null pointer with a nonzero size and real data with size 0 must be ignored as well, so
    // fall keeps 777.
    p.setStateInformation (nullptr, 100);
    p.setStateInformation (good.getData(), 0);

    EXPECT_NEAR (p.parameters().getRawParameterValue ("fall")->load(), 777.0f, 1e-2f);
}
