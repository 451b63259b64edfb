#pragma once
#include <juce_core/juce_core.h>
#include <deque>
#include <functional>
#include <mutex>

namespace sablewake
{
// The module-wide background thread that decodes audio files for every processor of the
// module. Jobs run one at a time, in the order they were queued; a job never touches a
// processor, it only posts its result to the message thread. Created by the first file
// load and stopped when the module unloads. Any thread may queue.
class SoundLoader final : private juce::Thread
{
public:
    using Job = std::function<void()>;

    // The one loader of the module, started on first use.
    static SoundLoader& instance();

    ~SoundLoader() override;

    void queue (Job job);

    // Tests: runs on the loader thread before every job (null removes it). A hook that
    // blocks holds the queue, which lets a test order events around a load.
    void setJobStartHook (Job hook);

    static constexpr const char* threadName = "Corvane Sounds sample loader";

private:
    SoundLoader();
    void run() override;

    std::mutex lock;
    std::deque<Job> jobs;
    Job jobStartHook;
    juce::WaitableEvent wake;

    JUCE_DECLARE_NON_COPYABLE (SoundLoader)
};
} // namespace sablewake
