#include "sablewake/GeneratedSoundCache.h"
#include "sablewake/GeneratedSounds.h"
#include <map>
#include <mutex>
#include <string>

namespace sablewake::generatedsoundcache
{
namespace
{
struct Cache
{
    std::mutex lock;
    // std::string keys compare byte by byte.
    std::map<std::string, std::weak_ptr<vantor::SampleData>> entries;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}
} // namespace

std::shared_ptr<vantor::SampleData> get (const juce::String& id)
{
    auto& c = cache();
    const std::lock_guard<std::mutex> guard (c.lock);

    const auto key = id.toStdString();
    if (const auto found = c.entries.find (key); found != c.entries.end())
        if (auto sample = found->second.lock())
            return sample;

    auto sample = renderGeneratedSound (id, renderRate, renderSeconds);
    if (sample != nullptr)
        c.entries[key] = sample;
    return sample;
}

bool holds (const juce::String& id)
{
    auto& c = cache();
    const std::lock_guard<std::mutex> guard (c.lock);
    const auto found = c.entries.find (id.toStdString());
    return found != c.entries.end() && ! found->second.expired();
}
} // namespace sablewake::generatedsoundcache
