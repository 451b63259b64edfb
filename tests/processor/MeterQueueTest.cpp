// The meter queue between the engine and the follow display: order across the ring's end, a
// full queue dropping points, no allocation, and one writer thread against one reader.
#include "AllocationCounter.h"
#include "sablewake/MeterQueue.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

using sablewake::MeterPoint;
using sablewake::MeterQueue;

TEST (MeterQueue, KeepsOrderAcrossTheRingsEndAndDropsWhatFindsItFull)
{
    constexpr int capacity = MeterQueue::capacity;
    MeterQueue queue;
    std::vector<MeterPoint> out ((size_t) capacity);

    // Move both indices close to the ring's end, so that what follows wraps.
    for (int i = 0; i < capacity - 10; ++i)
        ASSERT_TRUE (queue.push ({ -1.0f, -1.0f }));
    ASSERT_EQ (queue.read (out.data(), capacity), capacity - 10);

    int allocations = 0;
    {
        drevane::test::AllocationScope scope;
        for (int i = 0; i < capacity - 1; ++i)
            EXPECT_TRUE (queue.push ({ (float) i, (float) -i })) << i;
        EXPECT_FALSE (queue.push ({ 99999.0f, 0.0f })) << "a full queue takes no more";
        EXPECT_EQ (queue.numReady(), capacity - 1);

        EXPECT_EQ (queue.read (out.data(), 0), 0);
        EXPECT_EQ (queue.read (out.data(), -3), 0);
        EXPECT_EQ (queue.read (out.data(), 5), 5);
        EXPECT_EQ (queue.read (out.data() + 5, capacity), capacity - 6);
        allocations = scope.count();
    }
    EXPECT_EQ (allocations, 0);

    for (int i = 0; i < capacity - 1; ++i)
    {
        ASSERT_EQ (out[(size_t) i].level, (float) i) << i;
        ASSERT_EQ (out[(size_t) i].gain, (float) -i) << i;
    }
    EXPECT_EQ (queue.numReady(), 0);
    EXPECT_TRUE (queue.push ({ 1.0f, 1.0f })) << "read points make room again";
}

// The engine's audio thread writes while the display reads: every point arrives once, in
// order, whole.
TEST (MeterQueue, OneWriterThreadAndOneReaderThreadLoseAndTearNothing)
{
    constexpr int total = 200000;
    MeterQueue queue;
    std::atomic<bool> stop { false };

    std::thread writer ([&] {
        for (int i = 0; i < total && ! stop.load(); ++i)
            while (! queue.push ({ (float) i, (float) (total - i) }) && ! stop.load())
                std::this_thread::yield();
    });

    int next = 0, wrong = 0;
    MeterPoint batch[64];
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    while (next < total && wrong == 0 && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        const int n = queue.read (batch, 64);
        for (int i = 0; i < n; ++i, ++next)
            if (batch[i].level != (float) next || batch[i].gain != (float) (total - next))
                ++wrong;
        if (n == 0)
            std::this_thread::yield();
    }
    stop = true;
    writer.join();

    EXPECT_EQ (wrong, 0);
    EXPECT_EQ (next, total);
}
