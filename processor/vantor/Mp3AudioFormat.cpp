/*
 * Decodes MP3 streams through libmpg123 for JUCE's reader framework. createReaderFor hands the
 * caller's stream to openHandle, which routes libmpg123's reads and seeks through it, fixes the
 * output to 32-bit float stereo, scans for the exact length and returns an open handle. Mp3Reader
 * then owns that handle and answers the base Reader's seekDecoder and decodeChunk from it. A
 * failed open returns null and deletes the stream only when the caller asks.
 */
#include "vantor/Mp3AudioFormat.h"

#include <mpg123.h>

#include <climits>
#include <cstdio>

namespace vantor
{
namespace
{
const char* const mp3FormatName = "MP3 file";

mpg123_ssize_t readMp3Stream (void* stream, void* buffer, size_t bytes)
{
    // InputStream::read takes an int, so a request above INT_MAX is cut to INT_MAX rather than
    // wrapping negative in the cast.
    return static_cast<juce::InputStream*> (stream)->read (buffer, (int) juce::jmin (bytes, (size_t) INT_MAX));
}

off_t seekMp3Stream (void* stream, off_t offset, int whence)
{
    return (off_t) seekInputStream (*static_cast<juce::InputStream*> (stream), offset, whence);
}

struct HandleDeleter
{
    void operator() (mpg123_handle* h) const noexcept
    {
        // Closing first lets go of the stream before the handle itself is freed.
        mpg123_close (h);
        mpg123_delete (h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// Opens the stream and learns its rate, channels and exact length (a full scan: the header's
// own length is not trusted). Null when the stream holds no MPEG audio.
Handle openHandle (juce::InputStream* in, long& rate, int& channels, juce::int64& frames)
{
    static const bool initialised = mpg123_init() == MPG123_OK; // a no-op on current libraries
    if (! initialised)
        return {};

    Handle h (mpg123_new (nullptr, nullptr));
    if (h == nullptr)
        return {};

    // Keeps libmpg123 from printing its own warnings about damaged frames.
    mpg123_param (h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none (h.get());
    const long* rates = nullptr;
    size_t numRates = 0;
    mpg123_rates (&rates, &numRates);
    for (size_t i = 0; i < numRates; ++i)
        mpg123_format (h.get(), rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);

    // The input stream itself is the handle passed to both callbacks; the null cleanup leaves it
    // to its owner.
    if (mpg123_replace_reader_handle (h.get(), readMp3Stream, seekMp3Stream, nullptr) != MPG123_OK
        || mpg123_open_handle (h.get(), in) != MPG123_OK)
        return {};

    int encoding = 0;
    if (mpg123_getformat (h.get(), &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_FLOAT_32
        || mpg123_scan (h.get()) != MPG123_OK)
        return {};

    // The length is in frames per channel; a negative value means libmpg123 could not tell.
    frames = (juce::int64) mpg123_length (h.get());
    if (frames < 0)
        return {};

    // Output is always two channels; a mono stream comes out doubled, and says it is mono.
    mpg123_frameinfo info {};
    channels = (mpg123_info (h.get(), &info) == MPG123_OK && info.mode == MPG123_M_MONO) ? 1 : 2;
    return h;
}

class Mp3Reader final : public DecodeOnlyAudioFormat::Reader
{
public:
    Mp3Reader (juce::InputStream* in, Handle openedHandle, long rate, int channels, juce::int64 frames)
        : Reader (in, mp3FormatName, (double) rate, channels, frames, chunkFrames), handle (std::move (openedHandle))
    {
    }

private:
    static constexpr int chunkFrames = 4608; // four MPEG frames

    bool seekDecoder (juce::int64 frame) override
    {
        return mpg123_seek (handle.get(), (off_t) frame, SEEK_SET) >= 0;
    }

    int decodeChunk (float* out, int maxFrames, bool& finished) override
    {
        size_t bytes = 0;
        // The byte count is frames × 2 channels × 4 bytes, so 4608 frames ask for 36,864 bytes.
        const int status = mpg123_read (handle.get(), out, (size_t) maxFrames * 2 * sizeof (float), &bytes);
        const int got = (int) (bytes / (2 * sizeof (float)));
        // NEW_FORMAT is not an end, since the format is fixed; OK with nothing read is.
        finished = (status != MPG123_OK && status != MPG123_NEW_FORMAT) || (got == 0 && status == MPG123_OK);
        return got;
    }

    Handle handle;
};
} // namespace

Mp3AudioFormat::Mp3AudioFormat() : DecodeOnlyAudioFormat (mp3FormatName, ".mp3", {}, {}) {}
Mp3AudioFormat::~Mp3AudioFormat() = default;

juce::AudioFormatReader* Mp3AudioFormat::createReaderFor (juce::InputStream* sourceStream,
                                                         bool deleteStreamIfOpeningFails)
{
    if (sourceStream == nullptr)
        return nullptr;

    long rate = 0;
    int channels = 0;
    juce::int64 frames = 0;
    if (auto handle = openHandle (sourceStream, rate, channels, frames))
        return new Mp3Reader (sourceStream, std::move (handle), rate, channels, frames);

    if (deleteStreamIfOpeningFails)
        delete sourceStream;
    return nullptr;
}
} // namespace vantor
