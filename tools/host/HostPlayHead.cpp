/*
 * Turns the renderer's sample count into the position a plug-in reads on each block: seconds from
 * the sample rate, quarter-note beats from the fixed tempo, and bars of four beats.
 */
#include "HostPlayHead.h"
#include <cmath>

namespace drevane::host
{
juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    const double seconds = (double) samplePosition / sampleRate;
    const double beats = seconds * tempo / 60.0;
    // Four beats to a bar: at 120 BPM, 2.5 s gives 5 beats, so the bar starts at beat 4 and the
    // bar count is 1.
    const double barStart = std::floor (beats / 4.0) * 4.0;

    PositionInfo info;
    info.setBpm (tempo);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (beats);
    info.setPpqPositionOfLastBarStart (barStart);
    info.setBarCount ((juce::int64) (barStart / 4.0));
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}
} // namespace drevane::host
