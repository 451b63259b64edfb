#include "vantor/SoundFileDecoder.h"

#include "vantor/AudioFiles.h"
#include "vantor/Mp3AudioFormat.h"
#include "vantor/OpusAudioFormat.h"

#include <cmath>
#include <memory>
#include <new>

namespace vantor
{
namespace
{
const char* const unreadableText = "Unsupported or unreadable file";
// Frames decoded between two checks for the loader being stopped: about a second of audio.
constexpr int framesPerRead = 1 << 16;
const char* const emptyText = "File is empty";

// A compressed stream cannot honestly promise more frames than this per byte of file
// (lossless silence stays well below it); a larger claim is a damaged or crafted header.
constexpr juce::int64 maxCompressedFramesPerByte = 4096;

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

juce::uint32 readTag (juce::InputStream& in)
{
    return (juce::uint32) in.readIntBigEndian();
}

constexpr juce::uint32 tag (const char (&s)[5])
{
    return ((juce::uint32) (unsigned char) s[0] << 24) | ((juce::uint32) (unsigned char) s[1] << 16)
         | ((juce::uint32) (unsigned char) s[2] << 8) | (juce::uint32) (unsigned char) s[3];
}

// JUCE's WAV and AIFF readers allocate a metadata chunk's size as the header states it, so a
// tiny file can ask for gigabytes. Walks the chunk list and refuses any metadata chunk that
// claims more bytes than the file holds. The audio chunk itself is bounded later, by frames.
bool chunkSizesFitFile (juce::InputStream& in)
{
    const auto total = in.getTotalLength();
    if (total < 12)
        return true; // too short for either container: the readers reject it on their own

    const auto container = readTag (in);
    const bool riff = container == tag ("RIFF") || container == tag ("RF64");
    const bool form = container == tag ("FORM");
    if (! riff && ! form)
        return true;

    in.skipNextBytes (8); // container size and form type
    while (total - in.getPosition() >= 8)
    {
        const auto id = readTag (in);
        const auto size = (juce::int64) (juce::uint32) (riff ? in.readInt() : in.readIntBigEndian());
        const auto left = total - in.getPosition();
        const bool audioChunk = id == tag ("data") || id == tag ("SSND");

        if (size > left)
            return audioChunk; // an audio chunk that runs past the end is judged by its frames

        // JUCE's AIFF reader loops over a marker or comment count as stated, adding entries
        // for each even past the chunk's end: a 50-byte file could ask for 65535 of them.
        // Every entry takes at least 8 bytes, so the count must fit the chunk.
        if (form && (id == tag ("MARK") || id == tag ("COMT")))
        {
            const auto count = size >= 2 ? (juce::int64) (juce::uint16) in.readShortBigEndian() : 0;
            if (count * 8 > size - 2)
                return false;
            in.setPosition (in.getPosition() - 2);
        }

        if (! in.setPosition (in.getPosition() + size + (size & 1)))
            return false;
    }
    return true;
}

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file, juce::AudioFormatManager& formats,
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

        auto stream = std::make_unique<juce::FileInputStream> (file);
        if (! stream->openedOk())
            continue;

        if (! format->isCompressed())
        {
            if (! chunkSizesFitFile (*stream))
                continue;
            stream->setPosition (0);
        }

        if (auto* reader = format->createReaderFor (stream.release(), true))
            return std::unique_ptr<juce::AudioFormatReader> (reader);
    }

    error = unreadableText;
    return {};
}

bool isUncompressed (const juce::AudioFormatReader& reader, juce::AudioFormatManager& formats)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);
        if (! format->isCompressed() && format->getFormatName() == reader.getFormatName())
            return true;
    }
    return false;
}

// The number of frames worth reading, or -1 when the header cannot be true.
juce::int64 plausibleFrames (const juce::AudioFormatReader& reader, bool uncompressed, juce::int64 fileBytes)
{
    const double rate = reader.sampleRate;
    if (! std::isfinite (rate) || rate < minFileSampleRate || rate > maxFileSampleRate)
        return -1;
    if (reader.numChannels == 0 || reader.lengthInSamples < 0)
        return -1;

    const auto claimed = reader.lengthInSamples;
    if (uncompressed)
    {
        const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
        if (bytesPerFrame <= 0 || claimed > fileBytes / bytesPerFrame)
            return -1;
    }
    else if (claimed / maxCompressedFramesPerByte > fileBytes)
    {
        return -1;
    }

    return juce::jmin (claimed, (juce::int64) (rate * maxSoundSeconds));
}

void silenceNonFinite (juce::AudioBuffer<float>& audio)
{
    // A float file may carry NaN or infinity; it must never reach the texture.
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        auto* data = audio.getWritePointer (ch);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (data[i]))
                data[i] = 0.0f;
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
    DecodedSound result;
    result.path = file.getFullPathName();
    result.name = file.getFileNameWithoutExtension();

    if (const auto kind = kindOf (file); kind != PathKind::regular)
    {
        result.error = kind == PathKind::missing ? "File not found: " + file.getFileName() : juce::String (unreadableText);
        return result;
    }

    auto& formats = soundFileFormats();
    auto reader = openReader (file, formats, result.error);
    if (reader == nullptr)
        return result;

    const auto frames = plausibleFrames (*reader, isUncompressed (*reader, formats), file.getSize());
    if (frames < 0)
    {
        result.error = unreadableText;
        return result;
    }
    if (frames < minSoundFrames)
    {
        result.error = emptyText;
        return result;
    }

    try
    {
        result.audio.setSize (2, (int) frames);
    }
    catch (const std::bad_alloc&)
    {
        result.audio.setSize (0, 0);
        result.error = unreadableText;
        return result;
    }

    // In pieces, so that a loader asked to stop (its last processor gone, the module
    // unloading) gives up within one piece instead of decoding a long file to its end.
    for (int done = 0; done < (int) frames;)
    {
        const int count = juce::jmin (framesPerRead, (int) frames - done);
        if (juce::Thread::currentThreadShouldExit() || ! reader->read (&result.audio, done, count, done, true, true))
        {
            result.audio.setSize (0, 0);
            result.error = unreadableText;
            return result;
        }
        done += count;
    }

    if (reader->numChannels == 1)
        result.audio.copyFrom (1, 0, result.audio, 0, 0, (int) frames);

    silenceNonFinite (result.audio);
    result.sampleRate = reader->sampleRate;
    return result;
}
} // namespace vantor
