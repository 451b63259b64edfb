#pragma once
// The effect's parameter IDs in the order the host sees them, written out once for the
// tests: a test that took the order from the processor itself could not catch it changing.
namespace drevane::test
{
inline constexpr const char* parameterIds[] = { "start", "end", "rise", "fall", "sens", "envelope", "hp",
                                                "lp", "texture", "mute", "output", "mode", "routing", "width" };
} // namespace drevane::test
