/*
 * Typed access to small settings: each call passes its key to the shared Storage layer with the
 * Prefs table fixed, and nothing is kept here, so caching, locking and disk writes all happen
 * there.
 */
#include "engine/storage/player_prefs.h"

#include "engine/storage/storage.h"
#include "engine/storage/value_codec.h"

namespace engine {

using storage_detail::Read;
using storage_detail::Write;
// Fixing the table here keeps these keys apart from SaveStore's: the same key can exist in both,
// and DeleteAll empties only this one.
constexpr StorageTable kTable = StorageTable::Prefs;

int PlayerPrefs::GetInt(const std::string& key, int def) {
    return Read<int>(kTable, key, def);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write<int>(kTable, key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    return Read<float>(kTable, key, def);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write<float>(kTable, key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Read<std::string>(kTable, key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write<std::string>(kTable, key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Storage::Has(kTable, key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Storage::Erase(kTable, key);
}
void PlayerPrefs::DeleteAll() {
    Storage::EraseAll(kTable);
}

}  // namespace engine
