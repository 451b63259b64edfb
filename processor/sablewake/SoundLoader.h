#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace sablewake
{
// The background thread that decodes audio files for every processor of the module. Jobs
// run one at a time, in the order they were queued; a job never touches a processor, it
// only posts its result to the message thread.
// Shared through juce::SharedResourcePointer: a processor takes a reference at its first
// file load, and the last reference to go (the last such processor destroyed, or the module
// unloading) stops the thread. A decode in flight notices that between reads, so stopping
// takes moments, not the length of a long file; jobs still queued are dropped.
// Any thread may queue.
class SoundLoader final : private juce::Thread
{
public:
    using Job = std::function<void()>;

    SoundLoader();
    ~SoundLoader() override;

    void queue (Job job);

    // Tests: runs on the loader thread before every job (null removes it). A hook that
    // blocks holds the queue, which lets a test order events around a load.
    void setJobStartHook (Job hook);

    // How many loaders exist whose thread has not been stopped (any thread).
    static int runningThreads() noexcept { return running.load(); }

    static constexpr const char* threadName = "Corvane Sounds sample loader";

private:
    void run() override;

    std::mutex lock;
    std::deque<Job> jobs;
    Job jobStartHook;
    juce::WaitableEvent wake;
    static inline std::atomic<int> running { 0 };

    JUCE_DECLARE_NON_COPYABLE (SoundLoader)
};
} // namespace sablewake
