// The processor with its texture engine on an audio thread of its own while the message
// thread swaps the playing sample: the audio thread allocates nothing and its output stays
// clean through every crossfade.
#include "AllocationCounter.h"
#include "TestSupport.h"
#include "sablewake/GeneratedSounds.h"
#include "sablewake/SablewakeProcessor.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

TEST (EngineRealTime, SampleSwapsDuringProcessingAllocateNothingOnTheAudioThread)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 32;
    sablewake::SablewakeProcessor p;
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    p.getParameters()[11]->setValueNotifyingHost (1.0f); // Duck: the texture sounds over silence

    const std::shared_ptr<vantor::SampleData> sounds[] = {
        sablewake::renderGeneratedSound ("hiss", sampleRate, 1.0),
        sablewake::renderGeneratedSound ("hum50", sampleRate, 1.0),
        sablewake::renderGeneratedSound ("crackle", sampleRate, 1.0),
    };

    std::atomic<bool> done { false };
    std::atomic<std::int64_t> allocations { 0 };
    std::atomic<bool> clean { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        while (! done.load())
        {
            buffer.clear();
            {
                drevane::test::AllocationScope scope;
                p.processBlock (buffer, midi);
                allocations += scope.count();
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        clean = false;
            ++blocks;
        }
    });

    // Swap every few milliseconds, faster than the 30 ms crossfade, so fades overlap.
    for (int swap = 0; swap < 60; ++swap)
    {
        p.getSampleSlot().set (sounds[swap % 3]);
        drevane::test::pumpMessages (3);
    }
    const int target = blocks.load() + 200;
    while (blocks.load() < target)
        std::this_thread::yield();
    done = true;
    audio.join();

    EXPECT_EQ (allocations.load(), 0);
    EXPECT_TRUE (clean.load());
    EXPECT_GT (blocks.load(), 200);
}
