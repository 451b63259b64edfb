// Fuzz target for restoring a state chunk, as a host hands one over from a project file.
// The input is the chunk itself. A restore never crashes, leaks or hangs, and whatever it
// accepted saves again as a chunk that restores.
#include "FuzzProcessor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using drevane::fuzz::deliverPendingMessages;
using drevane::fuzz::processor;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) size);
    deliverPendingMessages();

    for (auto* parameter : p.getParameters())
        if (! std::isfinite (parameter->getValue()))
            std::abort(); // a restored value is always a number

    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    if (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()) == nullptr)
        std::abort(); // a saved chunk always reads back

    p.setStateInformation (saved.getData(), (int) saved.getSize());
    deliverPendingMessages();
    return 0;
}
