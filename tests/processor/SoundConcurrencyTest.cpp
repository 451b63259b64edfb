// The processor under every thread at once: a host thread saving and restoring states and
// changing programs, an audio thread playing, the message thread choosing files while
// their loads churn on the loader thread. Meant for the sanitizer builds as much as for
// the checks at the end.
#include "AllocationCounter.h"
#include "SoundTestSupport.h"
#include "StateHelpers.h"
#include "sablewake/GeneratedSoundCache.h"
#include "sablewake/GeneratedSounds.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

using namespace drevane::test;

TEST (SoundConcurrency, StatesProgramsAndLoadsAgainstAudioAndMessageThreads)
{
    TempFolder temp;
    std::vector<juce::File> files;
    for (int i = 0; i < 4; ++i)
        files.push_back (writeWav (temp.get().getChildFile ("churn " + juce::String (i) + ".wav"), 2400 + 600 * i, 1 + i % 2));

    sablewake::SablewakeProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 64);
    p.prepareToPlay (48000.0, 64);
    setPlain (p, "mode", 1.0f); // Duck: the texture plays over the silent input

    auto chunkNaming = [] (const juce::String& sound, int preset)
    {
        return chunkOf ("<PARAMS preset=\"" + juce::String (preset) + "\"><PARAM id=\"hp\" value=\"300\"/>"
                        + "<EXTRA category=\"User\" sound=\"" + sound + "\"/></PARAMS>");
    };
    const juce::MemoryBlock chunks[] = { chunkNaming (files[0].getFullPathName(), 1),
                                         chunkNaming (files[1].getFullPathName(), 12),
                                         chunkNaming ("gen:rain", 2),
                                         chunkNaming (temp.get().getChildFile ("gone.wav").getFullPathName(), 0) };

    std::atomic<bool> stop { false }, hostDone { false };
    std::atomic<std::int64_t> allocations { 0 };
    std::atomic<int> nonFinite { 0 }, blocks { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.clear();
            {
                AllocationScope scope;
                p.processBlock (buffer, midi);
                allocations += scope.count();
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        ++nonFinite;
            ++blocks;
        }
    });

    std::thread host ([&] {
        for (int round = 0; round < 1000; ++round)
        {
            juce::MemoryBlock saved;
            p.getStateInformation (saved);
            if (round % 4 == 0)
                p.setStateInformation (saved.getData(), (int) saved.getSize());
            else
                loadState (p, chunks[round % 4]);
            if (round % 3 == 0)
                p.setCurrentProgram (round % 9);
            juce::ignoreUnused (p.currentSound(), p.getCurrentProgram());
        }
        hostDone.store (true);
    });

    // The message thread runs the deferred selections and load results, and chooses files
    // and generated sounds itself, faster than they load.
    int step = 0;
    ASSERT_TRUE (pumpUntil ([&] {
        const auto& file = files[(size_t) (step % (int) files.size())];
        switch (step++ % 5)
        {
            case 0: p.chooseSound ({ "User", file.getFullPathName() }); break;
            case 1: p.selectSound ({ "User", file.getFullPathName() }); break;
            case 2: p.selectSound ({ "Generated", "gen:hiss" }); break;
            case 3: juce::ignoreUnused (p.getErrorText(), p.isLoading(), p.getSampleSlot().current); break;
            default: p.pushUndoSnapshot(); break;
        }
        return hostDone.load();
    }, 240000));
    host.join();

    // The last choice: once the host's deferred selections have run, a file and then a
    // generated sound in one turn of the message thread, so the file's load is under way
    // when the generated sound is chosen and its result must not replace it.
    pumpMessages (20);
    for (const auto& file : files)
        if (file.getFullPathName() != p.currentSound().sound)
        {
            p.selectSound ({ "User", file.getFullPathName() });
            break;
        }
    EXPECT_TRUE (p.isLoading());
    p.selectSound ({ "Generated", "gen:hiss" });

    // Settle: the last selection and its load finish, then the audio thread plays it.
    ASSERT_TRUE (waitForLoader());
    pumpMessages (20);
    ASSERT_TRUE (waitForLoader());
    const int target = blocks.load() + 20;
    while (blocks.load() < target)
        std::this_thread::yield();
    stop.store (true);
    audio.join();

    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (nonFinite.load(), 0);
    EXPECT_FALSE (p.isLoading());

    // The last choice wins over the file that was still loading: the installed sample is
    // the one the reference names, and the state survives a round trip byte for byte.
    const auto ref = p.currentSound();
    EXPECT_EQ (ref.sound, "gen:hiss");
    ASSERT_NE (p.getSampleSlot().current, nullptr);
    EXPECT_EQ (p.getSampleSlot().current, sablewake::generatedsoundcache::get ("hiss"));
    EXPECT_EQ (p.getSampleSlot().current->name, sablewake::generatedSoundName ("hiss"));
    EXPECT_EQ (p.getErrorText(), "");
    const auto last = saveState (p);
    sablewake::SablewakeProcessor copy;
    loadState (copy, last);
    EXPECT_EQ (chunkText (saveState (copy)), chunkText (last));
}
