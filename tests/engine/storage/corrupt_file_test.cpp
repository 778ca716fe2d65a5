// A save file that cannot be read is moved aside with a clear message and the game starts fresh;
// the bad file is kept byte for byte, and nothing is ever renamed over an earlier copy.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/player_prefs.h"
#include "engine/storage/save_store.h"
#include "storage_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

namespace storage_test {
namespace {

namespace fs = std::filesystem;
using engine::Clock;
using engine::DateTime;
using engine::Log;
using engine::PlayerPrefs;
using engine::SaveStore;
using engine::Storage;

// The generator's sequence is fixed by the C++ standard, so a size and a seed give the same bytes
// each time. Tests can therefore build the content again to compare instead of keeping it.
std::string Garbage(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = char(rng() & 0xff);
    return s;
}

// SQLite appends the suffix to the full file name, giving save.db-wal, so replacing the extension
// would name the wrong file.
fs::path WalOf(const fs::path& p) {
    return fs::path(p.string() + "-wal");
}

class StorageCorrupt : public StorageFixture {
  protected:
    // The moved-aside copies of the main file (not their -wal/-shm companions).
    std::vector<fs::path> Copies() const {
        // A log that moves along with its file shares the prefix, so without the filter one bad
        // file could count as two copies.
        std::vector<fs::path> out;
        for (auto& p : FilesStartingWith("save.db.corrupt-")) {
            std::string n = p.filename().string();
            if (!n.ends_with("-wal") && !n.ends_with("-shm")) out.push_back(p);
        }
        return out;
    }
};

// A well-formed save file with enough rows to span several pages, then closed.
void WriteGoodFile() {
    // 300 values of 200 characters are 60000 bytes before any overhead, well above the three pages
    // of 4096 that the damaged-page case asks for.
    for (int i = 0; i < 300; ++i)
        SaveStore::Save<std::string>("room" + std::to_string(i), std::string(200, 'a' + i % 26));
    // The caller overwrites the file next, which must not happen under an open connection.
    Storage::Close();
}

struct BadFile {
    std::string name;
    std::function<void(const fs::path& db)> make;
    // False for a file that is a valid SQLite database: there the test compares only the size of
    // the copy, not its bytes.
    bool keptByteForByte;
};

TEST_F(StorageCorrupt, AnUnreadableFileIsMovedAsideAndTheGameStartsFresh) {
    const std::vector<BadFile> cases = {
        {"garbage bytes", [](const fs::path& path) { WriteBytes(path, Garbage(4096, 1)); }, true},
        {"a SQLite header then garbage",
         [](const fs::path& path) {
             // The length 16 is given because the header ends in a zero byte, which a plain C
             // string would drop. With 4080 bytes of garbage the file is exactly 4096 long.
             WriteBytes(path, std::string("SQLite format 3\0", 16) + Garbage(4080, 3));
         },
         true},
        {"a damaged page inside a good file",
         [](const fs::path& path) {
             WriteGoodFile();
             std::string bytes = ReadBytes(path);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Replaces bytes 4096 to 8191, the second page. The first page with the file header
             // stays whole, so the header alone does not give the damage away.
             bytes.replace(4096, 4096, Garbage(4096, 4));
             WriteBytes(path, bytes);
         },
         true},
        {"another program's database",
         [](const fs::path& path) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
             // The table has the name save but only an id column, so the file is sound as SQLite
             // and wrong only as a save file.
             EXPECT_EQ(
                 sqlite3_exec(db, "CREATE TABLE save (id INTEGER); INSERT INTO save VALUES (1)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
         },
         false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A folder for each case keeps the copies apart, so that exactly one is expected each
        // time.
        UseFolder("case" + std::to_string(i));
        ExpectError(HasSubstr("case" + std::to_string(i) + "/save.db cannot be read ("));
        cases[i].make(DbPath());
        // A failed ASSERT inside make returns only from the lambda, so the loop has to look for it
        // here.
        ASSERT_FALSE(HasFatalFailure());
        const std::string bad = ReadBytes(DbPath());
        // Making the file can open the storage itself, and earlier cases have logged too; only
        // lines from the load below should count.
        Log::ClearCaptured();

        // The first access opens the file, finds it unreadable and moves it. The result is the
        // fallback 7 because the fresh file holds no such key.
        EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 7), 7);
        auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u);
        if (cases[i].keptByteForByte) {
            EXPECT_EQ(ReadBytes(copies[0]), bad);
        }
        EXPECT_TRUE(Log::Contains("the save file " + DbPath().string() + " cannot be read ("));
        EXPECT_TRUE(Log::Contains("moved it to " + copies[0].string() +
                                  " and started with fresh save data"));

        SaveStore::Save<int>("LevelPlaying", 3);
        PlayerPrefs::SetInt("Count", 2);
        // Opening again shows that the replacement is a proper save file: both values come back
        // and no second copy appears.
        Storage::Reopen();
        EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 0), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("Count", 0), 2);
        EXPECT_EQ(Copies().size(), 1u) << "the fresh file is not moved again";
        EXPECT_EQ(ReadBytes(copies[0]).size(), bad.size());
    }
}

