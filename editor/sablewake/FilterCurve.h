#pragma once
// The filter display's value function: the combined response of the texture's high-pass and
// low-pass filters, in series or in parallel, as a height 0..1 for a position 0..1 on a
// logarithmic axis from 20 Hz to 20 kHz. Message thread (the curve's paint); no allocation.
#include <complex>
#include <functional>

namespace sablewake
{
class SablewakeProcessor;

// The squared response at z of one cookbook second-order section (Q 1/sqrt 2) at frequency
// fc, clamped to 1 Hz .. 0.45 fs: two such sections in series.
std::complex<double> filterResponse (double sampleRate, std::complex<double> z, double frequency, bool highPass);

// The curve's height at x for a sample rate (0 or less: 48 kHz), the two filter frequencies
// in Hz and the routing: -60 dB at 0, +6 dB at 1.
float filterCurveValue (double sampleRate, double highPassHz, double lowPassHz, bool parallel, float x);

// The function a cv::scope::Curve draws for this processor: it reads the processor's rate
// and the effective "hp", "lp" and "routing" values at every call.
std::function<float (float)> makeFilterCurveFunction (SablewakeProcessor& processor);
} // namespace sablewake
