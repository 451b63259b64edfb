/*
 * Makes test audio and writes it to disk. sines fills a buffer with one sine per channel.
 * writeSoundFile streams that buffer through any JUCE AudioFormat writer. The two writeWav
 * overloads narrow this to PCM WAV, and the shorter one also picks level 0.25 and step 0.05. The
 * writer owns the output stream once it exists, and the file is finished when the writer is
 * destroyed at the end of writeSoundFile.
 */
#include "WavWriter.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <memory>

namespace drevane::test
{
juce::AudioBuffer<float> sines (int channels, int frames, float level, double step)
{
    juce::AudioBuffer<float> audio (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, level * (float) std::sin (step * (ch + 1) * i));
    return audio;
}

bool writeSoundFile (juce::AudioFormat& format, const juce::File& file, const juce::AudioBuffer<float>& audio,
                     double rate, int bitsPerSample, int quality, int repeats, const juce::StringPairArray& metadata)
{
    file.getParentDirectory().createDirectory();
    // The old file is deleted first because a JUCE file output stream appends to an existing file
    // rather than replacing it.
    file.deleteFile();

    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), rate, (unsigned int) audio.getNumChannels(), bitsPerSample, metadata, quality));
    if (writer == nullptr)
        return false;
    // Until createWriterFor succeeds, the unique_ptr still owns the stream, so an early return
    // frees it.
    stream.release(); // the writer owns it now

    // Each pass appends every sample of the buffer, so two repeats of 1000 frames give a
    // 2000-frame file.
    for (int r = 0; r < repeats; ++r)
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return false;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate,
               int bitsPerSample, int repeats)
{
    juce::WavAudioFormat wav;
    return writeSoundFile (wav, file, audio, rate, bitsPerSample, 0, repeats);
}

juce::File writeWav (const juce::File& file, int frames, int channels, double rate)
{
    writeWav (file, sines (channels, frames, 0.25f, 0.05), rate, 16);
    return file;
}
} // namespace drevane::test
