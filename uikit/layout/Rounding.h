#pragma once
#include <cmath>

namespace cv::layout
{
// Round to the nearest whole number, ties to the even one, whatever the FPU's mode.
inline double roundHalfEven (double v) noexcept
{
    const double f = std::floor (v);
    const double diff = v - f;
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod (f, 2.0) == 0.0 ? f : f + 1.0;
}

// The same as a pixel count or an index.
inline int roundHalfEvenToInt (double v) noexcept
{
    return (int) roundHalfEven (v);
}
} // namespace cv::layout
