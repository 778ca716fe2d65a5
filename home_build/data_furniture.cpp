/*
 * Turns a furniture record into JSON and back. Load checks each field's type before reading it,
 * since a failed conversion would throw, and Save writes all three fields.
 */
#include "home_build/data_furniture.h"

#include "engine/core/log.h"
#include "engine/storage/save_store.h"

using namespace engine;
using nlohmann::json;

namespace {
constexpr const char* kIsClean = "IsClean";
constexpr const char* kIsUnlockAds = "IsUnlockAds";
constexpr const char* kIdCleanOption = "IdCleanOption";
}  // namespace

DataFurniture DataFurniture::Load(const std::string& key, int styleCount) {
    DataFurniture d;
    if (!SaveStore::KeyExists(key)) return d;
    json j = SaveStore::Load<json>(key, json());
    // The ad flag is optional: a record without it loads as false, but a flag of the wrong type
    // rejects the whole record.
    if (!j.is_object() || !j.contains(kIsClean) || !j[kIsClean].is_boolean() ||
        !j.contains(kIdCleanOption) || !j[kIdCleanOption].is_number_integer() ||
        (j.contains(kIsUnlockAds) && !j[kIsUnlockAds].is_boolean())) {
        Log::Warningf("Furniture record \"", key, "\" cannot be read: the item starts dirty");
        return d;
    }
    d.IsClean = j[kIsClean].get<bool>();
    d.IsUnlockAds = j.value(kIsUnlockAds, false);
    // Read as 64 bits so the range check comes before narrowing: 4294967296 cast to int first
    // would pass as style 0.
    const int64_t style = j[kIdCleanOption].get<int64_t>();
    if (style < 0 || style >= styleCount) {
        Log::Warningf("Furniture record \"", key, "\" has style ", style, ": style 0 shown");
    } else {
        d.IdCleanOption = int(style);
    }
    return d;
}

void DataFurniture::Save(const std::string& key) const {
    SaveStore::Save<json>(
        key,
        json{{kIsClean, IsClean}, {kIsUnlockAds, IsUnlockAds}, {kIdCleanOption, IdCleanOption}});
}
