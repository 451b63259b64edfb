/*
 * Serves the editor's embedded backdrop by name: the name's hash is compared with one stored hash,
 * and a match yields the asset's bytes and size.
 */
#include "Resources.h"

#include "DrevaneAssets.h"

#include <cstdint>

namespace
{
std::uint32_t nameHash (const char* name) noexcept
{
    std::uint32_t hash = 0;
    for (const char* p = name; *p != 0; ++p)
        hash = hash * 31u + (std::uint32_t) (signed char) *p;
    return hash;
}

constexpr std::uint32_t backdropHash = 0xb3e71878u; // "backdrop_jpg"
} // namespace

const char* findEmbeddedResource (const char* name, int& size)
{
    // Cleared first, so every miss, a null name included, reports 0.
    size = 0;
    if (name == nullptr)
        return nullptr;

    if (nameHash (name) == backdropHash)
    {
        size = DrevaneAssets::backdrop_jpgSize;
        return DrevaneAssets::backdrop_jpg;
    }
    return nullptr;
}
