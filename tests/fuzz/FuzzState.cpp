// Fuzz target for restoring a state chunk, as a host hands one over from a project file.
// The input is the chunk itself. A restore never crashes, leaks or hangs, and whatever it
// accepted saves again as a chunk that restores.
#include "FuzzProcessor.h"

#include <cstddef>
#include <cstdint>

using drevane::fuzz::checkedState;
using drevane::fuzz::deliverPendingMessages;
using drevane::fuzz::processor;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) size);
    deliverPendingMessages();

    // Restored values are numbers, and what was accepted saves as a chunk that reads back.
    const auto saved = checkedState();
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    deliverPendingMessages();
    return 0;
}
