#pragma once
// One reading of a trace source. Plain value, message thread.
#include <vector>

namespace cv::scope
{
struct Sample
{
    float value = 0.0f;
    int sequence = 0;           // 0: no new reading
    bool active = false;        // the source is live
    std::vector<float> values;  // extra readings, drawn as further curves
};
} // namespace cv::scope
