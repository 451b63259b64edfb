#include "vantor/SoundFileDecoder.h"

#include "vantor/ChunkWalk.h"
#include "vantor/DecoderInputStream.h"
#include "vantor/Mp3AudioFormat.h"
#include "vantor/OpusAudioFormat.h"
#include "vantor/PlatformFiles.h"
#include "vantor/VorbisSetupCheck.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace vantor
{
namespace
{
const char* const unreadableText = "Unsupported or unreadable file";
const char* const emptyText = "File is empty";

// Frames decoded between two checks for the loader being stopped, and between two looks at
// whether the reader still gives the file's own audio: about a second.
constexpr int framesPerRead = 1 << 16;

// A compressed stream cannot honestly promise more frames than this per byte of file
// (lossless silence stays well below it); a larger claim is a damaged or crafted header.
constexpr juce::int64 maxCompressedFramesPerByte = 4096;

// The room a compressed file gets at first, per byte of file: more than the audio of any
// ordinary bitrate. A file that holds more grows its buffer as it decodes.
constexpr juce::int64 expectedFramesPerByte = 16;

// JUCE's WAV and AIFF readers convert a frame through a buffer of this many bytes. When JUCE
// changes, check the size of the buffer in both readers' readSamples, re-run the HostileSoundFile
// rows of wide frames, then move this check to the new version.
constexpr juce::int64 maxUncompressedFrameBytes = 5760;
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "SoundFileDecoder's frame-width bound is JUCE 7.0.5's WAV and AIFF read buffer: check it against the new "
               "readers and re-run the HostileSoundFile tests");

// +24 dBFS: no real file comes near it.
constexpr float maxSampleMagnitude = 16.0f;

enum class PathKind
{
    missing,
    regular,
    other
};

// Opening a FIFO or a device blocks or never ends: only regular files (or links to them)
// are ever opened.
PathKind kindOf (const juce::File& file)
{
    if (isRegularFileFollowingLinks (file))
        return PathKind::regular;
    // File::exists follows links too: a dangling link is a missing file.
    return file.exists() ? PathKind::other : PathKind::missing;
}

// A reader, the stream it reads through (owned by the reader) and what the file's chunks say.
struct OpenedReader
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    DecoderInputStream* stream = nullptr;
    bool uncompressed = false;
    juce::int64 audioStart = -1; // uncompressed files only
};

bool mayDecodeWithVorbis (const juce::AudioFormat& format)
{
    return dynamic_cast<const juce::OggVorbisAudioFormat*> (&format) != nullptr
        || dynamic_cast<const juce::WavAudioFormat*> (&format) != nullptr;
}

std::unique_ptr<juce::InputStream> openFileStream (const juce::File& file)
{
    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (! stream->openedOk())
        return nullptr;
    return stream;
}

OpenedReader openReader (const juce::File& file, const SoundFileOpener& open, juce::AudioFormatManager& formats,
                         juce::String& error)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);
        if (! format->canHandleFile (file))
            continue;

        // The path is checked again before each open: it may have been replaced meanwhile.
        const auto kind = kindOf (file);
        if (kind != PathKind::regular)
        {
            error = kind == PathKind::missing ? "File not found: " + file.getFileName() : juce::String (unreadableText);
            return {};
        }

        auto fileStream = open (file);
        if (fileStream == nullptr)
            continue;

        // What the checks read is kept and shown to the reader as they read it, whatever
        // happens to the file meanwhile (see DecoderInputStream.h).
        auto stream = std::make_unique<DecoderInputStream> (std::move (fileStream));
        auto* watched = stream.get();
        watched->keepWhatIsRead (true);

        // The reader is shown none of the file's metadata (see ChunkWalk.h).
        ChunkLayout layout;
        if (! format->isCompressed())
        {
            layout = walkChunks (*stream);
            if (! layout.acceptable)
                continue;
            watched->hideChunksAt (std::move (layout.hiddenIds));
        }

        // Both readers may hand the stream to libvorbis: a WAV whose format is Ogg Vorbis goes
        // to JUCE's Ogg reader from its first byte.
        if (mayDecodeWithVorbis (*format) && ! vorbisLinksGetReady (*stream))
            continue;

        watched->keepWhatIsRead (false);
        if (watched->keptTooMuch())
            continue;

        stream->setPosition (0);
        watched->openingStarts();
        if (auto* reader = format->createReaderFor (stream.release(), true))
        {
            // Opening may look at the file's end (a scan for its length); only what decoding
            // finds there counts, or what opening left it standing at.
            watched->decodingStarts();
            watched->releaseWhatWasKept();
            // The WAV reader hands a WAV holding Ogg Vorbis to the Ogg Vorbis reader: what is
            // compressed is told by the reader that came back.
            const bool uncompressed = ! format->isCompressed() && reader->getFormatName() == format->getFormatName();
            return { std::unique_ptr<juce::AudioFormatReader> (reader), watched, uncompressed, layout.audioStart };
        }
    }

    error = unreadableText;
    return {};
}

