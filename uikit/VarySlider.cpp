/*
 * Catches Alt-modified presses so that a vertical drag edits the vary range through `getRange` and
 * `setRange`, while the base slider never sees the gesture. `dragging` marks such a gesture from
 * `mouseDown` to `mouseUp`, and `onVaryStart` and `onVaryEnd` bracket each range change. Other
 * events go to `juce::Slider`, except that drags and double-clicks on a disabled slider are
 * dropped. The drag and `timerCallback` mirror the range into component properties for the
 * painter.
 */
#include "VarySlider.h"
#include "ComponentProperties.h"
#include "layout/Rounding.h"
#include <cmath>

namespace cv
{
VarySlider::~VarySlider() = default;

float VarySlider::rangeForDrag (float startRange, float startY, float y, bool fine)
{
    // 200 pixels up sweep the whole range; Shift makes it five times finer.
    const float r = startRange + (startY - y) / 400.0f * (fine ? 0.2f : 1.0f);
    // For example, start 0.1 and a rise of 80 pixels gives 0.1 + 0.2 = 0.3, or 0.14 with Shift;
    // the result is clamped to 0 .. 0.5.
    return juce::jlimit (0.0f, 0.5f, r);
}

void VarySlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isAltDown() && hasVary() && isEnabled())
    {
        // The base slider never hears this press, so the value stays where it is.
        dragging = true;
        dragStartRange = getRange();
        // The range is measured from the press point on every drag event rather than accumulated
        // event by event.
        dragStartY = e.position.y;
        if (onVaryStart)
            onVaryStart();
        repaint();
        return;
    }
    juce::Slider::mouseDown (e);
}

void VarySlider::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
    {
        const float r = rangeForDrag (dragStartRange, dragStartY, e.position.y, e.mods.isShiftDown());
        setRange (r);
        getProperties().set (property::varyRange, (double) r);
        repaint();
        // The parent is repainted too, since the knob around the slider paints from the mirrored
        // property.
        if (auto* parent = getParentComponent())
            parent->repaint();
        return;
    }
    if (isEnabled())
        juce::Slider::mouseDrag (e);
}

void VarySlider::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        dragging = false;
        if (onVaryEnd)
            onVaryEnd();
        repaint();
        if (auto* parent = getParentComponent())
            parent->repaint();
        return;
    }
    juce::Slider::mouseUp (e);
}

void VarySlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isAltDown() && hasVary())
    {
        // Clearing works on a disabled knob too: it only removes motion.
        if (onVaryStart)
            onVaryStart();
        setRange (0.0f);
        getProperties().set (property::varyRange, 0.0);
        if (onVaryEnd)
            onVaryEnd();
        repaint();
        return;
    }
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void VarySlider::timerCallback()
{
    if (! hasVary())
        return;

    const float range = getRange();
    const float live = getLiveOffset ? getLiveOffset() : 0.0f;
    auto& props = getProperties();
    // A missing property reads as 0, so the first tick with a non-zero range writes the properties
    // and repaints.
    const float storedRange = (float) (double) props.getWithDefault (property::varyRange, 0.0);
    const float storedLive = (float) (double) props.getWithDefault (property::varyLive, 0.0);

    // The stored values come from these same floats, so unchanged values compare exactly equal and
    // cause no repaint.
    if (storedRange == range && storedLive == live)
        return;

    props.set (property::varyRange, (double) range);
    props.set (property::varyLive, (double) live);
    repaint();
}

juce::String VarySlider::varyText() const
{
    const float r = hasVary() ? getRange() : 0.0f;
    // Rounds half to even: a range of 0.125 gives 12.5, shown as 12; without vary the label reads
    // 0.
    const int percent = (int) cv::layout::roundHalfEven (r * 100.0f);
    return juce::String::fromUTF8 ("Vary \xc2\xb1") + juce::String (percent) + " %";
}
} // namespace cv
