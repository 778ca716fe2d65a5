#pragma once
// Animator state names shared by templates, and small random helpers.
#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/random.h"

struct StringCache {
    static constexpr const char* MiniGameOpened = "MiniGameOpened";
    static constexpr const char* ArchShoot = "ArchShoot";
    static constexpr const char* ArchPrepareShoot = "ArchPrepareShoot";
    static constexpr const char* AnimLiftWeight = "LiftWeight";
    static constexpr const char* LiftWeightWin = "LiftWeightWin";
};

// The values of an enumeration in declaration order, for RandomEnumValue: an enumeration takes
// part by specialising it with a static All() returning them.
template <class T>
struct EnumValues;

struct Utilities {
    // One source for the whole run, seeded when first used.
    static std::mt19937& random();

    // True with odds rand out of max (the engine's random source).
    static bool Chance(int rand, int max) { return engine::Random::Range(0, max) < rand; }

    template <class T>
    static T RandomEnumValue() {
        const auto& values = EnumValues<T>::All();
        std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
        return values[pick(random())];
    }

    // One element (the engine's random source); the array must not be empty.
    template <class T>
    static const T& RandomInMember(const std::vector<T>& array) {
        return array[size_t(engine::Random::Range(0, int(array.size())))];
    }

    // A shuffled copy of at most `amount` elements.
    template <class T>
    static std::vector<T> SortOrder(const std::vector<T>& list, int amount) {
        std::vector<T> out = list;
        std::shuffle(out.begin(), out.end(), random());
        if (amount >= 0 && size_t(amount) < out.size()) out.resize(size_t(amount));
        return out;
    }
};

// Shuffles a list. Sorting by random answers is not a shuffle (a comparator that contradicts
// itself breaks the sort), so Shuffle does a real one; Compare remains for callers that only
// need a random order between two elements.
template <class T>
class RandomComparer {
  public:
    RandomComparer() : random(std::random_device{}()) {}
    explicit RandomComparer(uint32_t seed) : random(seed) {}

    int Compare(const T& x, const T& y) {
        if (x == y) return 0;
        return std::uniform_int_distribution<int>(-1, 1)(random);
    }
    void Shuffle(std::vector<T>& list) { std::shuffle(list.begin(), list.end(), random); }

    std::mt19937 random;
};
