#pragma once
#include <cstddef>
#include <cstdint>

// The checksums a container keeps over its own bytes, recomputed after the fuzzer has changed
// them: libogg drops an Ogg page whose CRC does not match and libFLAC a frame whose CRC-8 or
// CRC-16 does not, so without this no mutation of a page or a frame ever reaches the decoder.
namespace drevane::test
{
// Every Ogg page found in the data (an "OggS" capture pattern with a header and a segment
// table that fit) gets the CRC of what it now holds.
void repairOggPages (std::uint8_t* data, std::size_t size);

// In a native FLAC stream ("fLaC", its metadata blocks, then frames), every frame header
// found gets its CRC-8, and every frame, up to the next header found or the end of the data,
// its CRC-16.
void repairFlacFrames (std::uint8_t* data, std::size_t size);
} // namespace drevane::test
