// Fuzz target for loading a user preset file, as the preset bar loads one the user (or anyone
// who can write to the preset folder) put there. The input is the file's content. A load
// never crashes, leaks or hangs; whatever it loaded keeps every value a number and saves as a
// chunk that reads back.
#include "FuzzProcessor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using drevane::fuzz::checkedState;
using drevane::fuzz::deliverPendingMessages;
using drevane::fuzz::processor;

namespace
{
// The file the inputs go through, in a folder of this run's own, removed at exit.
const juce::File& presetFile()
{
    struct Folder
    {
        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("drevane-fuzz-preset", {}, false);
        juce::File file = folder.getChildFile ("Fuzzed.cvpreset");
        Folder() { folder.createDirectory(); }
        ~Folder() { folder.deleteRecursively(); }
    };
    static const Folder folder;
    return folder.file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    const auto& file = presetFile();
    if (! file.replaceWithData (data, size))
        std::abort();

    const bool loaded = p.loadUserPreset (file);
    deliverPendingMessages();
    if (! loaded)
        return 0;

    if (p.getCurrentPresetName() != "Fuzzed")
        std::abort(); // a loaded preset names itself after its file

    // Loaded values are numbers, and the result saves as a chunk that reads back.
    checkedState();
    return 0;
}
