#pragma once
#include "vantor/SampleData.h"
#include <juce_core/juce_core.h>
#include <memory>

namespace sablewake
{
// The module-wide cache of generated sounds: every processor that selects the same
// generated ID shares one rendered sample for as long as any of them holds it. The cache
// keeps only weak references, so a sound nobody plays is freed and rendered again on the
// next request. Any thread; a render runs under the cache's lock, so two threads asking
// for one ID at once render it once.
namespace generatedsoundcache
{
inline constexpr double renderRate = 48000.0;
inline constexpr double renderSeconds = 8.0;

// The shared sample of a generated-sound ID (without "gen:"); null for an unknown ID.
std::shared_ptr<vantor::SampleData> get (const juce::String& id);

// Whether a live sample of the ID is cached now (for tests and benchmarks).
bool holds (const juce::String& id);
} // namespace generatedsoundcache
} // namespace sablewake
