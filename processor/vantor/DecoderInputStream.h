#pragma once
#include <juce_core/juce_core.h>
#include <map>
#include <memory>
#include <vector>

namespace vantor
{
// A sound file as the loader's checks and readers read it.
//
// The file is read as it stood when the stream was made: its length is taken once, and every
// byte read while the checks run (keepWhatIsRead) is kept, so that every later read of those
// positions gives the kept copy until the reader has opened. The reader opens on exactly what
// the checks judged (the chunk headers and formats, the Ogg header pages), however the file
// changes on disk meanwhile; a change after the checks reaches it only where the checks never
// read, the audio. Once it has opened, it reads nothing but audio (an Ogg Vorbis reader decodes
// with the codebooks it read while it opened, and passes over header pages it meets again), and
// the copy goes.
//
// Once the loader is asked to stop (its last processor gone, the module unloading), reads
// come back empty, as at the end of the file, so that whatever a decoder is doing inside one
// call (a scan for a file's length, a search for a lost frame) ends promptly.
//
// It also notes when a reader asks for bytes past the end of the file: JUCE's compressed
// readers then make up silence for the rest of what the header claimed, and the loader knows
// that what follows is not the file's.
//
// And it hides chunks from the readers: at each of the given positions (ascending), where a
// chunk's identifier lies, a read gives `hiddenChunkId` instead, an identifier no reader
// knows, so the reader skips that chunk unread. Used by one thread at a time.
class DecoderInputStream final : public juce::InputStream
{
public:
    // RIFF's own name for a chunk that every reader skips.
    static constexpr char hiddenChunkId[4] = { 'J', 'U', 'N', 'K' };

    // The most the checks may keep of one file: as much as the largest sound the loader holds
    // (ten minutes of stereo at 48 kHz). The checks of an ordinary file keep a few kilobytes (a
    // ten-minute Ogg Vorbis file 74 KB), those of a chained Ogg file every link's headers and
    // ends: much of the file.
    static constexpr juce::int64 maxKeptBytes = (juce::int64) 256 << 20;

    explicit DecoderInputStream (std::unique_ptr<juce::InputStream> source, std::vector<juce::int64> hiddenIds = {},
                                 juce::int64 keepAtMost = maxKeptBytes);

    // While on, what is read from the file is kept (see above). Kept bytes are served from the
    // copy whether or not keeping is on.
    void keepWhatIsRead (bool shouldKeep) noexcept { keeping = shouldKeep; }
    // Whether the checks read more than the stream keeps: what they judged beyond it was not
    // kept, and a reader could be shown other bytes there.
    bool keptTooMuch() const noexcept { return overKept; }
    juce::int64 keptBytes() const noexcept { return kept; }

    // The reader has opened: later reads come from the file.
    void releaseWhatWasKept();

    void hideChunksAt (std::vector<juce::int64> ids);

    // Whether a read or an end-of-stream check found nothing left since decoding started.
    bool wentPastTheEnd() const noexcept { return pastTheEnd; }

    // A reader starts to open the file: what the checks found past the end is forgotten. While
    // it opens, a move to another position forgets it too: a reader that scanned to the end for
    // the file's length and went back to read the file again stands where it went back to.
    void openingStarts();

    // Decoding starts: what opening found past the end (a scan for the file's length that came
    // back) is forgotten, unless opening left the stream standing at its end. A reader that read
    // the whole file while it opened and stayed there takes nothing more from the file, so what
    // it gives beyond its own buffer is made up.
    void decodingStarts();

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

private:
    static bool stopping() noexcept;
    int readFromFile (char* bytes, juce::int64 from, int count);
    void keep (const char* bytes, juce::int64 from, int count);
    void hide (char* bytes, juce::int64 from, int count) const noexcept;

    std::unique_ptr<juce::InputStream> source;
    juce::int64 length = 0, position = 0;
    std::vector<juce::int64> hiddenIds;

    // The kept copy: runs of bytes by where they start, never overlapping.
    std::map<juce::int64, std::vector<char>> keptRuns;
    juce::int64 kept = 0, keepLimit = 0;
    bool keeping = false, overKept = false;

    bool opening = false, pastTheEnd = false;
};
} // namespace vantor
