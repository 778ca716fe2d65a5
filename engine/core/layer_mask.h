#pragma once
// Layer bits of GameObject::layer (0..31) as query masks, and the project's layer names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((uint32_t(value) >> layer) & 1u) != 0;
    }

    // Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);      // "" when unnamed
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string_view name);
};

// Whether a query reports trigger colliders: the global setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
