/*
 * Checks the processor's parameters as a host sees them: their order, ids, names, labels, version
 * hints and kinds; the text each value shows and the value each text gives back; the value at the
 * middle of each range, its skew and its default; and the helpers for unit text and centred
 * ranges. Each test builds its own processor and reaches parameters by id through param, so a
 * misspelt id in a case ends the test with its name rather than with a null dereference.
 */
#include "ParameterIds.h"
#include "sablewake/ParameterLayout.h"
#include "sablewake/SablewakeProcessor.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Throws instead of returning null, so an id missing from the layout is reported by name.
juce::RangedAudioParameter& param (sablewake::SablewakeProcessor& p, const char* id)
{
    auto* parameter = p.parameters().getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *parameter;
}

// Goes through the parameter's own getText on the normalised value, as a host would, so the
// range's conversion is checked along with the formatting; 64 is the longest text allowed.
std::string textOf (sablewake::SablewakeProcessor& p, const char* id, float plain)
{
    auto& parameter = param (p, id);
    return parameter.getText (parameter.convertTo0to1 (plain), 64).toStdString();
}

// The reverse path: getValueForText gives a 0 to 1 value and convertFrom0to1 maps it back to plain
// units, so text beyond the range comes back at the range's end (the output case of "-30 dB"
// expects -24).
float valueOf (sablewake::SablewakeProcessor& p, const char* id, const char* text)
{
    auto& parameter = param (p, id);
    return parameter.convertFrom0to1 (parameter.getValueForText (text));
}
} // namespace

TEST (Parameters, DeclaredInLayoutOrderWithNamesAndNoLabels)
{
    sablewake::SablewakeProcessor p;
    const auto& ids = drevane::test::parameterIds;
    const char* names[] = { "Start", "End", "Rise", "Fall", "Sensitivity", "Envelope", "High-pass",
                            "Low-pass", "Texture Level", "Input Mute", "Output", "Env Mode",
                            "Filter Routing", "Width" };

    const auto& all = p.getParameters();
    // The loop below pairs each parameter with ids and names by position, so these checks hold
    // only while the layout keeps this order and this count.
    ASSERT_EQ (all.size(), 14);

    for (int i = 0; i < 14; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
        ASSERT_NE (ranged, nullptr) << i;
        EXPECT_EQ (ranged->getParameterID(), ids[i]);
        EXPECT_EQ (ranged->getName (100), names[i]);
        EXPECT_EQ (ranged->getLabel(), "") << ids[i];
        // Every parameter carries version hint 1.
        EXPECT_EQ (ranged->getVersionHint(), 1) << ids[i];
        // The interval check applies to float parameters only: an interval of 0 means the value is
        // continuous, with no snapping.
        if (dynamic_cast<juce::AudioParameterFloat*> (ranged) != nullptr)
        {
            EXPECT_EQ (ranged->getNormalisableRange().interval, 0.0f) << ids[i];
        }
    }

    // By position these are Envelope and Input Mute as toggles, then Env Mode and Filter Routing
    // as choices.
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (all[5]), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (all[9]), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (all[11]), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (all[12]), nullptr);
}

