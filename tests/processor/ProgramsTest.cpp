/*
 * Checks the processor's built-in programs: that selecting each one sets every parameter value,
 * the generated sound and the vary state over a scrambled start, that indices outside the list
 * change nothing, that a program change is one undo step, and how a restored out-of-range program
 * index is kept and reported. The local scramble helper moves all the state a program must
 * overwrite, so each check shows that the program set the value rather than leaving a default in
 * place.
 */
#include "ParameterIds.h"
#include "StateHelpers.h"
#include <gtest/gtest.h>
#include <cmath>
#include <thread>

using namespace drevane::test;

namespace
{
// Moves every parameter, sets vary motion and picks another sound.
void scramble (sablewake::SablewakeProcessor& p, int seed)
{
    // The seed fixes the scrambled values, so a failure repeats, and each caller passes its own
    // seed.
    juce::Random rng (seed);
    for (auto* id : parameterIds)
        p.parameters().getParameter (id)->setValueNotifyingHost (rng.nextFloat());
    // A nonzero range and a changed rate index give the vary state something a program change must
    // reset.
    p.vary().setRange (p.vary().indexOf ("rise"), 0.4f);
    p.vary().rateIndex = 2;
    p.selectSound ({ "User", "/somewhere/else.wav" });
}
} // namespace

TEST (Programs, EveryProgramSetsEveryValueAndItsSound)
{
    struct Program
    {
        const char* name;
        // Plain values, not normalised; the rows run in the order the processor numbers its
        // programs, since the loop below uses the row index as the program index.
        float values[14]; // in the order of `parameterIds`
        const char* sound;
    };
    //                    start end  rise  fall  sens env hp   lp     tex  mute out mode rout width
    const Program programs[] = {
        { "Init",         { 0,  100, 10,   250,  12,  1,  20,  20000, -12, 0,   0,  0,   0,   100 }, "crackle" },
        { "Needle Bed",   { 0,  100, 4,    420,  14,  1,  20,  9000,  -14, 0,   0,  0,   0,   100 }, "crackle" },
        { "Wet Window",   { 0,  100, 35,   900,  12,  1,  300, 20000, -10, 0,   0,  0,   0,   140 }, "rain" },
        { "Cassette Air", { 0,  100, 10,   250,  12,  0,  120, 8000,  -28, 0,   0,  0,   0,   100 }, "hiss" },
        { "Ground Loop",  { 0,  100, 20,   160,  18,  1,  40,  4000,  -16, 0,   0,  0,   0,   100 }, "hum50" },
        { "Static Pulse", { 0,  100, 1,    60,   20,  1,  600, 6000,  -12, 0,   0,  0,   0,   100 }, "static" },
        { "Storm Under",  { 0,  100, 15,   1200, 18,  1,  20,  7000,  -10, 0,   0,  1,   0,   100 }, "downpour" },
        { "Brown Fog",    { 0,  100, 120,  1600, 12,  1,  20,  1200,  -14, 0,   0,  0,   0,   100 }, "brown" },
        { "Ghost Rhythm", { 10, 35,  1,    70,   24,  1,  200, 20000, -6,  1,   0,  0,   0,   100 }, "buzz" },
    };

    sablewake::SablewakeProcessor p;
    // The table must cover the processor's whole list of nine programs, or the index loop below
    // would miss some or run past it.
    ASSERT_EQ (p.getNumPrograms(), (int) std::size (programs));

    for (int index = 0; index < (int) std::size (programs); ++index)
    {
        const auto& program = programs[index];
        // Seeds 1 to 9 give each program a different scrambled start.
        scramble (p, index + 1);
        p.setCurrentProgram (index);

        EXPECT_EQ (p.getProgramName (index), program.name);
        EXPECT_EQ (p.getCurrentProgram(), index);
        EXPECT_EQ (p.getCurrentPresetName(), program.name);
        // Programs name generated sounds only: "crackle" is expected as { "Generated",
        // "gen:crackle" }.
        EXPECT_EQ (p.currentSound(), (sablewake::SoundRef { "Generated", juce::String ("gen:") + program.sound })) << program.name;
        EXPECT_EQ (p.vary().activeCount.load(), 0) << program.name;
        EXPECT_EQ (p.vary().getRange (p.vary().indexOf ("rise")), 0.0f) << program.name;
        // A program change is expected to clear every vary range and set the rate index to 13,
        // whatever scramble left.
        EXPECT_EQ (p.vary().rateIndex.load(), 13) << program.name;

        // The tolerance grows with the value: lp at 20000 allows 20000 × 1e-4 + 1e-3 = 2.001, and
        // a value of 0 allows 0.001.
        for (size_t i = 0; i < std::size (parameterIds); ++i)
            EXPECT_NEAR (plainOf (p, parameterIds[i]), program.values[i], std::abs (program.values[i]) * 1e-4f + 1e-3f)
                << program.name << " " << parameterIds[i];
    }
}

