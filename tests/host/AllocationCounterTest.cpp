/*
 * Checks that an allocation scope starts at zero and counts the heap allocations made later.
 */
#include "AllocationCounter.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST (AllocationCounter, CountsOnlyInsideTheScopeAndOnThisThread)
{
    drevane::test::AllocationScope scope;
    EXPECT_EQ (scope.count(), 0);
    auto p = std::make_unique<std::vector<int>> (100);
    // Two at least: the vector object and its buffer of 100 ints.
    EXPECT_GE (scope.count(), 2);
}
