/*
 * Draws all its numbers from one shared Mersenne Twister, so a seed repeats a run only if the
 * calls come in the same order.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 g(12345);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Gen().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Uniform without modulo bias, stable across standard libraries.
    uint32_t span = uint32_t(int64_t(maxExclusive) - min);
    // Largest multiple of span that fits: for span 10 it is 4294967290, and the few draws from
    // there up are retried.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t v;
    do
        v = Gen()();
    while (v >= limit);
    return int(int64_t(min) + v % span);
}

float Random::value() {
    return float(Gen()() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vec2 Random::insideUnitCircle() {
    // The square root spreads points evenly over the area instead of crowding the centre.
    float a = Range(0.0f, 2 * kPi), r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace engine
