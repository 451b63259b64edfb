// Calls deferred to the message thread: they run while their owner lives, never after it
// ended them, and ending waits for a call that is running.
#include "TestSupport.h"
#include "vantor/DeferredCalls.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using namespace drevane::test;

// Each case posts three calls, through the owner, through a Scope and through a Poster from
// another thread, then runs endBeforePumping before any message is pumped, so either all three run
// or none does.
TEST (DeferredCalls, RunOnTheMessageThreadUntilEnded)
{
    struct Case
    {
        const char* what;
        std::function<void (vantor::DeferredCalls&, std::optional<vantor::DeferredCalls::Scope>&)> endBeforePumping;
        bool runs;
    };
    const Case cases[] = {
        { "not ended", [] (auto&, auto&) {}, true },
        { "ended", [] (auto& calls, auto&) { calls.end(); }, false },
        { "its scope gone", [] (auto&, auto& scope) { scope.reset(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vantor::DeferredCalls calls;
        std::optional<vantor::DeferredCalls::Scope> scope;
        // The Scope is held in an optional so that the "its scope gone" case can destroy it early;
        // that case expects even the call posted straight through calls to be dropped.
        scope.emplace (calls);

        std::atomic<int> ran { 0 };
        std::atomic<bool> onMessageThread { false };
        const auto poster = calls.poster();
        calls.post ([&] { ++ran; onMessageThread = juce::MessageManager::existsAndIsCurrentThread(); });
        scope->post ([&] { ++ran; });
        // The Poster is used from a plain std::thread, so posting must not need the message
        // thread.
        std::thread other ([&] { poster ([&] { ++ran; }); });
        other.join();

        c.endBeforePumping (calls, scope);
        pumpMessages (50);
        EXPECT_EQ (ran.load(), c.runs ? 3 : 0);
        EXPECT_EQ (onMessageThread.load(), c.runs);
    }
}

TEST (DeferredCalls, AfterTheOwnerIsGoneAPostedCallDoesNothing)
{
    std::atomic<int> ran { 0 };
    std::optional<vantor::DeferredCalls::Poster> poster;
    {
        vantor::DeferredCalls calls;
        poster.emplace (calls.poster());
        calls.post ([&] { ++ran; });
    }
    (*poster) ([&] { ++ran; });
    // calls was destroyed at the closing brace, so the call still queued and the one posted later
    // through the surviving Poster must both do nothing.
    pumpMessages (50);
    EXPECT_EQ (ran.load(), 0);
}

TEST (DeferredCalls, EndingWaitsForTheCallThatIsRunning)
{
    vantor::DeferredCalls calls;
    std::atomic<bool> started { false }, finished { false }, endedBeforeFinish { false };
    juce::WaitableEvent release;

    calls.post ([&]
    {
        started = true;
        // The call blocks on the message thread until the releaser signals, about 100 ms after
        // end() is asked.
        release.wait (-1);
        finished = true;
    });

    std::thread ender ([&]
    {
        while (! started)
            std::this_thread::yield();
        // The call is held while end() is asked; a later release lets it finish.
        std::thread releaser ([&]
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
            release.signal();
        });
        calls.end();
        // If end() returned while the call was still blocked, finished would be false here and the
        // test fails.
        endedBeforeFinish = ! finished.load();
        releaser.join();
    });

    // This thread pumps messages so the posted call can start at all; it gives up after 5000 ms.
    pumpUntil ([&] { return finished.load(); }, 5000);
    ender.join();
    EXPECT_TRUE (finished.load());
    EXPECT_FALSE (endedBeforeFinish.load());
}
