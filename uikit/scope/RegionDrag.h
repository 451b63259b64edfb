#pragma once
// The drag of a loop region's start and end edges across a wave display's plot (3 display
// units in from each side): a press within 10 units of an edge picks it, the start edge on a
// tie, and moves it to the press point; each drag step moves it on, never past the other edge;
// the release ends it. The region, its setter and the drag notifications are the source's
// callbacks, read at each event. Message thread.
#include "scope/WaveSource.h"

namespace cv
{
class AnimatedComponent;
}

namespace cv::scope
{
class RegionDrag
{
public:
    // x in the display's coordinates; a step that moves an edge repaints the display.
    void press (AnimatedComponent& display, const WaveSource& source, float x);
    void dragTo (AnimatedComponent& display, const WaveSource& source, float x);
    void release (const WaveSource& source);

    // -1 while no edge is dragged, 0 the start edge, 1 the end edge.
    int handle() const noexcept { return dragHandle; }

    // Whether the source has a region to show and to drag.
    static bool regionShown (const WaveSource& source);

private:
    int dragHandle = -1;
};
} // namespace cv::scope
