#pragma once
// How each stored type is tagged and kept in SQLite, and the checked read shared by PlayerPrefs
// and SaveStore: a value read as another type than it was written as gives the default.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "engine/storage/stored_value.h"
#include "engine/time/clock.h"

namespace engine::storage_detail {

using Data = StoredValue::Data;

template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static constexpr std::string_view kType = "bool";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(bool v, const std::string&) { return int64_t(v ? 1 : 0); }
    static std::optional<bool> Decode(const Data& d) {
        if (auto* i = std::get_if<int64_t>(&d)) return *i != 0;
        return std::nullopt;
    }
};

template <>
struct Codec<int> {
    static constexpr std::string_view kType = "int";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(int v, const std::string&) { return int64_t(v); }
    static std::optional<int> Decode(const Data& d) {
        auto* i = std::get_if<int64_t>(&d);
        if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*i);
    }
};

// An int widens to a 64-bit read losslessly, so a key that grew from int to int64 keeps its value.
// The other way round could cut the value and gives the default.
template <>
struct Codec<int64_t> {
    static constexpr std::string_view kType = "int64";
    static bool Accepts(std::string_view t) { return t == kType || t == Codec<int>::kType; }
    static Data Encode(int64_t v, const std::string&) { return v; }
    static std::optional<int64_t> Decode(const Data& d) {
        if (auto* i = std::get_if<int64_t>(&d)) return *i;
        return std::nullopt;
    }
};

// SQLite keeps a NaN as NULL, so NULL reads back as NaN. A finite value past the type's range
// (an edited file) gives the default; infinities are kept.
template <class F>
std::optional<F> DecodeReal(const Data& d) {
    if (auto* x = std::get_if<double>(&d)) {
        if (std::isfinite(*x)) return CheckedNumber<F>(*x);
        return F(*x);
    }
    if (std::holds_alternative<std::monostate>(d)) return std::numeric_limits<F>::quiet_NaN();
    return std::nullopt;
}

template <>
struct Codec<float> {
    static constexpr std::string_view kType = "float";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(float v, const std::string&) { return double(v); }
    static std::optional<float> Decode(const Data& d) { return DecodeReal<float>(d); }
};

template <>
struct Codec<double> {
    static constexpr std::string_view kType = "double";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(double v, const std::string&) { return v; }
    static std::optional<double> Decode(const Data& d) { return DecodeReal<double>(d); }
};

template <>
struct Codec<std::string> {
    static constexpr std::string_view kType = "string";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(const std::string& v, const std::string&) { return v; }
    static std::optional<std::string> Decode(const Data& d) {
        if (auto* s = std::get_if<std::string>(&d)) return *s;
        return std::nullopt;
    }
};

template <>
struct Codec<DateTime> {
    static constexpr std::string_view kType = "datetime";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(const DateTime& v, const std::string&) { return v.ToIso(); }
    static std::optional<DateTime> Decode(const Data& d) {
        if (auto* s = std::get_if<std::string>(&d)) return DateTime::ParseIso(*s);
        return std::nullopt;
    }
};

template <>
struct Codec<nlohmann::json> {
    static constexpr std::string_view kType = "json";
    static bool Accepts(std::string_view t) { return t == kType; }
    static Data Encode(const nlohmann::json& v, const std::string& key) {
        try {
            return v.dump();
        } catch (const nlohmann::json::exception& e) {
            // Text that is not UTF-8 cannot be written as JSON; keep the rest of the value.
            Log::Warningf("storage: save key \"", key, "\" holds text that is not UTF-8 (",
                          e.what(), "); the bad bytes were saved as U+FFFD");
            return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    static std::optional<nlohmann::json> Decode(const Data& d) {
        auto* s = std::get_if<std::string>(&d);
        if (!s) return std::nullopt;
        std::string why;
        return ParseJson(*s, why);
    }
};

inline const char* KeyLabel(StorageTable table) {
    return table == StorageTable::Prefs ? "preference" : "save key";
}

template <class T>
T Read(StorageTable table, const std::string& key, const T& def) {
    std::optional<StoredValue> v = Storage::Get(table, key);
    if (!v) return def;
    if (!Codec<T>::Accepts(v->type)) {
        Log::Warningf("storage: ", KeyLabel(table), " \"", key, "\" is stored as ", v->type,
                      " but was read as ", Codec<T>::kType, "; using the default");
        return def;
    }
    if (std::optional<T> out = Codec<T>::Decode(v->data)) return *std::move(out);
    Log::Warningf("storage: ", KeyLabel(table), " \"", key, "\" holds an unreadable ", v->type,
                  " value; using the default");
    return def;
}

template <class T>
void Write(StorageTable table, const std::string& key, const T& value) {
    Storage::Put(table, key,
                 StoredValue{std::string(Codec<T>::kType), Codec<T>::Encode(value, key)});
}

}  // namespace engine::storage_detail
