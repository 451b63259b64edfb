#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

namespace vantor
{
// A sound file as the loader's readers read it.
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

    explicit DecoderInputStream (std::unique_ptr<juce::InputStream> source, std::vector<juce::int64> hiddenIds = {});

    // Whether a read or an end-of-stream check found nothing left since decoding started.
    bool wentPastTheEnd() const noexcept { return pastTheEnd; }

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
    void hide (char* bytes, juce::int64 from, int count) const noexcept;

    std::unique_ptr<juce::InputStream> source;
    std::vector<juce::int64> hiddenIds;
    bool pastTheEnd = false;
};
} // namespace vantor
