#include "engine/storage/storage.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/storage/save_database.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSideFiles[] = {"-wal", "-shm"};

struct State {
    std::mutex mutex;
    bool open = false;
    fs::path path;                     // the file the cache belongs to
    std::unique_ptr<SaveDatabase> db;  // null: this session's values live in memory only
    SaveDatabase::Rows prefs;
    SaveDatabase::Rows save;

    SaveDatabase::Rows& Rows(StorageTable t) { return t == StorageTable::Prefs ? prefs : save; }
};

State& TheState() {
    return Engine::CurrentLocal<State>();
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* side : kSideFiles)
        if (fs::exists(WithSuffix(base, side), ec)) return true;
    return false;
}

// Renames the file and its WAL companions to save.db.corrupt-<UTC time>, never onto an existing
// file. Returns the new name, or empty with `error` set.
fs::path MoveAside(const fs::path& path, std::string& error) {
    DateTime t = Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    const std::string base = path.string() + ".corrupt-" + stamp;
    fs::path target = base;
    for (int n = 2; AnyExists(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A WAL left beside a fresh file would be replayed into it, so it must go too.
    for (const char* side : kSideFiles) {
        fs::path from = WithSuffix(path, side);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) {
            error = "moved the file to " + target.string() + " but not " + from.string() + ": " +
                    ec.message();
            return {};
        }
    }
    return target;
}

bool TryOpen(State& s, DatabaseError& error) {
    s.db = SaveDatabase::Open(s.path, error);
    if (s.db && s.db->ReadAll(StorageTable::Prefs, s.prefs, error) &&
        s.db->ReadAll(StorageTable::Save, s.save, error))
        return true;
    s.db.reset();
    s.prefs.clear();
    s.save.clear();
    return false;
}

void OpenLocked(State& s, fs::path path) {
    s.open = true;
    s.path = std::move(path);
    const std::string name = s.path.string();
    DatabaseError error;
    if (TryOpen(s, error)) return;

    if (!SaveDatabase::IsDamaged(error)) {
        Log::Errorf("storage: cannot open the save file ", name, " (", error.text,
                    "); it is left as it is and nothing saved this session will be kept");
        return;
    }
    std::string moveError;
    fs::path aside = MoveAside(s.path, moveError);
    if (aside.empty()) {
        Log::Errorf("storage: the save file ", name, " cannot be read (", error.text,
                    ") and could not be moved aside (", moveError,
                    "); it is left untouched and nothing saved this session will be kept");
        return;
    }
    Log::Errorf("storage: the save file ", name, " cannot be read (", error.text, "); moved it to ",
                aside.string(), " and started with fresh save data");
    if (!TryOpen(s, error)) {
        Log::Errorf("storage: cannot create a fresh save file ", name, " (", error.text,
                    "); nothing saved this session will be kept");
    }
}

void CloseLocked(State& s) {
    s.db.reset();
    s.prefs.clear();
    s.save.clear();
    s.open = false;
    s.path.clear();
}

// Follows the data folder, so a changed folder (tests, --data-dir) is picked up on the next use.
State& Ready() {
    State& s = TheState();
    fs::path path = Paths::DataDir() / Storage::kFileName;
    if (s.open && path == s.path) return s;
    CloseLocked(s);
    OpenLocked(s, std::move(path));
    return s;
}

void ReportWriteFailure(const char* what, const std::string& key, const DatabaseError& error) {
    Log::Errorf("storage: could not ", what, " \"", key, "\" in the save file (", error.text,
                "); the change holds only until the game closes");
}

}  // namespace

void Storage::Reopen() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    Ready();
}

void Storage::Close() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

std::optional<StoredValue> Storage::Get(StorageTable table, const std::string& key) {
    std::lock_guard lock(TheState().mutex);
    auto& rows = Ready().Rows(table);
    auto it = rows.find(key);
    if (it == rows.end()) return std::nullopt;
    return it->second;
}

bool Storage::Has(StorageTable table, const std::string& key) {
    std::lock_guard lock(TheState().mutex);
    return Ready().Rows(table).contains(key);
}

void Storage::Put(StorageTable table, const std::string& key, StoredValue value) {
    std::lock_guard lock(TheState().mutex);
    State& s = Ready();
    DatabaseError error;
    if (s.db && !s.db->Put(table, key, value, error)) ReportWriteFailure("save", key, error);
    s.Rows(table)[key] = std::move(value);
}

void Storage::Erase(StorageTable table, const std::string& key) {
    std::lock_guard lock(TheState().mutex);
    State& s = Ready();
    DatabaseError error;
    if (s.db && !s.db->Erase(table, key, error)) ReportWriteFailure("delete", key, error);
    s.Rows(table).erase(key);
}

void Storage::EraseAll(StorageTable table) {
    std::lock_guard lock(TheState().mutex);
    State& s = Ready();
    DatabaseError error;
    if (s.db && !s.db->EraseAll(table, error)) {
        Log::Errorf("storage: could not clear the ",
                    table == StorageTable::Prefs ? "preferences" : "save data",
                    " in the save file (", error.text,
                    "); the change holds only until the game closes");
    }
    s.Rows(table).clear();
}

}  // namespace engine
