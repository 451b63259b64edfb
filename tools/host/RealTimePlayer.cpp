/*
 * Drives a hosted instance from a thread of its own: start prepares the renderer and launches run,
 * and stop clears the flag, joins the thread and releases the renderer. run feeds the looped demo
 * signal through the renderer one block at a time, pacing blocks by a clock deadline, and counts
 * blocks in an atomic that other threads read.
 */
#include "RealTimePlayer.h"
#include "DemoSignal.h"
#include <chrono>

namespace drevane::host
{
RealTimePlayer::RealTimePlayer (juce::AudioPluginInstance& i, double rate, int block)
    : instance (i), sampleRate (rate), blockSize (juce::jmax (1, block)), renderer (i)
{
}

RealTimePlayer::~RealTimePlayer()
{
    stop();
}

bool RealTimePlayer::start (juce::String& error)
{
    // Stopping first joins any earlier thread before the signal and renderer are replaced.
    stop();
    // Eight seconds of the groove (four bars at 120 BPM), looped.
    signal = makeDemoSignal (sampleRate, 8.0);
    // Short-circuiting means prepare runs only when the signal holds at least one block; this also
    // keeps the length used in run's modulo above zero.
    if (signal.getNumSamples() < blockSize || ! renderer.prepare (sampleRate, blockSize, 2, error))
    {
        if (error.isEmpty())
            error = "the demo signal is shorter than one block";
        return false;
    }
    // The flag is set before the thread starts, so run does not exit on its first check.
    running = true;
    thread = std::thread ([this] { run(); });
    return true;
}

void RealTimePlayer::stop()
{
    // The thread finishes its current block, sees the flag and ends; release happens only after
    // the join, so it never overlaps a render.
    running = false;
    if (thread.joinable())
        thread.join();
    renderer.release();
}

void RealTimePlayer::run()
{
    using Clock = std::chrono::steady_clock;
    // At 48000 Hz with 512-sample blocks the period is 512/48000, about 10.67 ms.
    const auto period = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
    juce::AudioBuffer<float> in (2, blockSize), out (2, blockSize);
    const RenderOptions options { blockSize, false };
    const int length = signal.getNumSamples();
    int position = 0;
    auto deadline = Clock::now();

    while (running.load())
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                in.setSample (c, i, signal.getSample (juce::jmin (c, signal.getNumChannels() - 1), (position + i) % length));
        // Eight seconds at 48000 Hz is 384000 samples, exactly 750 blocks of 512, so each loop
        // restarts at position 0.
        position = (position + blockSize) % length;

        renderer.render (in, out, options);
        ++blocks;

        // Paced by the clock, not by the time a block took, as an audio device would.
        deadline += period;
        // If a block takes longer than the period, the deadline is already past and the next block
        // starts at once, catching up toward the schedule.
        std::this_thread::sleep_until (deadline);
    }
}
} // namespace drevane::host
