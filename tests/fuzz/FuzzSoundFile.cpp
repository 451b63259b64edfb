// Fuzz target for the sound file decoder. The first byte picks the file name the rest is
// decoded under (0 wav, 1 aiff, 2 flac, 3 ogg, 4 opus, 5 mp3), so every reader is reached.
// The damaged-file seeds come from make_sound_seeds.py.
//
// Its mutator repairs the containers' checksums after each of libFuzzer's own mutations, so
// that a changed Ogg page or FLAC frame reaches the decoder instead of being dropped by the
// container; one mutation in eight keeps its damaged checksums, for the containers' own paths.
#include "ContainerChecksums.h"
#include "vantor/SoundFileDecoder.h"
#include "TestSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// The folder the inputs are written to, removed when the run ends.
const juce::File& workFolder()
{
    static const drevane::test::TempFolder folder;
    return folder.get();
}
} // namespace

extern "C" std::size_t LLVMFuzzerMutate (std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator (std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                                unsigned int seed)
{
    size = LLVMFuzzerMutate (data, size, maxSize);
    if (size > 1 && seed % 8 != 0)
    {
        drevane::test::repairOggPages (data + 1, size - 1);
        drevane::test::repairFlacFrames (data + 1, size - 1);
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    static const char* const names[] = { "in.wav", "in.aiff", "in.flac", "in.ogg", "in.opus", "in.mp3" };
    const auto file = workFolder().getChildFile (names[data[0] % 6]);
    if (! file.replaceWithData (data + 1, size - 1))
        return 0;

    const auto sound = vantor::decodeSoundFile (file);
    if (sound.succeeded() && (sound.audio.getNumChannels() != 2 || sound.audio.getNumSamples() < 4))
        std::abort(); // a decoded sound always has two channels and at least four frames

    // Every sample is finite and within the loader's +24 dBFS bound. Through the raw channels:
    // a few kilobytes of FLAC may hold ten minutes of a steady level, 57 million samples.
    for (int ch = 0; ch < sound.audio.getNumChannels(); ++ch)
    {
        const float* samples = sound.audio.getReadPointer (ch);
        bool bounded = true;
        for (int i = 0; i < sound.audio.getNumSamples(); ++i)
            bounded &= std::abs (samples[i]) <= 16.0f; // false for NaN
        if (! bounded)
            std::abort();
    }

    file.deleteFile();
    return 0;
}
