#pragma once
// How a stand-in decides what to answer: the value a test scripted, else the setting (read at
// each use, so a changed settings file counts), else the built-in fallback.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/settings.h"

namespace engine::sdk {

template <class T>
using SettingReader = T (*)(std::string_view path, T fallback);

// The plain reading of a setting of type T: a flag, a number, a whole count from 0.
template <class T>
T Setting(std::string_view path, T fallback);
template <>
inline bool Setting(std::string_view path, bool fallback) {
    return Settings::Flag(path, fallback);
}
template <>
inline double Setting(std::string_view path, double fallback) {
    return Settings::Number(path, fallback);
}
template <>
inline int Setting(std::string_view path, int fallback) {
    return Settings::Integer(path, fallback);
}
template <>
inline int64_t Setting(std::string_view path, int64_t fallback) {
    return Settings::Integer(path, fallback, int64_t(0), std::numeric_limits<int64_t>::max());
}
// An enum setting spelled by the names in Names (a constexpr EnumNames).
template <const auto& Names>
auto Choice(std::string_view path, typename std::remove_cvref_t<decltype(Names)>::Enum fallback) {
    return Settings::Choice(path, Names, fallback);
}

template <class T>
T Scripted(const std::optional<T>& scripted, std::string_view path, T fallback,
           SettingReader<T> read = &Setting<T>) {
    return scripted ? *scripted : read(path, fallback);
}

// An answer under one settings key ("consent.latency"); a stand-in's state holds one per
// behaviour a test may script.
template <class T>
class Answer {
  public:
    Answer(const char* path, T fallback, SettingReader<T> read = &Setting<T>)
        : path_(path), fallback_(fallback), read_(read) {}
    T operator()() const { return Scripted(scripted_, path_, fallback_, read_); }
    void Script(T value) { scripted_ = value; }

  private:
    const char* path_;
    T fallback_;
    SettingReader<T> read_;
    std::optional<T> scripted_;
};

// Answers scripted per ad unit (a Script of optional fields), over keys that the caller names.
template <class Script>
class UnitScripts {
  public:
    Script& operator[](const std::string& unit) { return scripts_[unit]; }
    template <class T>
    T Get(const std::string& unit, std::optional<T> Script::*field, std::string_view path,
          T fallback, SettingReader<T> read = &Setting<T>) const {
        auto it = scripts_.find(unit);
        return Scripted(it == scripts_.end() ? std::nullopt : it->second.*field, path, fallback,
                        read);
    }

  private:
    std::map<std::string, Script> scripts_;
};

}  // namespace engine::sdk
