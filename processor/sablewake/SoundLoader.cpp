#include "sablewake/SoundLoader.h"

namespace sablewake
{
SoundLoader::SoundLoader() : juce::Thread (threadName)
{
    ++running;
    startThread();
}

SoundLoader::~SoundLoader()
{
    signalThreadShouldExit();
    wake.signal();
    // The decode in flight stops at its next piece, and every read inside a decoder comes
    // back empty from now on, so this wait is short. The thread is never killed: a killed
    // thread can take the host down with it.
    stopThread (-1);
    --running;
}

void SoundLoader::queue (Job job)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        jobs.push_back (std::move (job));
    }
    wake.signal();
}

void SoundLoader::setJobStartHook (Job hook)
{
    const std::lock_guard<std::mutex> guard (lock);
    jobStartHook = std::move (hook);
}

void SoundLoader::run()
{
    while (! threadShouldExit())
    {
        Job job, hook;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (! jobs.empty())
            {
                job = std::move (jobs.front());
                jobs.pop_front();
                hook = jobStartHook;
            }
        }

        if (job == nullptr)
        {
            wake.wait (-1);
            continue;
        }

        if (hook != nullptr)
            hook();
        job();
    }
}
} // namespace sablewake
