// Restores as a DAW drives them. Reopening a session, it sets the Program parameter through
// the edit controller and restores the state chunk right after; then it plays blocks while
// both message threads run and it hands the controller's edits to the processor through its
// parameter queue. The restored state must hold: in what the host reads back and in the
// sound, the instance equals a fresh one given the same chunk. Programs loaded one after
// another likewise each equal the program loaded into a fresh instance, and a switch left
// at an in-between value comes back exactly.
#include "BlockRenderer.h"
#include "HostTestSupport.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

using drevane::test::HostState;

namespace
{
constexpr double hostRate = 48000.0;
constexpr int hostBlockSize = 512;

// Blocks of silence with both message loops running in between: the plug-in's own thread
// runs by itself, this (the host's) is pumped.
void settle (drevane::host::BlockRenderer& renderer, int rounds = 10)
{
    juce::AudioBuffer<float> silence (2, 2400), out;
    silence.clear();
    for (int i = 0; i < rounds; ++i)
    {
        renderer.render (silence, out, { hostBlockSize, false });
        drevane::test::pumpMessages (20);
    }
}

// A second of a tone that starts and stops, so that the follower moves the texture.
juce::AudioBuffer<float> testSignal()
{
    juce::AudioBuffer<float> audio (2, (int) hostRate);
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const float gate = (i / 6000) % 2 == 0 ? 0.5f : 0.0f;
        const float x = gate * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / hostRate);
        audio.setSample (0, i, x);
        audio.setSample (1, i, -x);
    }
    return audio;
}

// The sound from a clean start: prepared again (the engine starts over), then the signal.
juce::AudioBuffer<float> soundOf (drevane::host::BlockRenderer& renderer)
{
    juce::String error;
    EXPECT_TRUE (renderer.prepare (hostRate, hostBlockSize, 2, error)) << error;
    juce::AudioBuffer<float> out;
    renderer.render (testSignal(), out, { hostBlockSize, false });
    return out;
}

// What the host reads back of an instance: its parameters' values as the host holds them,
// and the plug-in's chunk as it saves it.
struct ReadBack
{
    std::vector<float> values;
    std::unique_ptr<juce::XmlElement> chunk;
};

ReadBack readBack (juce::AudioPluginInstance& plugin)
{
    ReadBack r;
    const auto& parameters = plugin.getParameters();
    for (int i = 0; i < 14 && i < parameters.size(); ++i) // the effect's own, not Bypass/Program
        r.values.push_back (parameters[i]->getValue());
    r.chunk = HostState::of (plugin).chunk();
    return r;
}

void expectSame (const ReadBack& actual, const ReadBack& expected)
{
    ASSERT_NE (actual.chunk, nullptr);
    ASSERT_NE (expected.chunk, nullptr);
    EXPECT_TRUE (actual.chunk->isEquivalentTo (expected.chunk.get(), false))
        << "  got: " << actual.chunk->toString (juce::XmlElement::TextFormat().singleLine()).toStdString()
        << "\nwant: " << expected.chunk->toString (juce::XmlElement::TextFormat().singleLine()).toStdString();
    ASSERT_EQ (actual.values.size(), expected.values.size());
    for (size_t i = 0; i < actual.values.size(); ++i)
        EXPECT_EQ (actual.values[i], expected.values[i]) << "parameter " << i;
}

void expectSameSound (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());
    int differing = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            differing += actual.getSample (c, i) != expected.getSample (c, i) ? 1 : 0;
    EXPECT_EQ (differing, 0);
    EXPECT_GT (expected.getRMSLevel (0, 0, expected.getNumSamples()), 0.001f);
}

// An instance with its renderer, prepared as a DAW's engine prepares it. While the
// transport stands still, JUCE's plug-in client also applies the controller's values to the
// processor itself.
struct Hosted
{
    explicit Hosted (bool playing = true) : plugin (drevane::test::loadBundle (hostRate, hostBlockSize))
    {
        if (plugin != nullptr)
        {
            renderer = std::make_unique<drevane::host::BlockRenderer> (*plugin);
            renderer->playHead().setPlaying (playing);
            juce::String error;
            EXPECT_TRUE (renderer->prepare (hostRate, hostBlockSize, 2, error)) << error;
        }
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<drevane::host::BlockRenderer> renderer;
};

// The user's session: a program, then their own changes on top of it.
HostState sessionState (int program)
{
    Hosted source;
    if (source.plugin == nullptr)
        return {};
    source.plugin->setCurrentProgram (program);
    settle (*source.renderer);
    EXPECT_TRUE (drevane::test::setIfPresent (*source.plugin, "texture", "-3"));
    EXPECT_TRUE (drevane::test::setIfPresent (*source.plugin, "width", "150"));
    EXPECT_TRUE (drevane::test::setIfPresent (*source.plugin, "mode", "Duck"));
    settle (*source.renderer);
    return HostState::of (*source.plugin);
}
} // namespace

