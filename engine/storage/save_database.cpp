#include "engine/storage/save_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <tuple>
#include <type_traits>

namespace engine {
namespace {

// Table names cannot be bound, so each table has its own fixed statements.
struct TableSql {
    const char* create;
    const char* put;
    const char* erase;
    const char* eraseAll;
    const char* readAll;
};

constexpr TableSql kPrefsSql{
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs",
};

constexpr TableSql kSaveSql{
    "CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
    "INSERT OR REPLACE INTO save (key, type, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM save WHERE key = ?1",
    "DELETE FROM save",
    "SELECT key, type, value FROM save",
};

// Stale readers of another process get this long before a write gives up.
constexpr int kBusyTimeoutMs = 2000;

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    int n = sqlite3_column_bytes(stmt, col);
    return p ? std::string(p, size_t(n)) : std::string();
}

// The integrity report runs over many lines; the log wants one short one.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    constexpr size_t kMax = 160;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::string FileUri(const std::filesystem::path& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The type and value columns starting at `col`.
StoredValue RowValue(sqlite3_stmt* stmt, int col) {
    StoredValue v;
    v.type = ColumnText(stmt, col);
    switch (sqlite3_column_type(stmt, col + 1)) {
        case SQLITE_INTEGER:
            v.data = int64_t(sqlite3_column_int64(stmt, col + 1));
            break;
        case SQLITE_FLOAT:
            v.data = sqlite3_column_double(stmt, col + 1);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            v.data = ColumnText(stmt, col + 1);
            break;
        default:
            break;
    }
    return v;
}

bool HasTable(sqlite3* db, const char* name) {
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    return found;
}

// One table of a damaged file, by rowid: a damaged page loses its rows, and the walk jumps past
// it to the first rowid a read can start from again.
void SalvageTable(sqlite3* db, const char* table, SaveDatabase::Rows& out, int& lost,
                  bool& countKnown) {
    const std::string from = std::string(" FROM ") + table;
    sqlite3_stmt* count = nullptr;
    int64_t total = -1;
    if (sqlite3_prepare_v2(db, ("SELECT count(*)" + from).c_str(), -1, &count, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        total = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);

    sqlite3_stmt* next = nullptr;
    const std::string sql =
        "SELECT rowid, key, type, value" + from + " WHERE rowid >= ?1 ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &next, nullptr) != SQLITE_OK) {
        if (total > 0) lost += int(total);
        if (total < 0) countKnown = false;
        return;
    }
    // Whether a walk from `from` gets past its first step.
    auto startsAt = [&](int64_t rowid) {
        sqlite3_bind_int64(next, 1, rowid);
        int rc = sqlite3_step(next);
        sqlite3_reset(next);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    int64_t start = std::numeric_limits<int64_t>::min();
    int kept = 0;
    for (bool more = true; more;) {
        sqlite3_bind_int64(next, 1, start);
        int rc;
        while ((rc = sqlite3_step(next)) == SQLITE_ROW) {
            int64_t rowid = sqlite3_column_int64(next, 0);
            out[ColumnText(next, 1)] = RowValue(next, 2);
            ++kept;
            more = rowid < std::numeric_limits<int64_t>::max();
            start = more ? rowid + 1 : rowid;
        }
        sqlite3_reset(next);
        if (rc == SQLITE_DONE || !more) break;
        // Find the first start past the damage: double the jump until a walk starts, then halve
        // back so no row of the next good page is skipped.
        // Our rows have rowids from 1 up, so the search need not look below 0.
        int64_t bad = std::max<int64_t>(start, 0), skip = 1;
        if (bad == std::numeric_limits<int64_t>::max()) break;
        while (!startsAt(bad + skip)) {
            if (skip > (std::numeric_limits<int64_t>::max() - bad) / 2) {
                skip = 0;
                break;
            }
            skip *= 2;
        }
        if (skip == 0) break;
        int64_t good = bad + skip;
        while (good - bad > 1) {
            int64_t mid = bad + (good - bad) / 2;
            (startsAt(mid) ? good : bad) = mid;
        }
        start = good;
    }
    sqlite3_finalize(next);
    if (total >= 0)
        lost += int(std::max<int64_t>(0, total - kept));
    else
        countKnown = false;
}

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

}  // namespace

bool SaveDatabase::Check(DatabaseError& error) {
    // Reads only, so a bad file is still as it was when it is moved aside. Garbage fails here,
    // and so does a damaged page in a part of the file the first reads would never touch.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        error = LastError(rc);
        sqlite3_finalize(stmt);
        return false;
    }
    std::string check = ColumnText(stmt, 0);
    sqlite3_finalize(stmt);
    if (check != "ok") {
        error = {SQLITE_CORRUPT, "integrity check failed: " + OneLine(check)};
        return false;
    }
    return true;
}

std::unique_ptr<SaveDatabase> SaveDatabase::OpenReadOnly(const std::filesystem::path& path,
                                                         DatabaseError& error) {
    auto open = [&](const std::string& name, int flags) -> std::unique_ptr<SaveDatabase> {
        std::unique_ptr<SaveDatabase> d(new SaveDatabase);
        int rc = sqlite3_open_v2(name.c_str(), &d->db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | flags, nullptr);
        if (rc != SQLITE_OK) {
            error = d->LastError(rc);
            return nullptr;
        }
        sqlite3_busy_timeout(d->db_, kBusyTimeoutMs);
        if (!d->Check(error) || !d->PrepareReads(error)) return nullptr;
        return d;
    };
    if (auto d = open(path.string(), 0)) return d;
    // A WAL-mode file in a folder we cannot write needs its shared-memory file, which cannot be
    // made there. With no write-ahead log beside it there is nothing that file would add, so
    // the file alone is read as it stands.
    std::error_code ec;
    auto wal = std::filesystem::path(path.string() + "-wal");
    bool noLog = !std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0;
    if ((error.code != SQLITE_READONLY && error.code != SQLITE_CANTOPEN) || !noLog) return nullptr;
    return open(FileUri(path) + "?immutable=1", SQLITE_OPEN_URI);
}

