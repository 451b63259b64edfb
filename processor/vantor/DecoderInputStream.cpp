#include "vantor/DecoderInputStream.h"

#include <algorithm>

namespace vantor
{
DecoderInputStream::DecoderInputStream (std::unique_ptr<juce::InputStream> s, std::vector<juce::int64> hidden)
    : source (std::move (s)), hiddenIds (std::move (hidden))
{
    jassert (source != nullptr);
    jassert (std::is_sorted (hiddenIds.begin(), hiddenIds.end()));
}

bool DecoderInputStream::stopping() noexcept
{
    return juce::Thread::currentThreadShouldExit();
}

void DecoderInputStream::decodingStarts()
{
    pastTheEnd = pastTheEnd && source->isExhausted();
}

juce::int64 DecoderInputStream::getTotalLength()
{
    return source->getTotalLength();
}

bool DecoderInputStream::isExhausted()
{
    if (stopping() || source->isExhausted())
    {
        pastTheEnd = true;
        return true;
    }
    return false;
}

int DecoderInputStream::read (void* destBuffer, int maxBytesToRead)
{
    if (maxBytesToRead <= 0)
        return 0;

    if (stopping())
    {
        pastTheEnd = true;
        return 0;
    }

    // Audio reads of a file with nothing to hide pay one comparison.
    const auto from = hiddenIds.empty() ? 0 : source->getPosition();
    const int got = source->read (destBuffer, maxBytesToRead);
    if (got <= 0)
    {
        pastTheEnd = true;
        return 0;
    }
    if (! hiddenIds.empty())
        hide (static_cast<char*> (destBuffer), from, got);
    return got;
}

void DecoderInputStream::hide (char* bytes, juce::int64 from, int count) const noexcept
{
    const auto to = from + count;
    constexpr auto idBytes = (juce::int64) sizeof (hiddenChunkId);
    for (auto at = std::lower_bound (hiddenIds.begin(), hiddenIds.end(), from - idBytes + 1);
         at != hiddenIds.end() && *at < to; ++at)
    {
        for (juce::int64 i = juce::jmax (*at, from); i < juce::jmin (*at + idBytes, to); ++i)
            bytes[i - from] = hiddenChunkId[i - *at];
    }
}

juce::int64 DecoderInputStream::getPosition()
{
    return source->getPosition();
}

bool DecoderInputStream::setPosition (juce::int64 newPosition)
{
    return source->setPosition (newPosition);
}
} // namespace vantor
