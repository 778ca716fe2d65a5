#pragma once
// A value as the storage keeps it: the type it was written as, and its raw SQLite value.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// The two key spaces of the save file; a preference and a saved value may share a name.
enum class StorageTable { Prefs, Save };

struct StoredValue {
    // NULL (a NaN float reads back as NULL), INTEGER, REAL, TEXT.
    using Data = std::variant<std::monostate, int64_t, double, std::string>;

    std::string type;  // "int", "float", "string", "bool", "int64", "double", "datetime", "json"
    Data data;
};

}  // namespace engine