std::unique_ptr<SaveDatabase> SaveDatabase::Open(const std::filesystem::path& path,
                                                 DatabaseError& error) {
    std::unique_ptr<SaveDatabase> d(new SaveDatabase);
    int rc =
        sqlite3_open_v2(path.string().c_str(), &d->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = d->LastError(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(d->db_, kBusyTimeoutMs);
    // Until the file has proved readable, closing it must not write to it or its WAL.
    sqlite3_db_config(d->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!d->Check(error)) return nullptr;

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(d->db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        error = d->LastError(rc);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    std::string mode = ColumnText(stmt, 0);
    sqlite3_finalize(stmt);
    if (mode != "wal") {
        error = {SQLITE_CANTOPEN, "the save file cannot use a write-ahead log (mode " + mode + ")"};
        return nullptr;
    }
    // In WAL mode NORMAL keeps every commit across a crash or kill of the process.
    rc = sqlite3_exec(d->db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = d->LastError(rc);
        return nullptr;
    }

    for (const TableSql* sql : {&kPrefsSql, &kSaveSql}) {
        rc = sqlite3_exec(d->db_, sql->create, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = d->LastError(rc);
            return nullptr;
        }
    }
    if (!d->Prepare(error)) return nullptr;
    sqlite3_db_config(d->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return d;
}

SaveDatabase::~SaveDatabase() {
    for (Statements* s : {&prefs_, &save_}) {
        sqlite3_finalize(s->put);
        sqlite3_finalize(s->erase);
        sqlite3_finalize(s->eraseAll);
        sqlite3_finalize(s->readAll);
    }
    sqlite3_close_v2(db_);
}

bool SaveDatabase::Prepare(DatabaseError& error) {
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if (rc != SQLITE_OK) error = LastError(rc);
        return rc == SQLITE_OK;
    };
    for (auto [sql, s] : {std::pair{&kPrefsSql, &prefs_}, std::pair{&kSaveSql, &save_}}) {
        if (!prep(sql->put, &s->put) || !prep(sql->erase, &s->erase) ||
            !prep(sql->eraseAll, &s->eraseAll) || !prep(sql->readAll, &s->readAll))
            return false;
    }
    return true;
}

// Only the tables the file has: a missing one reads as empty, one of another shape fails.
bool SaveDatabase::PrepareReads(DatabaseError& error) {
    for (auto [sql, s, name] :
         {std::tuple{&kPrefsSql, &prefs_, "prefs"}, std::tuple{&kSaveSql, &save_, "save"}}) {
        if (!HasTable(db_, name)) continue;
        int rc = sqlite3_prepare_v2(db_, sql->readAll, -1, &s->readAll, nullptr);
        if (rc != SQLITE_OK) {
            error = LastError(rc);
            return false;
        }
    }
    return true;
}

bool SaveDatabase::ReadAll(StorageTable table, Rows& out, DatabaseError& error) {
    sqlite3_stmt* stmt = Of(table).readAll;
    if (!stmt) return true;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        out[ColumnText(stmt, 0)] = RowValue(stmt, 1);
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        error = LastError(rc);
        return false;
    }
    return true;
}

bool SaveDatabase::Put(StorageTable table, const std::string& key, const StoredValue& value,
                       DatabaseError& error) {
    sqlite3_stmt* stmt = Of(table).put;
    BindText(stmt, 1, key);
    BindText(stmt, 2, value.type);
    std::visit(
        [&](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, int64_t>) {
                sqlite3_bind_int64(stmt, 3, x);
            } else if constexpr (std::is_same_v<X, double>) {
                sqlite3_bind_double(stmt, 3, x);
            } else if constexpr (std::is_same_v<X, std::string>) {
                BindText(stmt, 3, x);
            } else {
                sqlite3_bind_null(stmt, 3);
            }
        },
        value.data);
    return StepDone(stmt, error);
}

bool SaveDatabase::Erase(StorageTable table, const std::string& key, DatabaseError& error) {
    sqlite3_stmt* stmt = Of(table).erase;
    BindText(stmt, 1, key);
    return StepDone(stmt, error);
}

bool SaveDatabase::EraseAll(StorageTable table, DatabaseError& error) {
    return StepDone(Of(table).eraseAll, error);
}

SaveDatabase::Salvaged SaveDatabase::Salvage(const std::filesystem::path& path) {
    Salvaged out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        out.countKnown = false;
        return out;
    }
    for (auto [name, rows] : {std::pair{"prefs", &out.prefs}, std::pair{"save", &out.save}}) {
        if (HasTable(db, name)) SalvageTable(db, name, *rows, out.lost, out.countKnown);
    }
    sqlite3_close_v2(db);
    return out;
}

bool SaveDatabase::IsDamaged(const DatabaseError& error) {
    switch (error.code) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // at open: tables of another shape than ours
            return true;
        default:
            return false;
    }
}

bool SaveDatabase::StepDone(sqlite3_stmt* stmt, DatabaseError& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = LastError(rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

DatabaseError SaveDatabase::LastError(int code) const {
    return {code & 0xff, sqlite3_errmsg(db_)};
}

}  // namespace engine
