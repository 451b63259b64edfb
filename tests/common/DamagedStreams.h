#pragma once
// Ogg and FLAC streams damaged behind checksums that still match, so that the damage reaches
// the decoder rather than being dropped by the container: for the decoder tests, the host
// tests and the fuzz seeds. Each takes a good stream and returns a damaged copy. Any one thread.
#include <juce_core/juce_core.h>

namespace drevane::test
{
// An Ogg Vorbis stream whose first codebook gives its first three entries codes of one bit:
// more than a code tree holds, so libvorbis reads the setup header but cannot build that
// codebook. Empty when the stream is not laid out as libvorbis's encoder writes it (the setup
// header starting on the second page, its first codebook listing every entry's length).
juce::MemoryBlock vorbisWithOverfullCodebook (const juce::MemoryBlock& ogg);

// Every `step`-th byte of the bodies of Ogg pages `firstPage` to `lastPage` (counted from 0)
// inverted, those pages' CRCs made to match again.
juce::MemoryBlock oggWithPagesDamaged (const juce::MemoryBlock& ogg, int firstPage, int lastPage, int step);

// Every `step`-th byte after the metadata blocks of a native FLAC stream inverted, then every
// frame header's CRC-8 and every frame's CRC-16 made to match again.
juce::MemoryBlock flacWithFramesDamaged (const juce::MemoryBlock& flac, int step);
} // namespace drevane::test
