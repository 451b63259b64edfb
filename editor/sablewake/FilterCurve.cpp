/*
 * Turns an axis position into the filter display's height: x becomes a frequency on a log scale,
 * each filter's biquad response is taken at the point e^-jw on the unit circle, and the two are
 * summed or multiplied by routing. The magnitude in dB is then mapped into 0..1.
 * makeFilterCurveFunction looks up the three values once and reads them on every call.
 */
#include "sablewake/FilterCurve.h"
#include "sablewake/SablewakeProcessor.h"
#include <cmath>

namespace sablewake
{
std::complex<double> filterResponse (double fs, std::complex<double> z, double fc, bool highPass)
{
    // Cut-offs below 1 Hz become 1 Hz and those above 0.45 fs are capped (21600 Hz at 48 kHz), so
    // w0 stays below pi.
    const double f0 = fc < 1.0 ? 1.0 : std::min (fc, 0.45 * fs);
    const double w0 = 2.0 * juce::MathConstants<double>::pi * f0 / fs;
    const double c = std::cos (w0);
    // alpha is sin(w0) / (2Q), and with Q = 1/sqrt 2 that is sin(w0) / sqrt 2.
    const double alpha = std::sin (w0) / std::sqrt (2.0);

    const double b0 = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    const double b1 = highPass ? -(1.0 + c) : 1.0 - c;
    const double b2 = b0;
    const double a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;

    // The caller passes z = e^-jw, so these polynomials in z are the usual z^-1 forms.
    const auto numerator = b0 + b1 * z + b2 * z * z;
    const auto denominator = a0 + a1 * z + a2 * z * z;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A zero or non-finite denominator gives NaN instead of a division.
    if (! std::isfinite (denominator.real()) || ! std::isfinite (denominator.imag())
        || (denominator.real() == 0.0 && denominator.imag() == 0.0))
        return { nan, nan };

    const auto h = numerator / denominator;
    // Squaring gives two identical sections in series, doubling the slope in dB.
    return h * h;
}

float filterCurveValue (double rate, double highPassHz, double lowPassHz, bool parallel, float x)
{
    const double fs = rate > 0.0 ? rate : 48000.0;
    // x = 0 gives 20 Hz, x = 0.5 about 632 Hz, and x = 1 gives 20 kHz.
    const double f = 20.0 * std::pow (1000.0, (double) x);
    const double w = 2.0 * juce::MathConstants<double>::pi * f / fs;
    const std::complex<double> z (std::cos (w), -std::sin (w));

    const auto hh = filterResponse (fs, z, highPassHz, true);
    const auto hl = filterResponse (fs, z, lowPassHz, false);
    const auto h = parallel ? hh + hl : hh * hl;

    // The gain is floored at 1e-4 (-80 dB). Then -60 dB maps to 0, 0 dB to 60/66 ≈ 0.91 and +6 dB
    // to 1, and anything outside is clamped.
    const double y = (20.0 * std::log10 (std::max (std::abs (h), 1e-4)) + 60.0) / 66.0;
    return (float) juce::jlimit (0.0, 1.0, y);
}

std::function<float (float)> makeFilterCurveFunction (SablewakeProcessor& processor)
{
    // Looked up once: the lookup by name allocates, the curve calls this on every paint step.
    auto* hp = processor.valuePointer ("hp");
    auto* lp = processor.valuePointer ("lp");
    auto* routing = processor.valuePointer ("routing");
    // The processor is captured by reference, so the function must not outlive it.
    return [&processor, hp, lp, routing] (float x) {
        return filterCurveValue (processor.getSampleRate(), hp->load(), lp->load(), routing->load() > 0.5f, x);
    };
}
} // namespace sablewake
