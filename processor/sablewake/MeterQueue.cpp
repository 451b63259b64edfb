/*
 * Passes meter points through the ring. push claims one slot or gives up; read copies out whatever
 * is waiting. Each side moves its index only after touching the slots.
 */
#include "sablewake/MeterQueue.h"

namespace sablewake
{
bool MeterQueue::push (MeterPoint point) noexcept
{
    int start1, size1, start2, size2;
    meterFifo.prepareToWrite (1, start1, size1, start2, size2);
    // Anything other than exactly one free slot means the ring is full, and the point is dropped.
    if (size1 + size2 != 1)
        return false;
    meterPoints[(size_t) (size1 == 1 ? start1 : start2)] = point;
    meterFifo.finishedWrite (1);
    return true;
}

int MeterQueue::read (MeterPoint* destination, int maxPoints) noexcept
{
    int start1, size1, start2, size2;
    // A negative count reads nothing. The ring's wrap splits waiting points into two regions,
    // which are copied back to back into destination.
    meterFifo.prepareToRead (juce::jmax (0, maxPoints), start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
        destination[i] = meterPoints[(size_t) (start1 + i)];
    for (int i = 0; i < size2; ++i)
        destination[size1 + i] = meterPoints[(size_t) (start2 + i)];
    meterFifo.finishedRead (size1 + size2);
    return size1 + size2;
}
} // namespace sablewake
