// Programs, state and sounds through the real bundle as a DAW drives it: the program list
// the host reads through the VST3 unit interface, program changes from the host, a state
// moved between instances, damaged chunks, and a library file named by a restored state.
#include "BlockRenderer.h"
#include "HostTestSupport.h"
#include "TestSupport.h"
#include "WavWriter.h"
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
#include <gtest/gtest.h>
#include <cmath>

namespace
{
juce::XmlElement* paramChild (juce::XmlElement& chunk, const char* id)
{
    for (auto* child : chunk.getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == id)
            return child;
    return nullptr;
}

double paramValue (juce::XmlElement& chunk, const char* id)
{
    const auto* child = paramChild (chunk, id);
    return child != nullptr ? child->getDoubleAttribute ("value") : std::nan ("");
}

juce::String soundOf (juce::XmlElement& chunk)
{
    const auto* extra = chunk.getChildByName ("EXTRA");
    return extra != nullptr ? extra->getStringAttribute ("sound") : juce::String ("<none>");
}

// The chunk as the instance saves it, after one block has passed the host's changes on.
std::unique_ptr<juce::XmlElement> savedChunk (juce::AudioPluginInstance& plugin)
{
    drevane::host::BlockRenderer renderer (plugin);
    juce::String error;
    EXPECT_TRUE (renderer.prepare (48000.0, 512, 2, error)) << error;
    renderer.processEmptyBlock();
    auto chunk = drevane::test::HostState::of (plugin).chunk();
    EXPECT_NE (chunk, nullptr);
    return chunk;
}

// Share of the signal's power at one frequency (Goertzel), 1 for a pure tone.
double toneShare (const juce::AudioBuffer<float>& audio, int channel, double hz, double rate)
{
    const int n = audio.getNumSamples();
    const double w = 2.0 * juce::MathConstants<double>::pi * hz / rate;
    double s1 = 0, s2 = 0, energy = 0;
    for (int i = 0; i < n; ++i)
    {
        const double x = audio.getSample (channel, i);
        const double s = x + 2.0 * std::cos (w) * s1 - s2;
        s2 = s1;
        s1 = s;
        energy += x * x;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos (w) * s1 * s2;
    return energy > 0.0 ? 2.0 * power / ((double) n * energy) : 0.0;
}
} // namespace

TEST (ProgramsAndSounds, ProgramListThroughTheUnitInterface)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);

    // The host reaches the unit interface of the component's private processor interface,
    // the one JUCE's edit controller forwards its own unit queries to.
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin->getExtensions (visitor);
    ASSERT_NE (visitor.component, nullptr);

    const Steinberg::TUID processorInterface = INLINE_UID (0x0101ABAB, 0xABCDEF01, 0x4372766E /* Crvn */, 0x5362776B /* Sbwk */);
    void* found = nullptr;
    ASSERT_EQ (visitor.component->queryInterface (processorInterface, &found), Steinberg::kResultOk);
    auto* units = static_cast<Steinberg::Vst::IUnitInfo*> (found);

    Steinberg::Vst::UnitInfo unit {};
    ASSERT_EQ (units->getUnitInfo (0, unit), Steinberg::kResultTrue);
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) unit.name)), "Root Unit");
    ASSERT_EQ (units->getProgramListCount(), 1);

    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultTrue);
    EXPECT_EQ (unit.programListId, list.id);
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) list.name)), "Factory Presets");
    EXPECT_EQ (list.programCount, 9);

    const char* const names[] = { "Init", "Needle Bed", "Wet Window", "Cassette Air", "Ground Loop",
                                  "Static Pulse", "Storm Under", "Brown Fog", "Ghost Rhythm" };
    for (int i = 0; i < 9; ++i)
    {
        Steinberg::Vst::String128 name {};
        ASSERT_EQ (units->getProgramName (list.id, i, name), Steinberg::kResultTrue);
        EXPECT_EQ (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) name)), names[i]);
    }
    units->release();
}

TEST (ProgramsAndSounds, AProgramChangeFromTheHostSetsValuesAndSound)
{
    struct Case { int program; const char* sound; const char* id; double value; };
    drevane::test::HostRestartAssertionAllowed allowed;
    for (const auto& c : { Case { 2, "gen:rain", "width", 140.0 }, Case { 7, "gen:brown", "lp", 1200.0 },
                           Case { 0, "gen:crackle", "lp", 20000.0 } })
    {
        SCOPED_TRACE (c.program);
        auto plugin = drevane::test::loadBundle();
        ASSERT_NE (plugin, nullptr);
        plugin->setCurrentProgram (c.program == 0 ? 3 : 0);
        plugin->setCurrentProgram (c.program);
        auto chunk = savedChunk (*plugin);
        ASSERT_NE (chunk, nullptr);
        EXPECT_EQ (chunk->getIntAttribute ("preset"), c.program);
        EXPECT_EQ (soundOf (*chunk), c.sound);
        EXPECT_NEAR (paramValue (*chunk, c.id), c.value, c.value * 1e-4);
    }
}

