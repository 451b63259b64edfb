/*
 * Checks vantor::randomizeParameter and the processor's randomize calls: how often choices and
 * switches change at a given amount, that continuous values move by a uniform offset bounded by
 * the amount, how many random numbers each call draws, which parameters are excluded, and how
 * randomizing interacts with undo and seeding. The local helpers look up parameters by id,
 * snapshot every normalised value in parameterIds order, and measure a change rate by resetting
 * one parameter to a fixed start before each call.
 */
#include "ParameterIds.h"
#include "StateHelpers.h"
#include "vantor/Randomiser.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace drevane::test;

namespace
{
// Dereferences without a check, so every id passed here must name a parameter of the processor.
juce::RangedAudioParameter& parameterOf (vantor::BaseProcessor& p, const char* id)
{
    return *p.parameters().getParameter (id);
}

std::vector<float> normalisedValues (vantor::BaseProcessor& p)
{
    std::vector<float> values;
    // Values stay in parameterIds order, so two snapshots compare index by index.
    for (auto* id : parameterIds)
        values.push_back (parameterOf (p, id).getValue());
    return values;
}

// How often one call of randomizeParameter changes the parameter, from a fixed start.
double changeRate (juce::RangedAudioParameter& parameter, float start, float amount, int rounds, juce::Random& random)
{
    int changed = 0;
    for (int i = 0; i < rounds; ++i)
    {
        // Resetting to start each round makes every round an independent trial from the same
        // value.
        parameter.setValueNotifyingHost (start);
        vantor::randomizeParameter (parameter, amount, random);
        changed += parameter.getValue() != start ? 1 : 0;
    }
    // For example, 800 changes in 4000 rounds gives 0.2, the expected rate at amount 0.4 for a
    // two-way choice.
    return (double) changed / rounds;
}
} // namespace

TEST (Randomiser, ChoiceAndSwitchRates)
{
    sablewake::SablewakeProcessor p;
    juce::Random random (1234);
    constexpr int rounds = 4000;

    // A two-way choice is re-picked with probability a and lands on the other entry
    // half of those times; a switch flips with probability a / 2.
    struct Case { const char* id; float amount; double expected; };
    const Case cases[] = {
        { "mode", 1.0f, 0.5 },     { "mode", 0.4f, 0.2 },     { "routing", 0.0f, 0.0 },
        { "envelope", 1.0f, 0.5 }, { "envelope", 0.4f, 0.2 }, { "mute", 0.0f, 0.0 },
    };
    // With 4000 rounds a rate of 0.5 has a standard error near 0.008, so the 0.03 bound is close
    // to four of them.
    for (const auto& c : cases)
        EXPECT_NEAR (changeRate (parameterOf (p, c.id), 0.0f, c.amount, rounds, random), c.expected, 0.03)
            << c.id << " at " << c.amount;

    // Re-picking covers both entries, and a switch flips both ways.
    EXPECT_NEAR (changeRate (parameterOf (p, "mode"), 1.0f, 1.0f, rounds, random), 0.5, 0.03);
    // Starting at 1 checks the other direction: the change rate from the upper entry matches the
    // one from the lower.
    EXPECT_NEAR (changeRate (parameterOf (p, "envelope"), 1.0f, 1.0f, rounds, random), 0.5, 0.03);
}

TEST (Randomiser, ContinuousValuesMoveUniformlyWithinTheAmount)
{
    sablewake::SablewakeProcessor p;
    auto& sens = parameterOf (p, "sens");
    juce::Random random (99);
    constexpr int rounds = 4000;

    int inner = 0;
    double sum = 0.0, largest = 0.0;
    for (int i = 0; i < rounds; ++i)
    {
        // Each round starts at the middle, so an offset of up to 0.4 either way stays inside 0 to
        // 1 and is never cut.
        sens.setValueNotifyingHost (0.5f);
        vantor::randomizeParameter (sens, 0.4f, random);
        const double delta = sens.getValue() - 0.5;
        sum += delta;
        largest = std::max (largest, std::abs (delta));
        // Half of a uniform offset on -0.4 to 0.4 lies within 0.2 of zero, which the check below
        // expects as a rate of 0.5.
        inner += std::abs (delta) < 0.2 ? 1 : 0;
    }
    EXPECT_LE (largest, 0.4 + 1e-6);
    // Over 4000 draws the largest offset should come close to the bound; a value above 0.39 rules
    // out a narrower spread.
    EXPECT_GT (largest, 0.39);
    EXPECT_NEAR (sum / rounds, 0.0, 0.01);
    EXPECT_NEAR ((double) inner / rounds, 0.5, 0.03);

    // At the full amount both ends of the range are reached.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        // No reset here: each call starts from the last result, and exact readings of 0 and 1 show
        // that offsets past an end land on that end.
        vantor::randomizeParameter (sens, 1.0f, random);
        lowest = std::min (lowest, sens.getValue());
        highest = std::max (highest, sens.getValue());
    }
    EXPECT_EQ (lowest, 0.0f);
    EXPECT_EQ (highest, 1.0f);
}

