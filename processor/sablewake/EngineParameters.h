#pragma once
#include "sablewake/FollowEngine.h"
#include "sablewake/ParameterLayout.h"
#include <array>

namespace sablewake
{
// The engine's block settings from the effect's parameter values in host order, each taken
// by its parameter ID (percentages as 0..100, switches and choices as their raw values), so
// the engine never depends on the host's parameter order. Audio thread; no allocation.
FollowEngine::Params engineParams (const std::array<float, numParameters>& values) noexcept;
} // namespace sablewake
