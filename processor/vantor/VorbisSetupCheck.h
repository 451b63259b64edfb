#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
// Whether libvorbis can get every link of an Ogg Vorbis stream ready for decoding: the check
// the loader makes before JUCE's Ogg Vorbis reader is given a file. Loader thread.
//
// libvorbis 1.3.7 builds a link's codebooks when decoding starts. When one of them cannot be
// built (a damaged setup header that still passed the page CRC), that first attempt fails but
// leaves the codebook table in place, half of it empty; JUCE's reader tries again on its next
// read, the second attempt finds the table and takes it as built, and decoding then divides by
// an empty codebook's dimension (SIGFPE in the residue decode). Here each link is got ready
// once, on a handle of our own, and the file is refused when any link cannot be.
//
// Reads the stream from its start; the position afterwards is unspecified. A stream libvorbis
// cannot open at all passes: JUCE's reader refuses it on its own.
bool vorbisLinksGetReady (juce::InputStream& stream);
} // namespace vantor
