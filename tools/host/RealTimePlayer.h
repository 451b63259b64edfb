#pragma once
// Plays the demo signal through a hosted instance in real time, as a DAW's audio engine does
// while its editor is open: one 512-sample block every 512/rate seconds on an audio thread
// of its own, the signal looped. start and stop on the message thread; the blocks on the
// player's thread only.
#include "BlockRenderer.h"
#include <atomic>
#include <thread>

namespace drevane::host
{
class RealTimePlayer
{
public:
    explicit RealTimePlayer (juce::AudioPluginInstance& instance, double sampleRate = 48000.0, int blockSize = 512);
    ~RealTimePlayer();

    // Prepares the instance (stereo in and out) and starts the audio thread. False with the
    // error set when the plug-in refuses the layout.
    bool start (juce::String& error);
    // Ends the audio thread after its current block and releases the instance.
    void stop();

    int blocksPlayed() const noexcept { return blocks.load(); }

private:
    void run();

    juce::AudioPluginInstance& instance;
    const double sampleRate;
    const int blockSize;
    BlockRenderer renderer;
    juce::AudioBuffer<float> signal;
    std::atomic<bool> running { false };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};
} // namespace drevane::host
