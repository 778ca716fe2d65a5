#pragma once
// The save file shared by PlayerPrefs and SaveStore: "save.db" in the user data folder, opened on
// first use (and again when the data folder changes), every value cached in memory.
#include <optional>
#include <string>

#include "engine/storage/stored_value.h"

namespace engine {

class Storage {
  public:
    static constexpr const char* kFileName = "save.db";

    // A restart as the game sees it: drop the cache, close the file and open it again.
    static void Reopen();
    // Closes the file and drops the cache; the next use opens it again.
    static void Close();

    // The layer PlayerPrefs and SaveStore stand on; reads never touch the file.
    static std::optional<StoredValue> Get(StorageTable table, const std::string& key);
    static bool Has(StorageTable table, const std::string& key);
    static void Put(StorageTable table, const std::string& key, StoredValue value);
    static void Erase(StorageTable table, const std::string& key);
    static void EraseAll(StorageTable table);
};

}  // namespace engine
