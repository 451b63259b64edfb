// The parameter list a host shows for the plug-in: the fourteen effect parameters in
// layout order, then the client's Bypass and Program parameters.
#include "HostTestSupport.h"
#include <gtest/gtest.h>

namespace
{
// One row per effect parameter: its string ID, the numeric ID a VST3 host sees, and the name,
// default text and step count the hosted instance reports.
struct ExpectedParameter
{
    const char* stringId;
    juce::uint32 vst3Id;
    const char* name;
    const char* defaultText;
    int steps; // as JUCE's hosting counts them (VST3 step count + 1; continuous: the default)
};

// The step count JUCE's hosting reports for a parameter with no VST3 step count; continuous rows
// expect exactly this value.
const int continuous = juce::AudioProcessor::getDefaultNumParameterSteps();

// Rows are in the order the host lists the parameters. The list test compares by index, so moving
// a row breaks it just as moving a parameter would.
const ExpectedParameter expectedParameters[] = {
    { "start", 109757538, "Start", "0.00 %", continuous },
    { "end", 100571, "End", "100 %", continuous },
    { "rise", 3500745, "Rise", "10.0 ms", continuous },
    { "fall", 3135355, "Fall", "250 ms", continuous },
    { "sens", 3526551, "Sensitivity", "12.0 dB", continuous },
    { "envelope", 98701264, "Envelope", "On", 2 },
    { "hp", 3336, "High-pass", "20.0 Hz", continuous },
    { "lp", 3460, "Low-pass", "20.00 kHz", continuous },
    { "texture", 729666843, "Texture Level", "-12.0 dB", continuous },
    { "mute", 3363353, "Input Mute", "Off", 2 },
    { "output", 1141971201, "Output", "0.00 dB", continuous },
    { "mode", 3357091, "Env Mode", "Follow", 2 },
    { "routing", 1385652422, "Filter Routing", "Series", 2 },
    { "width", 113126854, "Width", "100 %", continuous },
};

// Program names by index; index 0, "Init", is where a fresh instance starts.
const char* const factoryPrograms[] = { "Init", "Needle Bed", "Wet Window", "Cassette Air", "Ground Loop",
                                        "Static Pulse", "Storm Under", "Brown Fog", "Ghost Rhythm" };
} // namespace

// Pins the string-to-number mapping without loading the bundle. A renamed string ID shows up here
// as a different VST3 ID.
TEST (ParameterList, StringIdsHashToTheirVst3Ids)
{
    for (const auto& p : expectedParameters)
        EXPECT_EQ (drevane::host::vst3ParameterId (p.stringId), p.vst3Id) << p.stringId;
}

TEST (ParameterList, EffectParametersInLayoutOrderThenBypassAndProgram)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    const int numEffect = (int) std::size (expectedParameters);
    // Two more than the effect's own: Bypass and Program follow them, in that order.
    ASSERT_EQ (parameters.size(), numEffect + 2);

    for (int i = 0; i < numEffect; ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE (expected.stringId);
        const auto* p = parameters[i];
        // This overload takes the hosted parameter, so it checks the ID the host actually sees
        // rather than one hashed from the row's string.
        EXPECT_EQ (drevane::host::vst3ParameterId (*p), expected.vst3Id);
        EXPECT_EQ (p->getName (1024), expected.name);
        // The default is read back as text through getText, so the units and rounding of the
        // default display are pinned as well.
        EXPECT_EQ (p->getText (p->getDefaultValue(), 1024), expected.defaultText);
        EXPECT_EQ (p->getLabel(), ""); // units live in the value texts
        // Switches report 2 and continuous parameters the default; see the field's comment for how
        // this relates to VST3 step counts.
        EXPECT_EQ (p->getNumSteps(), expected.steps);
        EXPECT_TRUE (p->isAutomatable());
    }

    const auto* bypass = parameters[numEffect];
    EXPECT_EQ (bypass->getName (1024), "Bypass");
    EXPECT_EQ (drevane::host::vst3ParameterId (*bypass), 1652125811u);
    // Compared by pointer: the last-but-one parameter must be the very object the instance reports
    // as its bypass.
    EXPECT_EQ (plugin->getBypassParameter(), bypass);

    const auto* program = parameters[numEffect + 1];
    EXPECT_EQ (program->getName (1024), "Program");
    EXPECT_EQ (drevane::host::vst3ParameterId (*program), 1886548852u);
    EXPECT_EQ (program->getNumSteps(), 9); // a VST3 step count of 8: nine programs
    EXPECT_EQ (program->getText (program->getDefaultValue(), 1024), "Init");
}

TEST (ParameterList, FactoryProgramsStartWithInit)
{
    auto plugin = drevane::test::loadBundle();
    ASSERT_NE (plugin, nullptr);
    // Asserted first so the loop below never indexes past the nine expected names.
    ASSERT_EQ (plugin->getNumPrograms(), (int) std::size (factoryPrograms));
    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        EXPECT_EQ (plugin->getProgramName (i), factoryPrograms[i]) << i;
    // A freshly loaded instance must sit on program 0.
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
}
