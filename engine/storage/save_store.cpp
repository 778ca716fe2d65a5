/*
 * Typed save and load over the shared Storage layer, working on its Save table. The template
 * bodies live here and not in the header, so other files can use just the types instantiated
 * below.
 */
#include "engine/storage/save_store.h"

#include "engine/storage/storage.h"
#include "engine/storage/value_codec.h"

namespace engine {

constexpr StorageTable kTable = StorageTable::Save;

template <SaveStoreValue T>
void SaveStore::Save(const std::string& key, const T& value) {
    storage_detail::Write<T>(kTable, key, value);
}

template <SaveStoreValue T>
T SaveStore::Load(const std::string& key, const T& def) {
    return storage_detail::Read<T>(kTable, key, def);
}

// A type added to SaveStoreValue needs its own line below as well; without it a caller compiles
// but can fail to link.
#define LADDER_SAVE_STORE_TYPE(T)                                   \
    template void SaveStore::Save<T>(const std::string&, const T&); \
    template T SaveStore::Load<T>(const std::string&, const T&);

LADDER_SAVE_STORE_TYPE(bool)
LADDER_SAVE_STORE_TYPE(int)
LADDER_SAVE_STORE_TYPE(int64_t)
LADDER_SAVE_STORE_TYPE(float)
LADDER_SAVE_STORE_TYPE(double)
LADDER_SAVE_STORE_TYPE(std::string)
LADDER_SAVE_STORE_TYPE(DateTime)
LADDER_SAVE_STORE_TYPE(nlohmann::json)
#undef LADDER_SAVE_STORE_TYPE

bool SaveStore::KeyExists(const std::string& key) {
    return Storage::Has(kTable, key);
}
void SaveStore::DeleteKey(const std::string& key) {
    Storage::Erase(kTable, key);
}
void SaveStore::DeleteAll() {
    Storage::EraseAll(kTable);
}

}  // namespace engine
