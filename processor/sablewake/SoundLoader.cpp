#include "sablewake/SoundLoader.h"

namespace sablewake
{
SoundLoader& SoundLoader::instance()
{
    static SoundLoader loader;
    return loader;
}

SoundLoader::SoundLoader() : juce::Thread (threadName)
{
    startThread();
}

SoundLoader::~SoundLoader()
{
    signalThreadShouldExit();
    wake.signal();
    // A job in flight is one bounded decode (at most 600 s of audio); let it finish.
    stopThread (60000);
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
