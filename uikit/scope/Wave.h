#pragma once
// A waveform of one or more lanes drawn as bars from the source's peaks, with markers, a play
// position and a loop region whose start and end edges the user drags. Message thread.
#include "AnimatedComponent.h"
#include "Colours.h"
#include "scope/RegionDrag.h"
#include "scope/WaveSource.h"

namespace cv::scope
{
class Wave : public AnimatedComponent
{
public:
    explicit Wave (WaveSource source);

    WaveSource source;
    juce::Colour colour { colours::waveform };

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // -1 while no edge is dragged, 0 the start edge, 1 the end edge.
    int draggedHandle() const noexcept { return regionDrag.handle(); }

    // The number of peak bins a lane of this display asks for.
    int binsPerLane() const;

private:
    std::vector<float> peakBuffer;
    RegionDrag regionDrag;
};
} // namespace cv::scope
