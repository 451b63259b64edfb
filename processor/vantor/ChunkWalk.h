#pragma once
#include <juce_core/juce_core.h>
#include <vector>

namespace vantor
{
// The chunk list of a WAV (RIFF or RF64) or AIFF file, walked before JUCE's readers see the
// file, as they will walk it. The plug-in reads no metadata, and JUCE's readers trust what a
// metadata chunk says: they allocate its stated size, loop over an AIFF marker count or a WAV
// label list as stated, over-read texts and small chunks, and parse a WAV's iXML and axml with
// an XML parser that recurses once per nesting level. So the readers are shown none of it: the
// walk finds every chunk they would turn into metadata, and the loader's stream shows them an
// identifier they skip in its place (DecoderInputStream). Loader thread.
struct ChunkLayout
{
    bool acceptable = true;      // false: more chunks than the readers should be made to walk
    juce::int64 audioStart = -1; // where the audio data begins; -1 when no audio chunk was found
    std::vector<juce::int64> hiddenIds; // ascending: where each metadata chunk's identifier lies
};

// Far more chunks than any real file holds (they have a handful). JUCE's readers walk chunks
// through the loader's unbuffered stream, several system calls each: a file of hundreds of
// thousands of tiny chunks would hold the module's one loader thread for minutes.
inline constexpr int maxChunks = 4096;

// Walks the file's chunks as JUCE's readers will, through a small buffer, never inside the
// audio data (RF64's true sizes come from its ds64 chunk), and stops where they stop: at the
// end of the container or of the file, at a chunk that runs past the end of the file, and
// where a reader ends its walk early (an AIFF version it does not know among them). It reads
// every byte the readers will take the file's layout and format from (the chunk headers, ds64,
// the format and COMM fields, FVER, the sound data's offset), so that the loader's stream keeps
// them as the walk judged them. More than maxChunks chunks make the file unacceptable. A file
// that is neither RIFF, RF64 nor AIFF is acceptable and has no audio start.
ChunkLayout walkChunks (juce::InputStream& file);
} // namespace vantor