TEST (ProgramThenRestore, TheRestoredStateHoldsAfterTheProgramParameterWasSetFirst)
{
    drevane::test::HostRestartAssertionAllowed allowed;
    struct Case { int programSetFirst; int sessionProgram; bool playing; };
    // The session's own program (as a DAW restores it), another one, and the first; with the
    // transport playing and stopped.
    for (const auto& c : { Case { 3, 3, false }, Case { 3, 3, true }, Case { 6, 3, false }, Case { 6, 3, true },
                           Case { 0, 8, false } })
    {
        SCOPED_TRACE ("program " + juce::String (c.programSetFirst) + " then a session of program "
                      + juce::String (c.sessionProgram) + (c.playing ? ", playing" : ", stopped"));
        const auto session = sessionState (c.sessionProgram);
        ASSERT_NE (session.host, nullptr);

        Hosted reopened (c.playing);
        ASSERT_NE (reopened.plugin, nullptr);
        reopened.plugin->setCurrentProgram (c.programSetFirst);
        session.restoreInto (*reopened.plugin);
        settle (*reopened.renderer);

        Hosted fresh (c.playing);
        ASSERT_NE (fresh.plugin, nullptr);
        session.restoreInto (*fresh.plugin);
        settle (*fresh.renderer);

        const auto got = readBack (*reopened.plugin);
        const auto want = readBack (*fresh.plugin);
        expectSame (got, want);
        ASSERT_NE (want.chunk, nullptr);
        EXPECT_EQ (want.chunk->getIntAttribute ("preset"), c.sessionProgram);
        expectSameSound (soundOf (*reopened.renderer), soundOf (*fresh.renderer));
    }
}

TEST (ProgramThenRestore, ProgramsLoadedOneAfterAnotherEachEqualAFreshInstance)
{
    drevane::test::HostRestartAssertionAllowed allowed;
    for (const bool playing : { false, true })
    {
        Hosted browsing (playing);
        ASSERT_NE (browsing.plugin, nullptr);
        for (const int program : { 1, 2, 3, 4, 5, 6, 7, 8, 0, 5 })
        {
            SCOPED_TRACE ("program " + juce::String (program) + (playing ? ", playing" : ", stopped"));
            browsing.plugin->setCurrentProgram (program);
            settle (*browsing.renderer, 4);

            Hosted fresh (playing);
            ASSERT_NE (fresh.plugin, nullptr);
            fresh.plugin->setCurrentProgram (program);
            settle (*fresh.renderer, 4);

            const auto got = readBack (*browsing.plugin);
            const auto want = readBack (*fresh.plugin);
            ASSERT_NE (got.chunk, nullptr);
            ASSERT_NE (want.chunk, nullptr);
            EXPECT_TRUE (got.chunk->isEquivalentTo (want.chunk.get(), false))
                << "  got: " << got.chunk->toString (juce::XmlElement::TextFormat().singleLine()).toStdString()
                << "\nwant: " << want.chunk->toString (juce::XmlElement::TextFormat().singleLine()).toStdString();
        }
    }
}

// A host may leave a switch at any normalised value that reads the same (an automation
// curve's 0.637 reads "on"); a restore puts it back on exactly the stored value, as the host
// reads it back.
TEST (ProgramThenRestore, ASwitchAtAnInBetweenValueComesBackExactly)
{
    for (const char* id : { "envelope", "mute" })
    {
        SCOPED_TRACE (id);
        HostState session;
        {
            Hosted source;
            ASSERT_NE (source.plugin, nullptr);
            ASSERT_TRUE (drevane::test::setIfPresent (*source.plugin, id, "on"));
            settle (*source.renderer, 2);
            session = HostState::of (*source.plugin);
        }

        Hosted hosted;
        ASSERT_NE (hosted.plugin, nullptr);
        auto* parameter = drevane::host::findParameter (*hosted.plugin, id);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (0.637f);
        settle (*hosted.renderer, 2);
        ASSERT_EQ (parameter->getText (parameter->getValue(), 16), "On");

        session.restoreInto (*hosted.plugin);
        settle (*hosted.renderer, 2);
        EXPECT_EQ (parameter->getValue(), 1.0f);
        const auto chunk = HostState::of (*hosted.plugin).chunk();
        ASSERT_NE (chunk, nullptr);
        for (auto* child : chunk->getChildWithTagNameIterator ("PARAM"))
        {
            if (child->getStringAttribute ("id") == id)
            {
                EXPECT_EQ (child->getDoubleAttribute ("value"), 1.0);
            }
        }
    }
}