TEST (Programs, IndicesOutsideTheListChangeNothing)
{
    sablewake::SablewakeProcessor p;
    p.setCurrentProgram (4);
    scramble (p, 9);
    const auto before = saveState (p);
    const auto entries = p.getUndoHistorySize();
    // Messages from the setup are delivered before the counter starts, so only the calls below
    // could be counted.
    p.dispatchPendingMessages();

    ChangeCounter changes (p);
    // Nine programs make 0 to 8 valid; 9, the negatives and both int extremes lie outside.
    for (int index : { 9, -1, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        p.setCurrentProgram (index);

    // Pumping gives any asynchronous change notification time to arrive before the count is read.
    pumpMessages (50);
    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (p.getUndoHistorySize(), entries);
    EXPECT_EQ (saveState (p), before);
}

TEST (Programs, AProgramChangeIsOneUndoableEdit)
{
    sablewake::SablewakeProcessor p;
    setPlain (p, "rise", 500.0f);
    p.setCurrentProgram (7);
    // Two entries: one for the setPlain edit and one for the whole program change, sound included.
    EXPECT_EQ (p.getUndoHistorySize(), 2);
    EXPECT_EQ (p.currentSound().sound, "gen:brown");

    // A single undo restores both the earlier rise value and the Init program's sound.
    p.undo();
    EXPECT_NEAR (plainOf (p, "rise"), 500.0f, 0.05f);
    EXPECT_EQ (p.currentSound().sound, "gen:crackle");
    p.redo();
    EXPECT_NEAR (plainOf (p, "lp"), 1200.0f, 0.1f);
    EXPECT_EQ (p.currentSound().sound, "gen:brown");
}

TEST (Programs, ProgramChangeOnAHostThread)
{
    sablewake::SablewakeProcessor p;
    std::thread host ([&] { p.setCurrentProgram (2); });
    host.join();

    // A change made from another thread is expected to leave no undo entry while still applying
    // every value.
    EXPECT_EQ (p.getUndoHistorySize(), 0);
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (p.getCurrentPresetName(), "Wet Window");
    EXPECT_EQ (p.currentSound().sound, "gen:rain");
    EXPECT_NEAR (plainOf (p, "width"), 140.0f, 1e-3f);
}

TEST (Programs, RestoredIndexOutsideTheListIsKeptButReportedInRange)
{
    struct Case { int stored, reported; };
    // Stored indices beyond 8 report 8, those below 0 report 0, and 5 lies in range and reports
    // itself.
    for (const auto& c : { Case { 9, 8 }, Case { 12, 8 }, Case { -3, 0 }, Case { 5, 5 } })
    {
        sablewake::SablewakeProcessor p;
        const auto chunk = chunkOf ("<PARAMS preset=\"" + juce::String (c.stored)
                                    + "\" presetName=\"Mine\"><PARAM id=\"rise\" value=\"321\"/></PARAMS>");
        loadState (p, chunk);

        // A host's program parameter asks for the reported index: it must be a program
        // that exists, and asking for it again loads nothing over the restored values.
        const auto reported = p.getCurrentProgram();
        EXPECT_EQ (reported, c.reported) << c.stored;
        EXPECT_TRUE (juce::isPositiveAndBelow (reported, p.getNumPrograms()));
        EXPECT_EQ (p.getCurrentPresetName(), "Mine");
        EXPECT_NEAR (plainOf (p, "rise"), 321.0f, 0.05f) << c.stored;

        auto saved = juce::parseXML (chunkText (saveState (p)));
        // The saved state carries the index as it was stored, not the one reported.
        EXPECT_EQ (saved->getIntAttribute ("preset"), c.stored);
    }

    // A number too large for an int does not overflow.
    sablewake::SablewakeProcessor p;
    // Expected to report 8, the last program, as the stored indices above 8 do.
    loadState (p, chunkOf ("<PARAMS preset=\"99999999999999\"/>"));
    EXPECT_EQ (p.getCurrentProgram(), 8);
}
