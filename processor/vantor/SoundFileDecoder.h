#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <functional>
#include <memory>

namespace vantor
{
// Audio-file decoding for the sound loader: the module-wide format manager and the decode of
// one file into memory. Runs on the loader thread (never the audio or message thread).

// What decoding one file gave: either two channels of audio at its rate, or an error text
// for the source strip. `audio` and `sampleRate` move straight into a sample.
struct DecodedSound
{
    juce::AudioBuffer<float> audio; // 2 channels when decoding succeeded, empty otherwise
    double sampleRate = 0.0;
    juce::String path;
    juce::String name;              // the file name without its extension
    juce::String error;             // empty when decoding succeeded

    bool succeeded() const noexcept { return error.isEmpty(); }
};

// Longest stretch of a file that is read; the rest of a longer file is ignored.
inline constexpr double maxSoundSeconds = 600.0;
// A file with fewer frames than this is reported as empty.
inline constexpr int minSoundFrames = 4;
// Sample rates outside this range come only from damaged or crafted headers.
inline constexpr double minFileSampleRate = 1.0;
inline constexpr double maxFileSampleRate = 768000.0;

// The formats the loader offers a file to, in this order: WAV (the default), AIFF, FLAC,
// Ogg Vorbis, Opus, MP3 and, on Windows only, Windows Media. Created on first use, shared by
// the whole module.
juce::AudioFormatManager& soundFileFormats();

// Decodes the first `maxSoundSeconds` of the file: as much of it as the file really holds
// (a cut file plays what it has; silence a reader makes up past the end of a compressed file
// is not kept), every sample finite and within +-16. Never throws; failures come back as
// "Unsupported or unreadable file", "File is empty" or "File not found: " + the file name.
DecodedSound decodeSoundFile (const juce::File& file);

// The same, reading the file's bytes through the streams `open` gives (one for each format
// tried; null skips the format): for a file that changes as it is read, in the tests.
using SoundFileOpener = std::function<std::unique_ptr<juce::InputStream> (const juce::File&)>;
DecodedSound decodeSoundFile (const juce::File& file, const SoundFileOpener& open);
} // namespace vantor