TEST (ProgramsAndSounds, StateMovesBetweenInstances)
{
    drevane::test::HostRestartAssertionAllowed allowed;
    auto source = drevane::test::loadBundle();
    ASSERT_NE (source, nullptr);
    source->setCurrentProgram (6);
    drevane::test::setIfPresent (*source, "rise", "42");
    const auto before = savedChunk (*source);
    ASSERT_NE (before, nullptr);
    ASSERT_EQ (soundOf (*before), "gen:downpour");

    auto target = drevane::test::loadBundle();
    ASSERT_NE (target, nullptr);
    drevane::test::HostState::of (*source).restoreInto (*target);
    drevane::test::pumpMessages (50);
    const auto after = savedChunk (*target);
    ASSERT_NE (after, nullptr);
    EXPECT_TRUE (after->isEquivalentTo (before.get(), false))
        << after->toString().toStdString() << "\n" << before->toString().toStdString();
}

TEST (ProgramsAndSounds, AChunkWithAnotherMagicIsIgnored)
{
    drevane::test::HostRestartAssertionAllowed allowed;
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    plugin->setCurrentProgram (4);
    const auto before = savedChunk (*plugin);
    ASSERT_NE (before, nullptr);

    auto state = drevane::test::HostState::of (*plugin);
    auto edited = state.chunk();
    paramChild (*edited, "rise")->setAttribute ("value", 321.0);
    edited->getChildByName ("EXTRA")->setAttribute ("sound", "gen:white");
    state.setChunk (*edited);
    static_cast<char*> (state.component.getData())[0] ^= 0x20; // the magic's first byte
    state.restoreInto (*plugin);
    drevane::test::pumpMessages (50);

    const auto after = savedChunk (*plugin);
    ASSERT_NE (after, nullptr);
    EXPECT_TRUE (after->isEquivalentTo (before.get(), false));
    EXPECT_NEAR (paramValue (*after, "rise"), paramValue (*before, "rise"), 1e-6);
}

TEST (ProgramsAndSounds, AStateNamingALibraryWavPlaysItWithinTwoSeconds)
{
    // The module reads the home folder when it is asked, so pointing it elsewhere before the
    // bundle's instance exists puts the library in the test's folder. The restore comes on
    // this (a host) thread; the plug-in's own message thread then selects and loads.
    drevane::test::TempFolder home;
    drevane::test::ScopedHome scoped (home.get());
    const auto wav = home.get().getChildFile ("Documents/Corvane Sounds/Library/Sablewake/User/tone.wav");
    ASSERT_TRUE (wav.getParentDirectory().createDirectory());
    {
        constexpr int frames = 48000;
        juce::AudioBuffer<float> tone (1, frames);
        for (int i = 0; i < frames; ++i) // a whole number of cycles, so the loop is seamless
            tone.setSample (0, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * i / 48000.0));
        ASSERT_TRUE (drevane::test::writeWav (wav, tone, 48000.0, 24));
    }

    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (drevane::test::setIfPresent (*plugin, "mode", "Duck")); // the texture plays over silence
    ASSERT_TRUE (drevane::test::setIfPresent (*plugin, "texture", "0"));

    drevane::host::BlockRenderer renderer (*plugin);
    juce::String error;
    ASSERT_TRUE (renderer.prepare (48000.0, 512, 2, error)) << error;
    juce::AudioBuffer<float> silence (2, 4800), out;
    silence.clear();
    renderer.render (silence, out, {});
    ASSERT_LT (toneShare (out, 0, 1000.0, 48000.0), 0.5); // the crackle is no tone

    auto state = drevane::test::HostState::of (*plugin);
    auto chunk = state.chunk();
    ASSERT_NE (chunk, nullptr);
    chunk->getChildByName ("EXTRA")->setAttribute ("category", "User");
    chunk->getChildByName ("EXTRA")->setAttribute ("sound", wav.getFullPathName());
    state.setChunk (*chunk);
    state.restoreInto (*plugin);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    bool playing = false;
    while (! playing && juce::Time::getMillisecondCounterHiRes() - start < 2000.0)
    {
        drevane::test::pumpMessages (20);
        renderer.render (silence, out, {}); // 0.1 s; the 30 ms crossfade ends inside it
        playing = toneShare (out, 0, 1000.0, 48000.0) > 0.95 && toneShare (out, 1, 1000.0, 48000.0) > 0.95
                  && out.getRMSLevel (0, 0, out.getNumSamples()) > 0.05;
    }
    EXPECT_TRUE (playing);
    EXPECT_EQ (soundOf (*savedChunk (*plugin)), wav.getFullPathName());
}
