#pragma once
// Plays audio through a hosted instance the way a DAW's audio engine does: a chosen main
// layout, prepare at a rate, then block after block with a running play head (and, when
// asked, an empty block between real ones). prepare/release on the message thread; render
// on any one thread at a time.
#include "HostPlayHead.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

namespace drevane::host
{
struct RenderOptions
{
    int blockSize = 512;
    bool zeroBlocks = false; // send a block of 0 samples after every real block
};

struct RenderHooks
{
    // Around every processBlock call of the instance, with the call's sample count.
    std::function<void (int numSamples)> beforeBlock, afterBlock;
};

class BlockRenderer
{
public:
    explicit BlockRenderer (juce::AudioPluginInstance& instance);
    ~BlockRenderer();

    // Sets the main input to mono (1) or stereo (2) with a stereo output and prepares.
    // False with `error` set when the plug-in refuses the layout.
    bool prepare (double sampleRate, int maxBlockSize, int inputChannels, juce::String& error);
    void release();

    // Processes the first one or two channels of `input` into the stereo `output`, which is
    // resized to the input's length. Blocks are capped at the prepared maximum.
    void render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                 const RenderOptions& options, const RenderHooks& hooks = {});

    // One call with a block of 0 samples, as hosts send to flush parameter changes.
    void processEmptyBlock (const RenderHooks& hooks = {}) { processOne (0, hooks); }

    HostPlayHead& playHead() noexcept { return head; }

private:
    void processOne (int numSamples, const RenderHooks& hooks);

    juce::AudioPluginInstance& instance;
    HostPlayHead head;
    juce::AudioBuffer<float> scratch;
    juce::MidiBuffer midi;
    int maxBlock = 0;
    bool prepared = false;
};
} // namespace drevane::host
