#pragma once
// One open save file: the two key/value tables over SQLite in WAL mode, each write its own commit.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/storage/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct DatabaseError {
    int code = 0;  // primary SQLite result code
    std::string text;
};

class SaveDatabase {
  public:
    using Rows = std::unordered_map<std::string, StoredValue>;

    // Opens (creating if missing) and checks the file; null and `error` set when it cannot be used.
    static std::unique_ptr<SaveDatabase> Open(const std::filesystem::path& path,
                                              DatabaseError& error);
    // Opens an existing file without writing to it (a suspect file, a read-only folder): checks
    // it and prepares the reads; Put and Erase then fail.
    static std::unique_ptr<SaveDatabase> OpenReadOnly(const std::filesystem::path& path,
                                                      DatabaseError& error);

    struct Salvaged {
        Rows prefs, save;
        int lost = 0;            // rows known to exist that could not be read
        bool countKnown = true;  // false when not even the row count could be read
    };
    // Reads what can still be read from a damaged file, row by row and table by table, without
    // writing to it.
    static Salvaged Salvage(const std::filesystem::path& path);
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    bool ReadAll(StorageTable table, Rows& out, DatabaseError& error);
    bool Put(StorageTable table, const std::string& key, const StoredValue& value,
             DatabaseError& error);
    bool Erase(StorageTable table, const std::string& key, DatabaseError& error);
    bool EraseAll(StorageTable table, DatabaseError& error);

    // True when the file's content is not a readable save file (garbage, damaged pages, a
    // foreign schema), as opposed to a file we cannot reach now (busy, read-only, disk full).
    static bool IsDamaged(const DatabaseError& error);

  private:
    struct Statements {
        sqlite3_stmt* put = nullptr;
        sqlite3_stmt* erase = nullptr;
        sqlite3_stmt* eraseAll = nullptr;
        sqlite3_stmt* readAll = nullptr;
    };

    SaveDatabase() = default;
    bool Check(DatabaseError& error);
    bool Prepare(DatabaseError& error);
    bool PrepareReads(DatabaseError& error);
    bool StepDone(sqlite3_stmt* stmt, DatabaseError& error);
    DatabaseError LastError(int code) const;
    Statements& Of(StorageTable table) { return table == StorageTable::Prefs ? prefs_ : save_; }

    sqlite3* db_ = nullptr;
    Statements prefs_;
    Statements save_;
};

}  // namespace engine
