/*
 * Writes a float buffer as a WAV file and reads one back, optionally resampled to a requested
 * rate. writeWav hands the file stream to JUCE's WAV writer; readWav checks the header against
 * bounds before allocating, keeps at most two channels, and resamples with one Lagrange
 * interpolator per channel when the rates differ.
 */
#include "WavFiles.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

namespace drevane::host
{
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, juce::String& error)
{
    file.getParentDirectory().createDirectory();
    // JUCE's file output stream starts at the end of an existing file, so deleting first keeps a
    // new WAV from being appended to old bytes.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), rate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot write WAV to " + file.getFullPathName();
        return false;
    }
    // The writer takes ownership only when creation succeeds, so the pointer is let go only after
    // that check; on the failure path the unique_ptr still frees the stream.
    stream.release(); // the writer owns it now
    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        error = "write failed: " + file.getFullPathName();
        return false;
    }
    return true;
}

bool readWav (const juce::File& file, double& rate, juce::AudioBuffer<float>& audio, juce::String& error)
{
    juce::WavAudioFormat wav;
    // Passing true lets the format delete the stream when it cannot open it, so no stream leaks on
    // that path.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
    {
        error = "not a readable WAV file: " + file.getFullPathName();
        return false;
    }
    const double fileRate = reader->sampleRate;
    // Header fields decide the allocation: bound them before trusting them.
    if (! (fileRate >= 1000.0 && fileRate <= 768000.0) || reader->numChannels < 1
        || reader->lengthInSamples < 0 || (double) reader->lengthInSamples > maxInputSeconds * fileRate)
    {
        error = "unsupported WAV (rate, channels or longer than 600 s): " + file.getFullPathName();
        return false;
    }
    // Files with more than two channels are read as their first two.
    const int channels = (int) juce::jmin (2u, reader->numChannels);
    juce::AudioBuffer<float> original (channels, (int) reader->lengthInSamples);
    // The left channel is always read; the right only when the buffer has a second channel.
    reader->read (&original, 0, original.getNumSamples(), 0, true, channels > 1);

    // rate is both an input and an output: zero, negative or equal to the file's rate keeps the
    // file as read and reports its rate.
    if (rate <= 0.0 || rate == fileRate)
    {
        rate = fileRate;
        audio = std::move (original);
        return true;
    }
    const double ratio = fileRate / rate;
    // For 44100 Hz resampled to 48000 Hz the ratio is 0.91875, and 44100 input samples give
    // floor(44100/0.91875) = 48000 output samples.
    const int length = (int) std::floor (original.getNumSamples() / ratio);
    audio.setSize (channels, length);
    for (int c = 0; c < channels; ++c)
    {
        // A fresh interpolator per channel keeps one channel's history out of the next.
        juce::LagrangeInterpolator interpolator;
        interpolator.process (ratio, original.getReadPointer (c), audio.getWritePointer (c), length,
                              original.getNumSamples(), 0);
    }
    return true;
}
} // namespace drevane::host
