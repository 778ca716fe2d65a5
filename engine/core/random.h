#pragma once
// The game's random source; tests seed it for repeatable runs.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static bool Chance(float p) { return value() < p; }
    static Vec2 insideUnitCircle();
    template <class T>
    static void Shuffle(std::vector<T>& v) {
        for (int i = int(v.size()) - 1; i > 0; --i)
            std::swap(v[size_t(i)], v[size_t(Range(0, i + 1))]);
    }
};

}  // namespace engine
