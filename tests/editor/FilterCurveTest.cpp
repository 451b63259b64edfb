/*
 * Checks the functions that draw the filter curve, then the curve function bound to a live
 * processor. The helpers turn hertz and decibels into the 0 to 1 plot coordinates that
 * filterCurveValue takes and returns. filterResponse gives one filter's complex response at a
 * point on the unit circle; the second test checks it at its cutoff, at DC and Nyquist, and for
 * out-of-range cutoffs. The last test shows makeFilterCurveFunction following the processor's
 * parameters, effective values and sample rate.
 */
#include "sablewake/FilterCurve.h"
#include "sablewake/SablewakeProcessor.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Log frequency axis: 20 Hz maps to 0 and 20 kHz to 1, so 1 kHz sits at log(50)/log(1000) ≈ 0.566.
float xOf (double hz) { return (float) (std::log (hz / 20.0) / std::log (1000.0)); }
// Level axis from -60 dB at 0 to +6 dB at 1: 0 dB sits at 60/66 ≈ 0.909, and two open filters
// adding in parallel land exactly on 1.
float yOfDb (double db) { return (float) ((db + 60.0) / 66.0); }

// Returns cos w − j sin w for the angle of hz at rate fs; 1 kHz at 48 kHz gives w ≈ 0.1309 rad.
std::complex<double> zAt (double hz, double fs)
{
    const double w = 2.0 * juce::MathConstants<double>::pi * hz / fs;
    return { std::cos (w), -std::sin (w) };
}
} // namespace

TEST (FilterCurve, ValueTable)
{
    struct Case { const char* name; double fs, hp, lp; bool parallel; float x; float expected; float tolerance; };
    const Case cases[] = {
        { "open, series, middle", 48000, 20, 20000, false, 0.5f, yOfDb (0), 0.002f },
        { "open, parallel: both pass and add", 48000, 20, 20000, true, 0.5f, 1.0f, 0.003f },
        { "both at 1 kHz, series", 48000, 1000, 1000, false, xOf (1000), yOfDb (-12), 0.002f },
        { "both at 1 kHz, parallel", 48000, 1000, 1000, true, xOf (1000), yOfDb (0), 0.002f },
        { "left edge on the high-pass cutoff", 48000, 20, 20000, false, 0.0f, yOfDb (-6), 0.002f },
        { "an octave under the high-pass: about 24 dB per octave", 48000, 2000, 20000, false, xOf (1000), yOfDb (-24.6), 0.006f },
        { "deep stop band clamps at -60 dB", 48000, 20000, 20000, false, 0.0f, 0.0f, 0.0f },
        { "rate 0 reads as 48 kHz", 0, 1000, 1000, false, xOf (1000), yOfDb (-12), 0.002f },
        { "44.1 kHz, open", 44100, 20, 20000, false, 0.5f, yOfDb (0), 0.002f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (sablewake::filterCurveValue (c.fs, c.hp, c.lp, c.parallel, c.x), c.expected, c.tolerance) << c.name;

    // Rate 0 must give the identical float as 48 kHz, not merely a close one.
    EXPECT_EQ (sablewake::filterCurveValue (0, 300, 5000, true, 0.3f), sablewake::filterCurveValue (48000, 300, 5000, true, 0.3f));
}

TEST (FilterCurve, SectionResponseAndClamps)
{
    const double fs = 48000;
    // At its own cutoff each section is -3 dB, so the squared one is -6 dB, and the squares of
    // a high-pass and a low-pass at the same cutoff are equal and in phase.
    for (const bool highPass : { true, false })
    {
        const auto h = sablewake::filterResponse (fs, zAt (1000, fs), 1000, highPass);
        EXPECT_NEAR (20 * std::log10 (std::abs (h)), -6.0206, 1e-3) << highPass;
    }
    const auto hh = sablewake::filterResponse (fs, zAt (1000, fs), 1000, true);
    const auto hl = sablewake::filterResponse (fs, zAt (1000, fs), 1000, false);
    // With the next check this makes hh equal to hl, so each has magnitude 0.5 and their sum has
    // magnitude 1, which is why the parallel case at a shared cutoff reads 0 dB.
    EXPECT_NEAR (std::abs (hh + hl), 1.0, 1e-9);
    EXPECT_NEAR (std::abs (hh - hl), 0.0, 1e-9);

    // DC through a low-pass and Nyquist through a high-pass pass whole.
    EXPECT_NEAR (std::abs (sablewake::filterResponse (fs, { 1.0, 0.0 }, 1000, false)), 1.0, 1e-12);
    EXPECT_NEAR (std::abs (sablewake::filterResponse (fs, { -1.0, 0.0 }, 1000, true)), 1.0, 1e-12);

    struct Clamp { double asked, drawnAs; bool highPass; };
    // Cutoffs above 0.45 of the rate (21.6 kHz here) are drawn at that limit, and cutoffs below 1
    // Hz, zero and negative included, at 1 Hz; EXPECT_EQ demands identical responses.
    for (const auto& c : { Clamp { 30000, 0.45 * fs, false }, Clamp { 1e9, 0.45 * fs, true }, Clamp { 0.5, 1.0, true },
                           Clamp { -10, 1.0, false }, Clamp { 0, 1.0, true } })
    {
        const auto z = zAt (5000, fs);
        const auto a = sablewake::filterResponse (fs, z, c.asked, c.highPass);
        const auto b = sablewake::filterResponse (fs, z, c.drawnAs, c.highPass);
        EXPECT_EQ (a, b) << c.asked;
    }

    const auto undefined = sablewake::filterResponse (fs, { std::numeric_limits<double>::infinity(), 0.0 }, 1000, true);
    EXPECT_TRUE (std::isnan (undefined.real()) && std::isnan (undefined.imag()));
}

TEST (FilterCurve, FunctionFollowsTheProcessorsEffectiveValues)
{
    sablewake::SablewakeProcessor processor;
    const auto curve = sablewake::makeFilterCurveFunction (processor);
    auto set = [&] (const char* id, float v) {
        auto* p = processor.parameters().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    };

    EXPECT_NEAR (curve (0.5f), yOfDb (0), 0.002f) << "defaults: both filters open, series";
    set ("hp", 1000.0f);
    set ("lp", 1000.0f);
    EXPECT_NEAR (curve (xOf (1000)), yOfDb (-12), 0.003f);
    set ("routing", 1.0f);
    EXPECT_NEAR (curve (xOf (1000)), yOfDb (0), 0.003f);

    // The vary motion moves what the sound uses, and the curve with it.
    processor.valuePointer ("hp")->store (20.0f);
    processor.valuePointer ("lp")->store (20000.0f);
    EXPECT_NEAR (curve (0.5f), 1.0f, 0.003f);

    processor.setRateAndBufferSizeDetails (96000.0, 512);
    EXPECT_NEAR (curve (1.0f), sablewake::filterCurveValue (96000, 20, 20000, true, 1.0f), 1e-6f);
    // At x = 1 (20 kHz) the response depends on the rate, so this shows the curve picked up 96
    // kHz.
    EXPECT_NE (curve (1.0f), sablewake::filterCurveValue (48000, 20, 20000, true, 1.0f));
}
