#include "vantor/SampleSlot.h"
#include <algorithm>

namespace vantor
{
SampleSlot::SampleSlot() : SampleSlot ([] { return juce::Time::getMillisecondCounter(); }) {}

SampleSlot::SampleSlot (MillisecondClock c) : clock (std::move (c))
{
    jassert (clock != nullptr);
}

void SampleSlot::set (std::shared_ptr<SampleData> sample)
{
    const std::uint32_t t = clock();
    const std::uint64_t b = audioBlocks.load();

    if (current != nullptr)
        retired.push_back ({ current, t, b });

    current = std::move (sample);
    raw.store (current.get());

    const std::uint32_t t2 = clock();
    const std::uint64_t b2 = audioBlocks.load();

    retired.erase (std::remove_if (retired.begin(), retired.end(),
                                   [&] (const RetiredSample& e) { return mayFree (e, t2, b2); }),
                   retired.end());

    if (onChange)
        onChange();
}

bool SampleSlot::mayFree (const RetiredSample& e, std::uint32_t nowMs, std::uint64_t nowBlock) const noexcept
{
    if (isHeld (e.sample.get()))
        return false;

    // Read after the new sample was stored: a block that starts later reads the new one.
    if (! audioRunning.load())
        return true;

    // Unsigned differences, so a wrapped millisecond counter still measures the age.
    const std::uint32_t age = nowMs - e.retiredAtMs;
    const std::uint64_t blocks = nowBlock - e.retiredAtBlock;
    return age > 3000 && blocks >= 2;
}
} // namespace vantor