// A stale WAL beside a fresh file would be replayed into it, so it goes with the bad file.
TEST_F(StorageCorrupt, TheWriteAheadLogMovesWithTheFile) {
    ExpectError(HasSubstr("cannot be read (file is not a database); moved it to"));
    WriteBytes(DbPath(), Garbage(4096, 5));
    const std::string wal = Garbage(5000, 6);
    WriteBytes(WalOf(DbPath()), wal);

    SaveStore::Save<bool>("TutDone", true);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    // The log is renamed after the copy, not after save.db, so SQLite would still pair the two.
    EXPECT_EQ(ReadBytes(WalOf(copies[0])), wal);
    Storage::Reopen();
    EXPECT_TRUE(SaveStore::Load<bool>("TutDone", false));
}

TEST_F(StorageCorrupt, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    ExpectError(HasSubstr("cannot be read (file is not a database); moved it to"));
    // With the clock held at one second, both moves want the name ending in 20260301-120000, and
    // the second has to take the suffix -2.
    Clock::Set(DateTime::FromLocal(2026, 3, 1, 12, 0, 0));
    WriteBytes(DbPath(), Garbage(4096, 7));
    SaveStore::Save<int>("LevelPlaying", 1);
    Storage::Close();
    WriteBytes(DbPath(), Garbage(4096, 8));
    // The value 1 went into the file that was just overwritten, so the fallback 0 shows that the
    // storage started fresh again.
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 0), 0);

    auto copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(copies[0]), ReadBytes(copies[1])};
    EXPECT_NE(contents[0], contents[1]);
    // Either copy may be listed first, so each content is looked for in both. As the two differ,
    // each must match one copy.
    for (const auto& c : {Garbage(4096, 7), Garbage(4096, 8)})
        EXPECT_TRUE(c == contents[0] || c == contents[1]);
    EXPECT_TRUE(fs::exists(folder_ / "save.db.corrupt-20260301-120000"));
    EXPECT_TRUE(fs::exists(folder_ / "save.db.corrupt-20260301-120000-2"));
}

// A good file another process holds locked is not damaged: it stays where it is, and this
// session runs on values kept in memory.
TEST_F(StorageCorrupt, AFileLockedByAnotherProcessIsLeftInPlace) {
    ExpectError(HasSubstr(
        "(database is locked); it is left as it is and nothing saved this session will be kept"));
    SaveStore::Save<int>("LevelPlaying", 9);
    Storage::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().string().c_str(), &other), SQLITE_OK);
    // An exclusive transaction alone still lets others read a database in write-ahead mode; the
    // exclusive locking mode shuts readers out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", -1), -1);
    EXPECT_TRUE(Log::Contains("cannot open the save file " + DbPath().string()));
    EXPECT_TRUE(Copies().empty());
    SaveStore::Save<int>("LevelPlaying", 10);
    // 10 comes from memory. The file still holds 9, as the load after the lock is released shows.
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", -1), 10);

    // The lock has to be gone before Reopen, or the storage would fall back to memory again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Storage::Reopen();
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", -1), 9) << "the saved progress is intact";
}

// When the bad file cannot be moved, it is not replaced either.
TEST_F(StorageCorrupt, ABadFileThatCannotBeMovedIsLeftUntouched) {
    if (geteuid() == 0) GTEST_SKIP() << "root can rename inside a read-only folder";
    const std::string bad = Garbage(4096, 9);
    WriteBytes(DbPath(), bad);
    // Renaming a file needs write permission on its folder, not on the file, so taking it from the
    // folder is what blocks the move.
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);

    SaveStore::Save<int>("LevelPlaying", 4);
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 0), 4) << "the session still runs";
    Storage::Close();
    // Gives the permission back so that the folder's contents can be removed again, and before the
    // checks so that none of them can prevent it.
    chmod(folder_.c_str(), 0755);

    EXPECT_TRUE(Log::Contains("could not be moved aside"));
    EXPECT_EQ(ReadBytes(DbPath()), bad);
    EXPECT_TRUE(Copies().empty());
}

}  // namespace
}  // namespace storage_test
