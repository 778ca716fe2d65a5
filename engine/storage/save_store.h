#pragma once
// The typed save store: progress and flags kept across runs, each value tagged with its type so a
// read as another type gives the default (and a log line) instead of a reinterpreted value.
// An int may be read back as int64_t; no other conversion is made.
#include <concepts>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/time/clock.h"

namespace engine {

template <class T>
concept SaveStoreValue = std::same_as<T, bool> || std::same_as<T, int> ||
    std::same_as<T, int64_t> || std::same_as<T, float> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, DateTime> || std::same_as<T, nlohmann::json>;

class SaveStore {
  public:
    // Committed to disk before it returns.
    template <SaveStoreValue T>
    static void Save(const std::string& key, const T& value);
    // `def` when the key is missing, was saved as another type, or cannot be read.
    template <SaveStoreValue T>
    static T Load(const std::string& key, const T& def = T{});

    static bool KeyExists(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
