// The module's loader lives as long as the processors that loaded files through it: the
// last one destroyed while a long file decodes stops the loader thread, and the decode's
// result goes nowhere. (How long the destruction takes is measured by the benchmark.)
#include "SoundTestSupport.h"
#include "sablewake/SablewakeProcessor.h"
#include <gtest/gtest.h>
#include <thread>

using namespace drevane::test;

TEST (LoaderLifetime, TheLastProcessorGoingStopsTheLoaderMidDecode)
{
    TempFolder temp;
    // Ten minutes at 8 kHz: as long as the loader reads, but small on disk.
    const auto file = writeWav (temp.get().getChildFile ("long.wav"), 600 * 8000, 1, 8000.0);
    ASSERT_EQ (sablewake::SoundLoader::runningThreads(), 0) << "a loader outlived an earlier test";

    const int liveBefore = vantor::SampleData::liveCount();
    auto p = std::make_unique<sablewake::SablewakeProcessor>();
    auto started = std::make_shared<juce::WaitableEvent> (true);
    {
        // The hook is set through a reference of our own, dropped once the processor holds
        // the loader, so that the processor's is the last.
        juce::SharedResourcePointer<sablewake::SoundLoader> loader;
        loader->setJobStartHook ([started] { started->signal(); });
        p->selectSound ({ "User", file.getFullPathName() });
        ASSERT_TRUE (p->isLoading());
    }
    ASSERT_EQ (sablewake::SoundLoader::runningThreads(), 1);
    ASSERT_TRUE (started->wait (5000));

    // Destroyed on a host thread, as hosts do.
    std::thread host ([&] { p.reset(); });
    host.join();
    EXPECT_EQ (sablewake::SoundLoader::runningThreads(), 0);

    // Whatever the decode had made is gone, and nothing arrives later.
    pumpMessages (50);
    EXPECT_EQ (vantor::SampleData::liveCount(), liveBefore);
    EXPECT_EQ (sablewake::SoundLoader::runningThreads(), 0);
}

TEST (LoaderLifetime, TheLoaderRunsWhileAnyProcessorThatLoadedHoldsIt)
{
    TempFolder temp;
    const auto file = writeWav (temp.get().getChildFile ("short.wav"), 4800);
    ASSERT_EQ (sablewake::SoundLoader::runningThreads(), 0);

    // Created only by a file load: generated sounds need no loader.
    auto first = std::make_unique<sablewake::SablewakeProcessor>();
    auto second = std::make_unique<sablewake::SablewakeProcessor>();
    second->selectSound ({ "Generated", "gen:pink" });
    EXPECT_EQ (sablewake::SoundLoader::runningThreads(), 0);

    first->selectSound ({ "User", file.getFullPathName() });
    second->selectSound ({ "User", file.getFullPathName() });
    EXPECT_EQ (sablewake::SoundLoader::runningThreads(), 1); // one loader for the module
    ASSERT_TRUE (pumpUntil ([&] { return ! first->isLoading() && ! second->isLoading(); }, 5000));
    ASSERT_NE (second->getSampleSlot().current, nullptr);

    first.reset();
    EXPECT_EQ (sablewake::SoundLoader::runningThreads(), 1);

    // A new load after the first holder went still runs on the same loader.
    const auto other = writeWav (temp.get().getChildFile ("other.wav"), 4800);
    second->selectSound ({ "User", other.getFullPathName() });
    ASSERT_TRUE (pumpUntil ([&] { return ! second->isLoading(); }, 5000));
    ASSERT_NE (second->getSampleSlot().current, nullptr);
    EXPECT_EQ (second->getSampleSlot().current->path, other.getFullPathName());

    second.reset();
    EXPECT_EQ (sablewake::SoundLoader::runningThreads(), 0);
}