TEST (Parameters, TextsOfValues)
{
    sablewake::SablewakeProcessor p;
    struct Case { const char* id; float value; const char* text; };
    // The cases sit on rounding edges: digits shrink as the value grows (5.00, 12.0, 640), Hz
    // switches to kHz at 1000 (999.5 stays in Hz), -0.004 dB shows as 0.00, and texture reads -inf
    // down from -59.99 while -59.98 still shows -60.0.
    const Case cases[] = {
        { "hp", 1000.0f, "1.00 kHz" },     { "lp", 20000.0f, "20.00 kHz" },
        { "hp", 999.5f, "999.5 Hz" },      { "hp", 20.0f, "20.0 Hz" },
        { "hp", 640.0f, "640 Hz" },        { "lp", 1234.0f, "1.23 kHz" },
        { "output", 0.0f, "0.00 dB" },     { "output", -0.004f, "0.00 dB" },
        { "output", -6.0f, "-6.00 dB" },   { "output", -24.0f, "-24.0 dB" },
        { "sens", 12.0f, "12.0 dB" },      { "width", 100.0f, "100 %" },
        { "width", 0.0f, "0.00 %" },       { "start", 5.0f, "5.00 %" },
        { "end", 99.94f, "99.9 %" },       { "rise", 2000.0f, "2000 ms" },
        { "rise", 123.456f, "123.456 ms" }, { "rise", 5.0f, "5.00 ms" },
        { "fall", 420.0f, "420 ms" },
        { "texture", -60.0f, "-inf dB" },  { "texture", -59.99f, "-inf dB" },
        { "texture", -59.98f, "-60.0 dB" }, { "texture", -12.0f, "-12.0 dB" },
        { "texture", 12.0f, "12.0 dB" },   { "texture", 0.001f, "0.00 dB" },
        { "mode", 0.0f, "Follow" },        { "mode", 1.0f, "Duck" },
        { "routing", 0.0f, "Series" },     { "routing", 1.0f, "Parallel" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (p, c.id, c.value), c.text) << c.id << " " << c.value;

    // The unit helper on its own, including an empty unit.
    EXPECT_EQ (vantor::valueToText (42.5f, ""), "42.5");
    EXPECT_EQ (vantor::valueToText (-0.001f, "%"), "0.00 %");
    EXPECT_EQ (vantor::valueToText (1500.0f, "hz"), "1500 hz"); // only "Hz" switches to kHz
    EXPECT_EQ (sablewake::textureLevelToText (-100.0f, 0), "-inf dB");
}

TEST (Parameters, NoTextReadsAsMinusZero)
{
    // -0.005f lies a hair inside 0.005 and rounds to zero at two decimals; the next float out
    // rounds to -0.01 and keeps its sign.
    const float justInside = -0.005f, justOutside = std::nextafter (-0.005f, -1.0f);
    struct Case { float value; const char* unit; const char* text; };
    const Case cases[] = {
        { justInside, "dB", "0.00 dB" },   { justOutside, "dB", "-0.01 dB" },
        { justInside, "%", "0.00 %" },     { justOutside, "%", "-0.01 %" },
        { justInside, "ms", "0.00 ms" },   { justOutside, "ms", "-0.01 ms" },
        { justInside, "Hz", "0.00 Hz" },   { justOutside, "Hz", "-0.01 Hz" },
        { justInside, "", "0.00" },        { justOutside, "", "-0.01" },
        { -0.0f, "dB", "0.00 dB" },        { -0.0049f, "dB", "0.00 dB" },
        { 0.005f, "dB", "0.00 dB" },       { -0.0051f, "dB", "-0.01 dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vantor::valueToText (c.value, c.unit), c.text) << c.value << " " << c.unit;

    // The texture formatter follows the same sign rule near zero as valueToText.
    EXPECT_EQ (sablewake::textureLevelToText (justInside, 0), "0.00 dB");
    EXPECT_EQ (sablewake::textureLevelToText (justOutside, 0), "-0.01 dB");
}

TEST (Parameters, ValuesFromTexts)
{
    sablewake::SablewakeProcessor p;
    struct Case { const char* id; const char* text; float value; };
    // Only the leading number is read, with the unit ignored, so "1.5 kHz" for hp gives 1.5, which
    // is held at 20; text with no number reads as 0 before the range limits it ("0" for rise gives
    // 1); "-inf" in any letter case, after spaces, gives -60.
    const Case cases[] = {
        { "texture", "-inf dB", -60.0f },   { "texture", "   -INF", -60.0f },
        { "texture", " -Inf whatever", -60.0f }, { "texture", "-6 dB", -6.0f },
        { "texture", "loud", 0.0f },         { "texture", "30", 12.0f },
        { "rise", "50 ms", 50.0f },          { "rise", "  250", 250.0f },
        { "rise", "0", 1.0f },               { "hp", "1.5 kHz", 20.0f }, // the unit is not read
        { "hp", "2500 Hz", 2500.0f },        { "output", "-30 dB", -24.0f },
        { "width", "150 %", 150.0f },        { "sens", "x12", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (valueOf (p, c.id, c.text), c.value, 1e-3f) << c.id << " '" << c.text << "'";

    EXPECT_EQ (sablewake::textureLevelFromText ("\t-infinity"), -60.0f);
}

TEST (Parameters, SkewCentresAndDefaults)
{
    sablewake::SablewakeProcessor p;
    struct Case { const char* id; float atHalf; float skew; float defaultValue; };
    // atHalf is the plain value at normalised 0.5; the skew is compared to within 1e-6, and the
    // default both through the parameter and through the stored raw value.
    const Case cases[] = {
        { "start", 50.0f, 1.0f, 0.0f },        { "end", 50.0f, 1.0f, 100.0f },
        { "rise", 100.0f, 0.230643f, 10.0f },  { "fall", 150.0f, 0.266959f, 250.0f },
        { "sens", 18.0f, 1.0f, 12.0f },        { "envelope", 0.0f, 1.0f, 1.0f },
        { "hp", 640.0f, 0.199595f, 20.0f },    { "lp", 640.0f, 0.199595f, 20000.0f },
        { "texture", -24.0f, 1.0f, -12.0f },   { "mute", 0.0f, 1.0f, 0.0f },
        { "output", -6.0f, 1.0f, 0.0f },       { "mode", 0.0f, 1.0f, 0.0f },
        { "routing", 0.0f, 1.0f, 0.0f },       { "width", 100.0f, 1.0f, 100.0f },
    };

    for (const auto& c : cases)
    {
        auto& parameter = param (p, c.id);
        // The middle is checked only for float parameters; toggles and choices are covered by
        // their skew and default alone.
        if (dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr)
        {
            EXPECT_NEAR (parameter.convertFrom0to1 (0.5f), c.atHalf, std::abs (c.atHalf) * 1e-4f) << c.id;
        }
        EXPECT_NEAR (parameter.getNormalisableRange().skew, c.skew, 1e-6f) << c.id;
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getDefaultValue()), c.defaultValue, 1e-3f) << c.id;
        // The raw atomic is what the state holds, so this confirms the stored value starts at the
        // same default the parameter reports.
        EXPECT_NEAR (p.parameters().getRawParameterValue (c.id)->load(), c.defaultValue, 1e-3f) << c.id;
    }
}

TEST (Parameters, CentreOutsideTheRangeStaysLinear)
{
    // A centre at or outside either bound yields skew 1, a plain linear range.
    for (float centre : { -1.0f, -5.0f, 0.0f, 100.0f, 250.0f })
        EXPECT_EQ (vantor::rangeWithCentre (0.0f, 100.0f, centre).skew, 1.0f) << centre;

    // -1 means "no centre" even inside a range that spans it.
    EXPECT_EQ (vantor::rangeWithCentre (-24.0f, 12.0f, vantor::noCentre).skew, 1.0f);
    EXPECT_NEAR (vantor::rangeWithCentre (-24.0f, 12.0f, -12.0f).convertFrom0to1 (0.5f), -12.0f, 1e-4f);

    // A centre strictly inside the range is placed at the middle of the normalised scale, here 25
    // of 0 to 100 at 0.5.
    EXPECT_NEAR (vantor::rangeWithCentre (0.0f, 100.0f, 25.0f).convertFrom0to1 (0.5f), 25.0f, 1e-4f);
}
