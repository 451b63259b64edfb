#pragma once
#include <juce_core/juce_core.h>

namespace vantor
{
// The chunk list of a WAV (RIFF or RF64) or AIFF file, walked before JUCE's readers see the
// file. Those readers trust what a header says: they allocate a metadata chunk's size as
// stated, loop over an AIFF marker count or a WAV label list as stated and parse a WAV's iXML
// and axml chunks with an XML parser that recurses once per nesting level. Loader thread.
struct ChunkLayout
{
    bool acceptable = true;      // false: a chunk the readers must not be given
    juce::int64 audioStart = -1; // where the audio data begins; -1 when no audio chunk was found
};

// Far more chunks than any real file holds (they have a handful, a few dozen labels at most).
inline constexpr int maxChunks = 4096;

// Walks the file's chunks as JUCE's readers will, through a buffer, never inside the audio
// data (RF64's true sizes come from its ds64 chunk) and over at most maxChunks chunks: more
// make the file unacceptable. A file that is neither RIFF, RF64 nor AIFF is acceptable and
// has no audio start. An audio chunk that runs past the end is acceptable (a cut file: its
// frames are what the file holds); any other chunk that does is not.
ChunkLayout walkChunks (juce::InputStream& file);
} // namespace vantor