// The number of frames worth reading, or -1 when the header cannot be true.
juce::int64 framesToRead (const OpenedReader& opened, juce::int64 fileBytes)
{
    const auto& reader = *opened.reader;
    const double rate = reader.sampleRate;
    if (! std::isfinite (rate) || rate < minFileSampleRate || rate > maxFileSampleRate)
        return -1;
    if (reader.numChannels == 0 || reader.lengthInSamples < 0)
        return -1;

    auto frames = reader.lengthInSamples;
    if (opened.uncompressed)
    {
        // JUCE's WAV and AIFF readers convert frames through a buffer of a few kilobytes: a
        // larger frame never moves their read loop on.
        const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
        if (bytesPerFrame <= 0 || bytesPerFrame > maxUncompressedFrameBytes)
            return -1;

        // The readers report a length even when they never reached the audio (an AIFF whose
        // sound data lies beyond where its reader stops), with no place to read it from.
        if (opened.audioStart < 0)
            return 0;

        // A cut file (a partial download, a recorder that stopped) claims more than it holds.
        const auto held = juce::jmax ((juce::int64) 0, fileBytes - opened.audioStart);
        frames = juce::jmin (frames, held / bytesPerFrame);
    }
    else if (frames / maxCompressedFramesPerByte > fileBytes)
    {
        return -1;
    }

    return juce::jmin (frames, (juce::int64) (rate * maxSoundSeconds));
}

// NaN and infinity become silence, and every sample stays within a bound no real file
// reaches, so that no file can make the texture deafening.
void boundSamples (juce::AudioBuffer<float>& audio, int start, int count)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        auto* data = audio.getWritePointer (ch, start);
        for (int i = 0; i < count; ++i)
        {
            // Written so that the compiler can vectorise it: NaN fails both comparisons.
            const float v = data[i], magnitude = std::abs (v);
            data[i] = magnitude <= maxSampleMagnitude
                          ? v
                          : (magnitude < std::numeric_limits<float>::infinity() ? std::copysign (maxSampleMagnitude, v) : 0.0f);
        }
    }
}

bool isSilent (const juce::AudioBuffer<float>& audio, int start, int count)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (audio.getReadPointer (ch, start), count);
        if (range.getStart() != 0.0f || range.getEnd() != 0.0f)
            return false;
    }
    return true;
}

// One past the last frame before `end` that is not silent, looking back no further than `from`.
int endOfSound (const juce::AudioBuffer<float>& audio, int from, int end)
{
    while (end > from && audio.getSample (0, end - 1) == 0.0f && audio.getSample (1, end - 1) == 0.0f)
        --end;
    return end;
}

