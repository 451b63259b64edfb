/*
 * Hands out a rendered generated sound by ID, reusing it while any caller still holds it and
 * rendering it again, under the lock, once every holder has let go.
 */
#include "sablewake/GeneratedSoundCache.h"
#include "sablewake/GeneratedSounds.h"

namespace sablewake
{
std::shared_ptr<vantor::SampleData> GeneratedSoundCache::get (const juce::String& id)
{
    const std::lock_guard<std::mutex> guard (lock);

    const auto key = id.toStdString();
    // An entry whose sample every holder has released fails lock() and falls through to a fresh
    // render, which then overwrites the expired entry.
    if (const auto found = entries.find (key); found != entries.end())
        if (auto sample = found->second.lock())
            return sample;

    auto sample = renderGeneratedSound (id, renderRate, renderSeconds);
    // An unknown ID renders null and adds no key, so the map never grows past one key per table
    // ID.
    if (sample != nullptr)
        entries[key] = sample;
    return sample;
}

bool GeneratedSoundCache::holds (const juce::String& id)
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = entries.find (id.toStdString());
    return found != entries.end() && ! found->second.expired();
}

namespace generatedsoundcache
{
std::shared_ptr<vantor::SampleData> get (const juce::String& id)
{
    // juce::SharedResourcePointer creates the shared cache when nothing holds it and frees it when
    // the last pointer goes, so with no other holder each call works on a new, empty cache that
    // dies on return.
    return juce::SharedResourcePointer<GeneratedSoundCache>()->get (id);
}

bool holds (const juce::String& id)
{
    return juce::SharedResourcePointer<GeneratedSoundCache>()->holds (id);
}
} // namespace generatedsoundcache
} // namespace sablewake
