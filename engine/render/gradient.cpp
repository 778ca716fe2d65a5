/*
 * Finds the two keys around t and blends linearly between them, sampling colour and alpha apart
 * and joining the results.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {
namespace {
template <class K, class V, class F>
V Sample(const std::vector<K>& keys, float t, V fallback, F value) {
    // Without keys the colour reads as white and the alpha as 1.
    if (keys.empty()) return fallback;
    std::vector<K> k = keys;
    // Sorts a copy, so keys may be set in any order; keys with equal times keep theirs and make a
    // hard step.
    std::stable_sort(k.begin(), k.end(), [](const K& a, const K& b) { return a.time < b.time; });
    if (t <= k.front().time) return value(k.front());
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            float span = k[i].time - k[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give u = 0.25.
            float u = span > 0 ? (t - k[i - 1].time) / span : 1.0f;
            return value(k[i - 1]) + (value(k[i]) + value(k[i - 1]) * -1.0f) * u;
        }
    }
    return value(k.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c =
        Sample(colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; });
    struct A {
        float v;
        A operator+(A o) const { return {v + o.v}; }
        A operator*(float s) const { return {v * s}; }
    };
    A a = Sample(alphaKeys, t, A{1}, [](const GradientAlphaKey& k) { return A{k.alpha}; });
    c.a = a.v;
    return c;
}

}  // namespace engine