bool resize (juce::AudioBuffer<float>& audio, int frames)
{
    try
    {
        audio.setSize (2, frames, true, false, false);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

juce::AudioFormatManager& soundFileFormats()
{
    struct Formats
    {
        Formats()
        {
            manager.registerFormat (new juce::WavAudioFormat(), true);
            manager.registerFormat (new juce::AiffAudioFormat(), false);
            manager.registerFormat (new juce::FlacAudioFormat(), false);
            manager.registerFormat (new juce::OggVorbisAudioFormat(), false);
            manager.registerFormat (new OpusAudioFormat(), false);
            manager.registerFormat (new Mp3AudioFormat(), false);
#if JUCE_WINDOWS
            // JUCE's reader over Windows' own Windows Media decoder, which decides what it can
            // read (compiled in WindowsMediaFormat.cpp). It claims ".mp3" too: MP3 stays first.
            manager.registerFormat (new juce::WindowsMediaAudioFormat(), false);
#endif
        }
        juce::AudioFormatManager manager;
    };
    static Formats formats;
    return formats.manager;
}

DecodedSound decodeSoundFile (const juce::File& file)
{
    return decodeSoundFile (file, openFileStream);
}

DecodedSound decodeSoundFile (const juce::File& file, const SoundFileOpener& open)
{
    DecodedSound result;
    result.path = file.getFullPathName();
    result.name = file.getFileNameWithoutExtension();

    auto fail = [&result] (const char* text)
    {
        result.audio.setSize (0, 0);
        result.error = text;
        return result;
    };

    if (const auto kind = kindOf (file); kind != PathKind::regular)
    {
        result.error = kind == PathKind::missing ? "File not found: " + file.getFileName() : juce::String (unreadableText);
        return result;
    }

    auto& formats = soundFileFormats();
    auto opened = openReader (file, open, formats, result.error);
    if (opened.reader == nullptr)
        return result;

    // The file as the reader's stream took it when it opened.
    const auto fileBytes = opened.stream->getTotalLength();
    const auto claimed = framesToRead (opened, fileBytes);
    if (claimed < 0)
        return fail (unreadableText);
    if (claimed < minSoundFrames)
        return fail (emptyText);

    const int frames = (int) claimed;
    auto& reader = *opened.reader;

    // A compressed header's claim is not taken on trust: memory grows with what decodes.
    const int room = opened.uncompressed
                         ? frames
                         : (int) juce::jmin ((juce::int64) frames,
                                             juce::jmax ((juce::int64) framesPerRead, fileBytes * expectedFramesPerByte));
    if (! resize (result.audio, room))
        return fail (unreadableText);

    // In pieces, so that a loader asked to stop gives up within one piece instead of decoding
    // a long file to its end, and so that a reader that has run out of file is caught.
    int done = 0;
    while (done < frames)
    {
        const int count = juce::jmin (framesPerRead, frames - done);
        if (done + count > result.audio.getNumSamples()
            && ! resize (result.audio, juce::jmin (frames, juce::jmax (done + count, 2 * result.audio.getNumSamples()))))
            return fail (unreadableText);

        if (juce::Thread::currentThreadShouldExit() || ! reader.read (&result.audio, done, count, done, true, true))
            return fail (unreadableText);
        boundSamples (result.audio, done, count);

        // Silence after the reader went looking past the file's end, with more claimed to
        // come, is made up: the file's own audio ended at its last sound before this piece.
        if (! opened.uncompressed && done + count < frames && opened.stream->wentPastTheEnd()
            && isSilent (result.audio, done, count))
        {
            done = endOfSound (result.audio, juce::jmax (0, done - framesPerRead), done);
            break;
        }
        done += count;
    }

    if (done < minSoundFrames)
        return fail (emptyText);
    if (done < result.audio.getNumSamples() && ! resize (result.audio, done))
        return fail (unreadableText);

    if (reader.numChannels == 1)
        result.audio.copyFrom (1, 0, result.audio, 0, 0, done);

    result.sampleRate = reader.sampleRate;
    return result;
}
} // namespace vantor
