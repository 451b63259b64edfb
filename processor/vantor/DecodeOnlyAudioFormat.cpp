#include "vantor/DecodeOnlyAudioFormat.h"
#include <cstdio>

namespace vantor
{
DecodeOnlyAudioFormat::DecodeOnlyAudioFormat (const juce::String& formatName, const juce::String& fileExtension,
                                              juce::Array<int> rates, juce::Array<int> depths)
    : juce::AudioFormat (formatName, fileExtension), sampleRates (std::move (rates)), bitDepths (std::move (depths))
{
}

juce::int64 seekInputStream (juce::InputStream& in, juce::int64 offset, int whence)
{
    juce::int64 target = offset;

    if (whence == SEEK_CUR)
        target += in.getPosition();
    else if (whence == SEEK_END)
    {
        const auto total = in.getTotalLength();
        if (total < 0)
            return -1;
        target += total;
    }

    if (target < 0 || ! in.setPosition (target))
        return -1;

    return in.getPosition();
}
} // namespace vantor
