#pragma once
// Helpers for the sound selection tests: small WAV files, a gate that holds the module's
// loader thread, and waiting until every queued load has come back.
#include "sablewake/SoundLoader.h"
#include "TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>
#include <atomic>
#include <cmath>
#include <memory>

namespace drevane::test
{
// Writes a 16-bit WAV of a quiet sine; `frames` may be tiny to make an "empty" file.
inline juce::File writeWav (const juce::File& file, int frames, int channels = 2, double rate = 48000.0)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::AudioBuffer<float> audio (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, 0.25f * (float) std::sin (0.05 * (ch + 1) * i));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, (unsigned) channels, 16, {}, 0));
    if (writer != nullptr)
    {
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, frames);
    }
    return file;
}

// Holds every loader job at its start until opened (or destroyed); counts the jobs that
// started and remembers the thread name they ran on. The loader runs while a gate exists.
class LoaderGate
{
public:
    LoaderGate()
    {
        loader->setJobStartHook ([this]
        {
            if (auto* thread = juce::Thread::getCurrentThread())
                threadName = thread->getThreadName();
            ++started;
            gate.wait (-1);
        });
    }

    ~LoaderGate()
    {
        open();
        loader->setJobStartHook (nullptr);
        // A job that took the hook before it was removed may still be inside it: wait
        // until the loader has passed every job queued so far.
        auto passed = std::make_shared<juce::WaitableEvent> (true);
        loader->queue ([passed] { passed->signal(); });
        passed->wait (-1);
    }

    void open() { gate.signal(); }

    std::atomic<int> started { 0 };
    juce::String threadName; // written by the loader before `started` moves

private:
    // Keeps the module's loader running while the gate exists.
    juce::SharedResourcePointer<sablewake::SoundLoader> loader;
    juce::WaitableEvent gate { true };
};

// Waits until the loader has run every job queued so far and their results have been
// delivered on this (the message) thread.
inline bool waitForLoader (int timeoutMilliseconds = 10000)
{
    auto done = std::make_shared<std::atomic<bool>> (false);
    juce::SharedResourcePointer<sablewake::SoundLoader> loader;
    loader->queue ([done] {
        juce::MessageManager::callAsync ([done] { done->store (true); });
    });
    return pumpUntil ([&] { return done->load(); }, timeoutMilliseconds);
}
} // namespace drevane::test
