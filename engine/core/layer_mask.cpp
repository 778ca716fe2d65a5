/*
 * Maps layer names to numbers 0 to 31 and back, and folds lists of names into bit masks. Lookups
 * and renames go through the table of 32 strings fetched by Names(), where an empty string marks
 * an unnamed layer.
 */
#include "engine/core/layer_mask.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct LayerNames {
    std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
};
std::array<std::string, 32>& Names() {
    return Engine::CurrentLocal<LayerNames>().names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // With the built-in names, an empty name would otherwise match slot 3, the first blank one.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view s : names) {
        int l = NameToLayer(s);
        if (l < 0) {
            Log::Warningf("layer \"", s, "\" is not defined; it adds nothing to the mask");
            continue;
        }
        // "Default" with "UI" sets bits 0 and 5, giving 33.
        mask |= 1u << l;
    }
    return int(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) {
        Log::Errorf("layer ", layer, " is out of range 0..31");
        return;
    }
    Names()[size_t(layer)] = std::string(name);
}

}  // namespace engine
