/*
 * Maps the effect's parameter values to the follow engine's block settings by parameter ID. Each
 * index is worked out at compile time through parameterIndex and checked, so a renamed or removed
 * ID stops the build instead of reading the wrong slot; engineParams then only indexes the array.
 */
#include "sablewake/EngineParameters.h"

namespace sablewake
{
namespace
{
// The place of a parameter in the values, found by ID where the table is compiled; an ID
// missing from the table fails the build.
template <int index>
constexpr size_t checked() noexcept
{
    static_assert (index >= 0, "the engine reads a parameter that the table does not have");
    return (size_t) index;
}

// Passing the ID's index as a template argument makes parameterIndex run as a constant expression,
// so the static_assert sees a negative result.
#define DREVANE_PARAMETER_AT(id) checked<parameterIndex (id)>()
constexpr size_t startAt = DREVANE_PARAMETER_AT ("start");
constexpr size_t endAt = DREVANE_PARAMETER_AT ("end");
constexpr size_t riseAt = DREVANE_PARAMETER_AT ("rise");
constexpr size_t fallAt = DREVANE_PARAMETER_AT ("fall");
constexpr size_t sensAt = DREVANE_PARAMETER_AT ("sens");
constexpr size_t envelopeAt = DREVANE_PARAMETER_AT ("envelope");
constexpr size_t hpAt = DREVANE_PARAMETER_AT ("hp");
constexpr size_t lpAt = DREVANE_PARAMETER_AT ("lp");
constexpr size_t textureAt = DREVANE_PARAMETER_AT ("texture");
constexpr size_t muteAt = DREVANE_PARAMETER_AT ("mute");
constexpr size_t outputAt = DREVANE_PARAMETER_AT ("output");
constexpr size_t modeAt = DREVANE_PARAMETER_AT ("mode");
constexpr size_t routingAt = DREVANE_PARAMETER_AT ("routing");
constexpr size_t widthAt = DREVANE_PARAMETER_AT ("width");
#undef DREVANE_PARAMETER_AT
} // namespace

FollowEngine::Params engineParams (const std::array<float, numParameters>& v) noexcept
{
    FollowEngine::Params p;
    // Start, end and width arrive as percentages and become fractions: a start of 10 gives 0.1, a
    // width of 140 gives 1.4.
    p.start = v[startAt] / 100.0f;
    p.end = v[endAt] / 100.0f;
    p.rise = v[riseAt];
    p.fall = v[fallAt];
    p.sens = v[sensAt];
    // Switches and choices count as on above 0.5, so 0 is off and 1 is on; for mode, on sets duck,
    // and for routing it sets parallel.
    p.envelope = v[envelopeAt] > 0.5f;
    p.hp = v[hpAt];
    p.lp = v[lpAt];
    p.texture = v[textureAt];
    p.mute = v[muteAt] > 0.5f;
    p.output = v[outputAt];
    p.duck = v[modeAt] > 0.5f;
    p.parallel = v[routingAt] > 0.5f;
    p.width = v[widthAt] / 100.0f;
    return p;
}
} // namespace sablewake
