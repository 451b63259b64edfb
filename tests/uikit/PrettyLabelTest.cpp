#include "PrettyLabel.h"

#include <gtest/gtest.h>

TEST (PrettyLabel, TitleCasesOnlyLabelsWrittenInCapitals)
{
    const struct { const char* in; const char* out; } cases[] = {
        { "", "" },
        { "High-pass", "High-pass" },   // has lower case: left alone
        { "HIGH-PASS", "High-pass" },
        { "LFO RATE", "LFO Rate" },
        { "HP FILTER", "HP Filter" },
        { "ENV MODE", "Env Mode" },
        { "2X GAIN", "2x Gain" },       // a word starting with a digit stays lower case
        { "DRY  WET", "Dry  Wet" },     // two spaces stay two
        { "BPM SYNC ADSR DAW FX BP LP", "BPM Sync ADSR DAW FX BP LP" },
        { "-12 DB", "-12 Db" },
        { "123", "123" },
        { " OUT ", " Out " },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cv::prettyLabel (c.in), juce::String (c.out)) << "label: '" << c.in << "'";
}
