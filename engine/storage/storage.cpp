/*
 * Keeps both key/value tables in memory and mirrors each change to one SQLite file. Every public
 * call takes the state's mutex; all but Close then go through Ready, which opens the file on first
 * use or when the data folder has changed. Reads are answered from the cached rows, while changes
 * go to the database first and then to the cache, even if the write failed. When the file cannot
 * be opened for writing, db stays null and the same calls work on memory alone.
 */
#include "engine/storage/storage.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/data_file.h"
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
    // Locked by the public calls; it is not recursive, so the helpers they call must not lock it
    // again.
    std::mutex mutex;
    // True after an attempt to open, even a failed one, so a bad file is not tried and logged
    // again on each call.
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

// Counts a leftover side file too, so a WAL without its main file is not taken for an empty
// folder. A failed check reads as absent.
bool AnyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* side : kSideFiles)
        if (fs::exists(fs::path(base.string() + side), ec)) return true;
    return false;
}

// All or nothing: either both tables load and db is set, or db is null and both caches are empty,
// so no rows of a half-read file remain.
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

// Reads a file that exists without writing to it; true once both tables have been read.
bool ProveReadable(State& s, DatabaseError& error) {
    auto db = SaveDatabase::OpenReadOnly(s.path, error);
    if (db && db->ReadAll(StorageTable::Prefs, s.prefs, error) &&
        db->ReadAll(StorageTable::Save, s.save, error))
        return true;
    s.prefs.clear();
    s.save.clear();
    return false;
}

// Moves a damaged file aside and carries what can still be read into the fresh one.
void ReplaceDamaged(State& s, const DatabaseError& damage) {
    const std::string name = s.path.string();
    // Must run before the move, while the file is still at this path; the rows wait in memory
    // until the fresh file is open.
    SaveDatabase::Salvaged kept = SaveDatabase::Salvage(s.path);
    std::string moveError;
    // A WAL left beside a fresh file would be replayed into it, so it goes too.
    fs::path aside =
        MoveAside(s.path, "corrupt", Clock::UtcNow().FileStamp(), moveError, kSideFiles);
    if (aside.empty()) {
        Log::Errorf("storage: the save file ", name, " cannot be read (", damage.text,
                    ") and could not be moved aside (", moveError,
                    "); it is left untouched and nothing saved this session will be kept");
        return;
    }
    DatabaseError error;
    if (!TryOpen(s, error)) {
        Log::Errorf("storage: the save file ", name, " cannot be read (", damage.text,
                    "); moved it to ", aside.string(), " but cannot create a fresh one (",
                    error.text, "); nothing saved this session will be kept");
        return;
    }
    size_t rows = 0;
    for (auto [table, from] :
         {std::pair{StorageTable::Prefs, &kept.prefs}, std::pair{StorageTable::Save, &kept.save}}) {
        for (auto& [key, value] : *from) {
            // A row that cannot be written is left out of the cache and the count too, so the
            // cache matches the fresh file.
            if (!s.db->Put(table, key, value, error)) continue;
            s.Rows(table)[key] = value;
            ++rows;
        }
    }
    Log::Errorf("storage: the save file ", name, " cannot be read (", damage.text,
                "); moved it to ", aside.string(), " and started with fresh save data, keeping ",
                rows, " readable rows; ",
                kept.countKnown ? std::to_string(kept.lost) + " rows were lost"
                                : "an unknown number of rows were lost");
}

void OpenLocked(State& s, fs::path path) {
    s.open = true;
    s.path = std::move(path);
    const std::string name = s.path.string();
    DatabaseError error;
    // A file that is there is only read until it has proved usable, so a bad one is moved
    // aside exactly as it was found.
    if (AnyExists(s.path) && !ProveReadable(s, error)) {
        // Only damaged content leads to a replacement. A busy or unreachable file may hold good
        // progress, so it stays in place and the session runs in memory.
        if (SaveDatabase::IsDamaged(error)) return ReplaceDamaged(s, error);
        Log::Errorf("storage: cannot open the save file ", name, " (", error.text,
                    "); it is left as it is and nothing saved this session will be kept");
        return;
    }
    // TryOpen clears both caches when it fails, so these copies are what the read-only fallback
    // below restores.
    SaveDatabase::Rows prefs = s.prefs, save = s.save;
    if (TryOpen(s, error)) return;
    if (!prefs.empty() || !save.empty() || AnyExists(s.path)) {
        // Readable but not writable (a read-only folder or file): play on what was saved.
        s.prefs = std::move(prefs);
        s.save = std::move(save);
        Log::Warningf("storage: the save file ", name, " can be read but not written (", error.text,
                      "); progress is loaded, but changes will not be kept");
        return;
    }
    Log::Errorf("storage: cannot open the save file ", name, " (", error.text,
                "); nothing saved this session will be kept");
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
    // The caller must hold the mutex. If the folder changes from A to B, B/save.db differs from
    // s.path, so A's rows are dropped before B is read.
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
    // The close has set open to false, so Ready reads the file anew even though the path is
    // unchanged.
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
    // A failed write is logged but the value is still cached below, so this session reads it back.
    // The move comes last because the database call still needs the value.
    if (s.db && !s.db->Put(table, key, value, error)) ReportWriteFailure("save", key, error);
    s.Rows(table)[key] = std::move(value);
}

void Storage::Erase(StorageTable table, const std::string& key) {
    std::lock_guard lock(TheState().mutex);
    State& s = Ready();
    DatabaseError error;
    // Erasing a missing key is no failure: the DELETE matches no rows and the cache erase does
    // nothing.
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
