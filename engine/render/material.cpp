/*
 * Routes named properties to their storage. Both spellings of the main colour and main offset
 * names reach the public fields, and other names go to one map per type. The getters only look up,
 * so reading an unset name does not create it.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetColor(const std::string& p, Color c) {
    if (p == "_Color" || p == "_BaseColor") {
        color = c;
    } else {
        colors_[p] = c;
    }
}

Color Material::GetColor(const std::string& p) const {
    if (p == "_Color" || p == "_BaseColor") return color;
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::Clear() : it->second;
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& p) const {
    // A name found in one map counts whatever its type, so true does not tell which getter holds
    // the value.
    return p == "_Color" || p == "_MainTex" || colors_.count(p) || floats_.count(p) ||
           offsets_.count(p);
}

void Material::SetTextureOffset(const std::string& p, Vec2 o) {
    if (p == "_MainTex" || p == "_BaseMap") {
        mainTextureOffset = o;
    } else {
        offsets_[p] = o;
    }
}

Vec2 Material::GetTextureOffset(const std::string& p) const {
    if (p == "_MainTex" || p == "_BaseMap") return mainTextureOffset;
    auto it = offsets_.find(p);
    return it == offsets_.end() ? Vec2{} : it->second;
}

}  // namespace engine
