/*
 * Drives a hosted plug-in through one mono-or-stereo-in, stereo-out layout. prepare() sets that
 * layout and sizes a two-channel scratch buffer. render() cuts the input into blocks, copies each
 * into scratch, lets the instance process it in place, and copies the result out. The play head
 * attached at construction advances by each block's length, and release() pairs every successful
 * prepare with a single releaseResources call.
 */
#include "BlockRenderer.h"

namespace drevane::host
{
BlockRenderer::BlockRenderer (juce::AudioPluginInstance& i) : instance (i)
{
    // The instance holds a pointer to `head`, so it is attached only for this object's lifetime
    // and detached in the destructor.
    instance.setPlayHead (&head);
}

BlockRenderer::~BlockRenderer()
{
    release();
    // Detached only after release(), so the play head stays set while the instance releases its
    // resources.
    instance.setPlayHead (nullptr);
}

bool BlockRenderer::prepare (double sampleRate, int maxBlockSize, int inputChannels, juce::String& error)
{
    // Re-preparing first releases any earlier preparation, so prepareToPlay is never called twice
    // without releaseResources between.
    release();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (inputChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    if (! instance.setBusesLayout (layout))
    {
        error = "the plug-in refuses " + juce::String (inputChannels == 1 ? "mono" : "stereo") + " in, stereo out";
        return false;
    }

    // A request of 0 or less still gives one-sample blocks.
    maxBlock = juce::jmax (1, maxBlockSize);
    scratch.setSize (2, maxBlock);
    midi.ensureSize (256);
    head.setSampleRate (sampleRate);
    head.rewind();
    // The rate and buffer size are set on the instance before prepareToPlay so it sees consistent
    // details.
    instance.setRateAndBufferSizeDetails (sampleRate, maxBlock);
    instance.prepareToPlay (sampleRate, maxBlock);
    prepared = true;
    return true;
}

void BlockRenderer::release()
{
    if (prepared)
        instance.releaseResources();
    prepared = false;
}

void BlockRenderer::processOne (int numSamples, const RenderHooks& hooks)
{
    // A view of the scratch channels with the block's length; referring needs no allocation.
    juce::AudioBuffer<float> block (scratch.getArrayOfWritePointers(), 2, numSamples);
    // MIDI is cleared each block: no events go in, and anything the plug-in writes is dropped.
    midi.clear();
    if (hooks.beforeBlock)
        hooks.beforeBlock (numSamples);
    instance.processBlock (block, midi);
    if (hooks.afterBlock)
        hooks.afterBlock (numSamples);
    head.advance (numSamples);
}

void BlockRenderer::render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                            const RenderOptions& options, const RenderHooks& hooks)
{
    jassert (prepared);
    const int length = input.getNumSamples();
    const int inputChannels = juce::jmin (2, input.getNumChannels());
    // Example: options.blockSize 512 with a prepared maximum of 256 gives 256-sample blocks.
    const int blockSize = juce::jlimit (1, maxBlock, options.blockSize);
    output.setSize (2, length, false, false, true);

    for (int start = 0; start < length; start += blockSize)
    {
        // The last block takes the remainder: a length of 1000 with 512-sample blocks gives 512,
        // then 488.
        const int n = juce::jmin (blockSize, length - start);
        for (int c = 0; c < 2; ++c)
        {
            // A mono input fills channel 0 only; channel 1 is cleared so nothing from the previous
            // block leaks into it.
            if (c < inputChannels)
                scratch.copyFrom (c, 0, input, c, start, n);
            else
                scratch.clear (c, 0, n);
        }
        processOne (n, hooks);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, scratch, c, 0, n);
        // The empty call also runs both hooks with 0 and advances the play head by 0.
        if (options.zeroBlocks)
            processOne (0, hooks);
    }
}
} // namespace drevane::host
