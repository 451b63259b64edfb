#include "vantor/TempoDivisions.h"

namespace vantor
{
const std::array<TempoDivision, numTempoDivisions>& tempoDivisions()
{
    // Each note value with its triplet before and its dotted form after.
    static const std::array<TempoDivision, numTempoDivisions> table { {
        { "1/64", 0.0625 },
        { "1/32 T", 1.0 / 12.0 },
        { "1/32", 0.125 },
        { "1/16 T", 1.0 / 6.0 },
        { "1/16", 0.25 },
        { "1/16 D", 0.375 },
        { "1/8 T", 1.0 / 3.0 },
        { "1/8", 0.5 },
        { "1/8 D", 0.75 },
        { "1/4 T", 2.0 / 3.0 },
        { "1/4", 1.0 },
        { "1/4 D", 1.5 },
        { "1/2", 2.0 },
        { "1/1", 4.0 },
        { "2 bar", 8.0 },
        { "4 bar", 16.0 },
        { "8 bar", 32.0 },
    } };
    return table;
}
} // namespace vantor
