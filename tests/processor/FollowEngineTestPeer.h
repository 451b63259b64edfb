#pragma once
// What the tests read of the engine's audio-thread state, where process cannot run at the
// same time.
#include "sablewake/FollowEngine.h"

namespace sablewake
{
class FollowEngineTestPeer
{
public:
    explicit FollowEngineTestPeer (const FollowEngine& e) noexcept : engine (e) {}

    float sampleRate() const noexcept { return engine.sampleRate; }
    int meterDecimation() const noexcept { return engine.meterDecimation; }
    float highPassHz() const noexcept { return engine.highPassHz; }
    float lowPassHz() const noexcept { return engine.lowPassHz; }
    const vantor::SampleData* currentSample() const noexcept { return engine.currentSample; }
    const vantor::SampleData* previousSample() const noexcept { return engine.previousSample; }

private:
    const FollowEngine& engine;
};
} // namespace sablewake
