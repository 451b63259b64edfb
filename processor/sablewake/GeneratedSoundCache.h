#pragma once
#include "vantor/SampleData.h"
#include <juce_core/juce_core.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sablewake
{
// The module-wide cache of generated sounds: every processor that selects the same
// generated ID shares one rendered sample for as long as any of them holds it. The cache
// keeps only weak references, so a sound nobody plays is freed and rendered again on the
// next request. Shared through juce::SharedResourcePointer, like the loader: each sound
// path holds it, and the last one to go frees it. Any thread; a render runs under the
// cache's lock, so two threads asking for one ID at once render it once.
class GeneratedSoundCache
{
public:
    static constexpr double renderRate = 48000.0;
    static constexpr double renderSeconds = 8.0;

    // The shared sample of a generated-sound ID (without "gen:"); null for an unknown ID.
    std::shared_ptr<vantor::SampleData> get (const juce::String& id);

    // Whether a live sample of the ID is cached now.
    bool holds (const juce::String& id);

private:
    std::mutex lock;
    // std::string keys compare byte by byte.
    std::map<std::string, std::weak_ptr<vantor::SampleData>> entries;
};

// The module's cache, for callers that hold no reference of their own (tests and
// benchmarks): the cache lives on while any sound path holds it.
namespace generatedsoundcache
{
inline constexpr double renderRate = GeneratedSoundCache::renderRate;
inline constexpr double renderSeconds = GeneratedSoundCache::renderSeconds;

std::shared_ptr<vantor::SampleData> get (const juce::String& id);
bool holds (const juce::String& id);
} // namespace generatedsoundcache
} // namespace sablewake
