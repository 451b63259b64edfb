/*
 * A stream over a file whose length and position are virtual. Reads take bytes from the kept runs
 * where they exist and from the source elsewhere. While keeping is on, each byte taken from the
 * file is added as a new run, up to keepLimit. After copying, identifiers at the hidden positions
 * are overwritten, and pastTheEnd records every empty read or exhausted check.
 */
#include "vantor/DecoderInputStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace vantor
{
DecoderInputStream::DecoderInputStream (std::unique_ptr<juce::InputStream> s, std::vector<juce::int64> hidden,
                                        juce::int64 keepAtMost)
    : source (std::move (s)), keepLimit (keepAtMost)
{
    jassert (source != nullptr);
    // Taken once: a negative reported length becomes 0, so every read then ends at once.
    length = juce::jmax ((juce::int64) 0, source->getTotalLength());
    position = juce::jmax ((juce::int64) 0, source->getPosition());
    hideChunksAt (std::move (hidden));
}

void DecoderInputStream::hideChunksAt (std::vector<juce::int64> ids)
{
    // hide's lower_bound search relies on this order.
    jassert (std::is_sorted (ids.begin(), ids.end()));
    hiddenIds = std::move (ids);
}

void DecoderInputStream::releaseWhatWasKept()
{
    keeping = false;
    keptRuns.clear();
}

bool DecoderInputStream::stopping() noexcept
{
    return juce::Thread::currentThreadShouldExit();
}

void DecoderInputStream::openingStarts()
{
    opening = true;
    pastTheEnd = false;
}

void DecoderInputStream::decodingStarts()
{
    opening = false;
    // Only a stream that still stands at its end keeps the flag.
    pastTheEnd = pastTheEnd && isExhausted();
}

juce::int64 DecoderInputStream::getTotalLength()
{
    return length;
}

bool DecoderInputStream::isExhausted()
{
    bool exhausted = stopping() || position >= length;
    if (! exhausted)
    {
        // A kept byte is there whatever became of the file; elsewhere the file may have been
        // cut since.
        const auto run = keptRuns.upper_bound (position);
        // upper_bound finds the first run starting after position, so only the run before it can
        // contain position.
        const bool isKept = run != keptRuns.begin()
                         && position < std::prev (run)->first + (juce::int64) std::prev (run)->second.size();
        // Otherwise the source is asked, and a seek it refuses counts as the end.
        exhausted = ! isKept && (! source->setPosition (position) || source->isExhausted());
    }
    if (exhausted)
        pastTheEnd = true;
    return exhausted;
}

int DecoderInputStream::read (void* destBuffer, int maxBytesToRead)
{
    if (maxBytesToRead <= 0)
        return 0;

    // Clipped to the frozen length: with length 1000, position 990 and 64 asked, 10 bytes are
    // wanted.
    const auto wanted = (int) juce::jmin ((juce::int64) maxBytesToRead, length - position);
    if (stopping() || wanted <= 0)
    {
        pastTheEnd = true;
        return 0;
    }

    auto* bytes = static_cast<char*> (destBuffer);
    const auto from = position;
    int got = 0;
    // Kept runs give their copy; what lies between them comes from the file.
    auto run = keptRuns.upper_bound (from);
    if (run != keptRuns.begin())
        --run;
    while (got < wanted)
    {
        const auto at = from + got;
        while (run != keptRuns.end() && run->first + (juce::int64) run->second.size() <= at)
            ++run;

        if (run != keptRuns.end() && run->first <= at)
        {
            const auto count = (int) juce::jmin ((juce::int64) (wanted - got), run->first + (juce::int64) run->second.size() - at);
            std::memcpy (bytes + got, run->second.data() + (at - run->first), (size_t) count);
            got += count;
            continue;
        }

        // The file fills only up to the next run or the end. At 100, with the next run at 140 and
        // 64 still wanted, 40 bytes come from the file.
        const auto gap = (int) juce::jmin ((juce::int64) (wanted - got), run != keptRuns.end() ? run->first - at : length - at);
        const int fromFile = readFromFile (bytes + got, at, gap);
        got += fromFile;
        if (fromFile < gap)
            break; // the file has been cut since it was opened
        // What was just kept is a run of its own now: find the place again.
        run = keptRuns.upper_bound (at);
        if (run != keptRuns.begin())
            --run;
    }

    position += got;
    if (got <= 0)
    {
        pastTheEnd = true;
        return 0;
    }
    if (! hiddenIds.empty())
        hide (bytes, from, got);
    return got;
}

int DecoderInputStream::readFromFile (char* bytes, juce::int64 from, int count)
{
    // A seek the source refuses yields zero bytes, which read treats like a cut file.
    if (source->getPosition() != from && ! source->setPosition (from))
        return 0;
    const int got = juce::jmax (0, source->read (bytes, count));
    if (keeping && got > 0)
        keep (bytes, from, got);
    return got;
}

void DecoderInputStream::keep (const char* bytes, juce::int64 from, int count)
{
    // The bytes still go to the caller unkept. A later, smaller read may still fit under the
    // limit.
    if (kept + count > keepLimit)
    {
        overKept = true;
        return;
    }
    // Only bytes not kept yet come here, so runs never overlap. They are not joined: a check
    // that reads backwards would copy a growing run over and over.
    try
    {
        keptRuns.emplace (from, std::vector<char> (bytes, bytes + count));
        kept += count;
    }
    catch (const std::bad_alloc&)
    {
        overKept = true;
    }
}

void DecoderInputStream::hide (char* bytes, juce::int64 from, int count) const noexcept
{
    const auto to = from + count;
    constexpr auto idBytes = (juce::int64) sizeof (hiddenChunkId);
    // Starting idBytes - 1 before `from` also catches an identifier that began before the buffer.
    // With from 10, count 4 and ids at 7 and 12, id 7 rewrites byte 10 with its last letter and id
    // 12 rewrites bytes 12 and 13.
    for (auto at = std::lower_bound (hiddenIds.begin(), hiddenIds.end(), from - idBytes + 1);
         at != hiddenIds.end() && *at < to; ++at)
    {
        for (juce::int64 i = juce::jmax (*at, from); i < juce::jmin (*at + idBytes, to); ++i)
            bytes[i - from] = hiddenChunkId[i - *at];
    }
}

juce::int64 DecoderInputStream::getPosition()
{
    return position;
}

bool DecoderInputStream::setPosition (juce::int64 newPosition)
{
    // Always succeeds and never touches the source. A position past the length simply makes reads
    // return nothing.
    newPosition = juce::jmax ((juce::int64) 0, newPosition);
    if (opening && newPosition != position)
        pastTheEnd = false;
    position = newPosition;
    return true;
}
} // namespace vantor
