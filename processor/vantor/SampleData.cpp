/*
 * Reduces the sample's audio to overviewBins min/max pairs of the channel average, which a drawing
 * reads instead of the whole buffer.
 */
#include "vantor/SampleData.h"

namespace vantor
{
void SampleData::buildOverview()
{
    overview.assign ((size_t) overviewBins, Bin {});

    const auto frames = (juce::int64) buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    // An empty buffer leaves every bin at 0, 0.
    if (frames == 0 || channels == 0)
        return;

    const float* left = buffer.getReadPointer (0);
    // A mono buffer reads channel 0 for both sides, so the average is that channel.
    const float* right = buffer.getReadPointer (channels > 1 ? 1 : 0);

    for (int i = 0; i < overviewBins; ++i)
    {
        const auto first = frames * i / overviewBins;
        const auto next = frames * (i + 1) / overviewBins;
        // Each bin reads at least one frame even when there are fewer frames than bins: with 1000
        // frames, bins 0 and 1 both read frame 0.
        const auto last = std::min (std::max (first + 1, next), frames);

        Bin bin;
        for (auto j = first; j < last; ++j)
        {
            const float v = (left[j] + right[j]) * 0.5f;
            bin.min = std::min (bin.min, v);
            bin.max = std::max (bin.max, v);
        }
        overview[(size_t) i] = bin;
    }
}
} // namespace vantor
