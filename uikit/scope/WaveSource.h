#pragma once
// What a waveform display asks of its owner: lanes, peaks, markers, the play position and the
// loop region with its drag notifications. Every member may be empty and is tested before
// use. Called on the message thread while painting and dragging.
#include <functional>
#include <utility>
#include <vector>

namespace cv::scope
{
struct WaveSource
{
    std::function<int()> channelCount;                     // lanes side by side; empty or < 1: one
    std::function<int()> selectedChannel;                  // bright lane with the play position; -1: all, none
    std::function<float()> selectedPosition;               // play position in the selected lane, 0..1
    std::function<void (int lane, float* out, int bins)> peaks;
    std::function<std::vector<float>()> markers;           // positions 0..1 across the whole width
    std::function<std::pair<float, float>()> region;       // loop region (start, end), 0..1
    std::function<void (float start, float end)> setRegion;
    std::function<void (int handle)> beginDrag;            // 0 start edge, 1 end edge
    std::function<void (int handle)> endDrag;
    std::function<bool()> regionVisible;                   // set and false: no region at all
};
} // namespace cv::scope
