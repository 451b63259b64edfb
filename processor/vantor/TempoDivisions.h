#pragma once
#include <array>

// The note lengths the vary motion steps by. A rate index in the saved state is a position
// in this table, so entries are never reordered. Immutable; read from any thread.
namespace vantor
{
struct TempoDivision
{
    const char* name;
    double beats; // in quarter notes
};

constexpr int numTempoDivisions = 17;
constexpr int defaultRateIndex = 13; // "1/1", one 4/4 bar

const std::array<TempoDivision, numTempoDivisions>& tempoDivisions();
} // namespace vantor
