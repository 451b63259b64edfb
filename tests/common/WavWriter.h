#pragma once
// Sound files for the tests, the benchmarks and the fuzz seeds: a buffer of steady sines and
// writers for it, WAV or any format JUCE writes. Any one thread.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace juce
{
class AudioFormat;
}

namespace drevane::test
{
// A sine on each channel, a higher one on each next channel: sample i of channel ch is
// level * sin (step * (ch + 1) * i).
juce::AudioBuffer<float> sines (int channels, int frames, float level, double step);

// Writes the buffer `repeats` times over as one file of the format, at that bit depth and with
// the format's quality option of that index (its lossy writers take one) and the metadata the
// format's writer takes (a WAV's broadcast fields and cue points), replacing any file there
// (its folder is made when missing). False when the file or the writer cannot be made, or a
// write fails.
bool writeSoundFile (juce::AudioFormat& format, const juce::File& file, const juce::AudioBuffer<float>& audio,
                     double rate, int bitsPerSample, int quality = 0, int repeats = 1,
                     const juce::StringPairArray& metadata = {});

// Writes the buffer `repeats` times over as one PCM WAV file, replacing any file there (its
// folder is made when missing). False when the file or the writer cannot be made, or a write
// fails.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate,
               int bitsPerSample, int repeats = 1);

// Writes a 16-bit WAV of quiet sines (level 0.25, step 0.05) and returns the file; `frames`
// may be tiny to make an "empty" file.
juce::File writeWav (const juce::File& file, int frames, int channels = 2, double rate = 48000.0);
} // namespace drevane::test
