/*
 * Stores colour and alpha as separate key lists, so each can have its own number of keys and its
 * own times.
 */
#pragma once
// A colour gradient: colour keys and alpha keys over 0..1, blended linearly.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
  public:
    std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
    std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
    void SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
        colorKeys = std::move(c);
        alphaKeys = std::move(a);
    }
    static Gradient Between(Color a, Color b) {
        Gradient g;
        // Each colour's alpha is copied into the alpha keys because Evaluate takes alpha from them
        // alone.
        g.SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
        return g;
    }
    Color Evaluate(float t) const;
};

}  // namespace engine