TEST (Randomiser, DrawsTheDecidingNumberFirst)
{
    sablewake::SablewakeProcessor p;
    struct Case { const char* id; float amount; int draws; };
    const Case cases[] = {
        { "rise", 0.5f, 1 },     // one offset
        { "envelope", 0.0f, 1 }, // no flip
        { "mode", 0.0f, 1 },     // no re-pick
        { "mode", 1.0f, 2 },     // re-pick: a second draw for the entry
    };
    for (const auto& c : cases)
    {
        // Two generators with one seed give the same sequence, so drawing c.draws from the
        // reference and comparing the next number shows how many the call used.
        juce::Random used (77), reference (77);
        vantor::randomizeParameter (parameterOf (p, c.id), c.amount, used);
        for (int i = 0; i < c.draws; ++i)
            reference.nextInt();
        EXPECT_EQ (used.nextInt(), reference.nextInt()) << c.id;
    }
}

TEST (Randomiser, AmountZeroChangesNothingAndStoresNoSecondEntry)
{
    sablewake::SablewakeProcessor p;
    p.seedRandom (5);
    setPlain (p, "rise", 300.0f);
    setPlain (p, "mode", 1.0f);
    p.setRandomAmount (0.0f);
    const auto before = saveState (p);

    // At amount zero the call must leave both the saved state and the single existing undo entry
    // as they were.
    p.randomize();
    EXPECT_EQ (saveState (p), before);
    EXPECT_EQ (p.getUndoHistorySize(), 1);
}

TEST (Randomiser, ExclusionsAndSections)
{
    sablewake::SablewakeProcessor p;
    for (auto* id : { "output", "mute", "gain", "volume", "mix" })
        EXPECT_FALSE (p.isRandomizable (id)) << id;
    EXPECT_TRUE (p.isRandomizable ("rise"));
    EXPECT_TRUE (p.isRandomizable ("Output")); // exact comparison

    p.seedRandom (11);
    p.setRandomAmount (1.0f);
    setPlain (p, "output", -6.0f);
    // Counts, for each parameter, the rounds out of 40 in which its normalised value changed.
    std::vector<int> moved (std::size (parameterIds), 0);
    for (int round = 0; round < 40; ++round)
    {
        const auto before = normalisedValues (p);
        p.randomize();
        const auto after = normalisedValues (p);
        for (size_t i = 0; i < std::size (parameterIds); ++i)
            moved[i] += before[i] != after[i] ? 1 : 0;
    }
    for (size_t i = 0; i < std::size (parameterIds); ++i)
    {
        const bool excluded = juce::String (parameterIds[i]) == "output" || juce::String (parameterIds[i]) == "mute";
        // Excluded ids must never move; every other one must move in more than 5 of the 40 rounds
        // at full amount.
        if (excluded)
            EXPECT_EQ (moved[i], 0) << parameterIds[i];
        else
            EXPECT_GT (moved[i], 5) << parameterIds[i];
    }

    // A section moves its own parameters only, and never an excluded one.
    const auto before = normalisedValues (p);
    // The section lists two excluded ids and an unknown one, so only rise may move.
    p.randomizeSection ({ "rise", "output", "mute", "nothing" });
    const auto after = normalisedValues (p);
    for (size_t i = 0; i < std::size (parameterIds); ++i)
    {
        if (juce::String (parameterIds[i]) != "rise")
        {
            EXPECT_EQ (after[i], before[i]) << parameterIds[i];
        }
    }
    // Index 2 of parameterIds is rise, so rise itself must have moved.
    EXPECT_NE (after[2], before[2]);

    // An empty section moves nothing.
    p.randomizeSection ({});
    EXPECT_EQ (normalisedValues (p), after);
}

TEST (Randomiser, RandomiseIsUndoableAndTheAmountIsNot)
{
    sablewake::SablewakeProcessor p;
    p.seedRandom (3);
    p.setRandomAmount (0.8f);
    const auto before = normalisedValues (p);
    p.randomize();
    ASSERT_NE (normalisedValues (p), before);
    EXPECT_EQ (p.getUndoHistorySize(), 2);

    p.setRandomAmount (0.2f);
    // The amount changed before the undo stays at 0.2 afterwards: it is not part of the undone
    // edit.
    p.undo();
    EXPECT_EQ (p.getRandomAmount(), 0.2f);
    for (size_t i = 0; i < std::size (parameterIds); ++i)
        EXPECT_NEAR (normalisedValues (p)[i], before[i], 1e-5f) << parameterIds[i];

    struct Case { float set, got; };
    // Amounts are clamped to 0 to 1, and a NaN reads back as 0.3, not the 0.45 set just before it.
    for (const auto& c : { Case { 2.0f, 1.0f }, Case { -1.0f, 0.0f }, Case { 0.45f, 0.45f },
                           Case { std::nanf (""), 0.3f } })
    {
        p.setRandomAmount (c.set);
        EXPECT_EQ (p.getRandomAmount(), c.got) << c.set;
    }
}

TEST (Randomiser, SameSeedSameResult)
{
    // Two processors seeded alike and given the same amount must land on identical values after
    // three randomizes.
    sablewake::SablewakeProcessor a, b;
    a.seedRandom (42);
    b.seedRandom (42);
    a.setRandomAmount (0.7f);
    b.setRandomAmount (0.7f);
    for (int i = 0; i < 3; ++i)
    {
        a.randomize();
        b.randomize();
    }
    EXPECT_EQ (normalisedValues (a), normalisedValues (b));
}
