// The game started on data folders holding damaged and hostile files: it starts, says once what
// is wrong, keeps every value it can still read, and moves a bad file aside byte for byte.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage.h"
#include "run_game.h"
#include "support/harness.h"

namespace {
namespace fs = std::filesystem;
using game_test::RunGame;

// Each case prepares a data folder with one bad file, starts the real game on it as a separate
// process, and then searches the output for the expected lines and the folder for the copy set
// aside. A case's make function writes the file, the test body keeps its bytes before the run, and
// MovedAside finds the copies to compare with them. The saved level below is the proof that a
// damaged or read-only save was still read.
constexpr int kSavedLevel = 41;  // shows as "level-42", the next level to play

std::string Nested(int levels, char open, char close, const std::string& inner) {
    return std::string(size_t(levels), open) + inner + std::string(size_t(levels), close);
}
// Built in a loop, so the depth costs no stack here. Each level takes six bytes, five to open and
// one to close: two levels give {"a":{"a":1}}.
std::string NestedObjects(int levels) {
    std::string s;
    s.reserve(size_t(levels) * 6);
    for (int i = 0; i < levels; ++i)
        s += "{\"a\":";
    s += "1";
    s.append(size_t(levels), '}');
    return s;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before the game is started.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A save with a saved level and enough preferences to fill several pages.
void WriteGoodSave(const fs::path& dir) {
    // The storage is closed before the folder changes, so the writes below open a database in the
    // new one. The second close releases it, so that its file can be edited or handed to the game.
    engine::Storage::Close();
    engine::Paths::SetDataDir(dir);
    // 200 values of 300 bytes are 60,000 bytes, more than fourteen pages of 4096, so the table has
    // a second leaf page to damage.
    for (int i = 0; i < 200; ++i)
        engine::PlayerPrefs::SetString("pref" + std::to_string(i), std::string(300, 'p'));
    engine::SaveStore::Save<int>("high_level", kSavedLevel);
    engine::Storage::Close();
}

// Overwrites the 12-byte header of one of the preferences table's leaf pages.
void DamageAPrefsPage(const fs::path& db) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // SQLite's dbstat table lists the pages that belong to each table. OFFSET 1 takes the second
    // leaf, so rows on the other leaves stay readable.
    ASSERT_EQ(sqlite3_prepare_v2(h,
                                 "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = "
                                 "'leaf' ORDER BY pageno LIMIT 1 OFFSET 1",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    int64_t page = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    std::string bytes = ReadBytes(db);
    // SQLite numbers pages from 1, so page 5 starts at byte 4 * 4096 = 16384. The pages must be
    // 4096 bytes long for this to hit a page start. Exactly 12 bytes are replaced by 12, which
    // keeps the file's length and all later pages in place.
    bytes.replace(size_t(page - 1) * 4096, 12, "\xff\x13\x37\xff\x13\x37\xff\x13\x37\xff\x13\x37");
    WriteBytes(db, bytes);
}

struct HostileCase {
    std::string name;
    std::string file;  // the file put in the data folder
    // Called before each start of the game with the number of the run, counted from 0.
    std::function<void(const fs::path& dir, int run)> make;
    std::string line;  // the one line that says what was wrong
    bool movedAside;   // the bad file ends up as <file>.bad-… / .corrupt-…, byte for byte
    std::string alsoSeen = "";  // proof that readable values were kept
    // How often the file is made and the game started, all in the same folder, so later runs meet
    // the copies set aside earlier.
    int runs = 1;
    bool readOnlyFolder = false;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// File and text are captured by value because the returned function runs long after the arguments
// are gone.
std::function<void(const fs::path&, int)> Text(const std::string& file, std::string text) {
    return [file, text](const fs::path& dir, int) { WriteBytes(dir / file, text); };
}

// A state file, with the settings that skip the consent form so the attribution SDK starts
// (and reads its id) within the run.
std::function<void(const fs::path&, int)> StateFile(std::string text) {
    return [text](const fs::path& dir, int) {
        WriteBytes(dir / "sdk.json", R"({"consent": {"scenario": "not_required"}})");
        WriteBytes(dir / "sdk_state.json", text);
    };
}

// A file is moved aside when it cannot be parsed, and stays when it parses but holds an unfit
// value. So 1e999, which overflows in the parser, is moved, while 1e10, a valid number out of
// range for its setting, is only reported. The FIFO and the folder stay as well.
std::vector<HostileCase> Cases() {
    return {
        {"objects nested 10000 deep", "sdk.json", Text("sdk.json", NestedObjects(10000)),
         "sdk.json is malformed (nested deeper than 64 levels)", true},
        {"objects nested 100000 deep", "sdk.json", Text("sdk.json", NestedObjects(100000)),
         "sdk.json is malformed (nested deeper than 64 levels)", true},
        {"lists nested 10000 deep", "sdk.json",
         Text("sdk.json", "{\"a\":" + Nested(10000, '[', ']', "") + "}"),
         "sdk.json is malformed (nested deeper than 64 levels)", true},
        {"a 2 MB settings file", "sdk.json",
         Text("sdk.json", "{\"pad\":\"" + std::string(2 << 20, 'x') + "\"}"),
         "sdk.json is malformed (larger than 1048576 bytes)", true},
        {"a FIFO for settings", "sdk.json",
         [](const fs::path& d, int) { ASSERT_EQ(mkfifo((d / "sdk.json").c_str(), 0644), 0); },
         "sdk.json is not a regular file; using the shipped defaults", false},
        {"a folder for settings", "sdk.json",
         [](const fs::path& d, int) { fs::create_directory(d / "sdk.json"); },
         "sdk.json is a folder, not a file; using the shipped defaults", false},
        {"a number where a unit id is shipped", "sdk.json",
         Text("sdk.json", R"({"mediation": {"interstitial": {"unit_id": 7}}})"),
         "sdk settings: mediation.interstitial.unit_id should be a text, not a number", false},
        {"1e10 checks before analytics is available", "sdk.json",
         Text("sdk.json", R"({"analytics": {"unavailable_checks": 1e10}})"),
         "sdk settings: analytics.unavailable_checks is 1e+10, outside 0 to 2147483647", false,
         "Firebase is ready!"},
        {"1e999", "sdk.json", Text("sdk.json", R"({"mediation": {"close_delay": 1e999}})"),
         "number overflow parsing '1e999'", true},
        {"remote values nested 100000 deep", "remote_config.json",
         Text("remote_config.json", "{\"x\":" + NestedObjects(100000) + "}"),
         "remote_config.json is malformed (nested deeper than 64 levels)", true},
        {"a state file nested 100000 deep", "sdk_state.json", StateFile(NestedObjects(100000)),
         "sdk_state.json is malformed (nested deeper than 64 levels)", true,
         "attribution: the saved id could not be read from the damaged state file"},
        {"a cut-off state file keeps its id", "sdk_state.json",
         StateFile(
             "{\"attribution_id\": \"1700000000000-1234567890123456789\", \"consent\": {\"sta"),
         "kept what could be read: attribution_id", true, "\"is_first_launch\":false"},
        {"two bad state files in a row", "sdk_state.json",
         [](const fs::path& d, int run) {
             // The run number makes the two files differ, so a copy overwritten or swapped with
             // the other would show.
             WriteBytes(d / "sdk_state.json", "{ run " + std::to_string(run));
         },
         "sdk_state.json is malformed", true, "", 2},
        {"a save with one damaged page", "save.db",
         [](const fs::path& d, int) {
             WriteGoodSave(d);
             DamageAPrefsPage(d / "save.db");
         },
         "readable rows; ", true, "SetUserproperties:level-42"},
        {"a save of another shape", "save.db",
         [](const fs::path& d, int) {
             sqlite3* h = nullptr;
             ASSERT_EQ(sqlite3_open((d / "save.db").c_str(), &h), SQLITE_OK);
             // A sound database with a prefs table that has nothing but an id column, so opening
             // it works and only the table's shape is wrong.
             sqlite3_exec(h, "CREATE TABLE prefs (id INTEGER); INSERT INTO prefs VALUES (1)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(h);
         },
         "save.db cannot be read (", true},
        {"a read-only folder with a good save", "save.db",
         [](const fs::path& d, int) { WriteGoodSave(d); }, "can be read but not written", false,
         "SetUserproperties:level-42", 1, true},
    };
}

class GameOnHostileFiles : public testing::TestWithParam<HostileCase> {};

// Lists the copies of one file by their name prefix, leaving out the -wal and -shm files that
// SQLite keeps beside a database. A folder is read in no fixed order, so the result is sorted; the
// names must then follow the order of the runs, since the copies are compared with the originals
// by position.
std::vector<fs::path> MovedAside(const fs::path& dir, const std::string& file) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if ((n.rfind(file + ".bad-", 0) == 0 || n.rfind(file + ".corrupt-", 0) == 0) &&
            !n.ends_with("-wal") && !n.ends_with("-shm"))
            out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The search moves on by one character after a hit, so overlapping matches count too. An empty
// text would match everywhere, which is why the caller skips an empty alsoSeen.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_P(GameOnHostileFiles, StartsSaysSoOnceAndKeepsWhatItCan) {
    const HostileCase& c = GetParam();
    testing_support::TempDir tmp;
    const fs::path dir = tmp.path();
    std::vector<std::string> originals;
    std::vector<std::string> wrapper;
    if (c.readOnlyFolder && geteuid() == 0) {
        // Root writes anywhere; the game runs as nobody to meet the folder's permissions.
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to drop root";
        wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    for (int run = 0; run < c.runs; ++run) {
        c.make(dir, run);
        // An ASSERT inside make only leaves that function, so a failed setup has to be noticed
        // here before the game is started on it.
        ASSERT_FALSE(HasFatalFailure());
        // The bytes are read now because the game will move the file. Other cases are skipped:
        // reading the FIFO would block with nobody writing to it, and a folder has no bytes to
        // compare.
        if (c.movedAside) originals.push_back(ReadBytes(dir / c.file));
        if (c.readOnlyFolder) {
            chmod(tmp.path().parent_path().c_str(), 01777);  // reachable for the other user
            for (auto& e : fs::directory_iterator(dir))
                chmod(e.path().c_str(), 0444);
            // Without write permission on the folder, no new file can be made in it either, such
            // as a moved copy or a database journal.
            chmod(dir.c_str(), 0555);
        }
        auto result =
            RunGame({"--data-dir", dir.string(), "--headless-frames", "200"}, {}, wrapper);
        // Write permission is given back before the checks, since a failed ASSERT returns at once
        // and the temporary folder could then not be emptied.
        if (c.readOnlyFolder) chmod(dir.c_str(), 0755);
        SCOPED_TRACE(result.output.substr(0, 4000));
        ASSERT_EQ(result.exitCode, 0);
        // Exactly one: a message repeated on each read or each frame fails just as a missing one
        // does.
        EXPECT_EQ(Count(result.output, c.line), 1);
        // In a build with sanitizers, a report can be printed while the exit code stays 0, so the
        // output is searched for one as well.
        EXPECT_EQ(Count(result.output, "runtime error"), 0);
        EXPECT_EQ(Count(result.output, "Sanitizer"), 0);
        if (!c.alsoSeen.empty()) {
            EXPECT_EQ(Count(result.output, c.alsoSeen), 1);
        }
    }
    auto copies = MovedAside(dir, c.file);
    if (!c.movedAside) {
        EXPECT_TRUE(copies.empty());
        return;
    }
    // This must stop the test on a mismatch, because the loop uses the same index for both lists.
    // For the two runs it also shows that the second copy did not replace the first.
    ASSERT_EQ(copies.size(), originals.size());
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadBytes(copies[i]), originals[i]) << copies[i];
}

// GoogleTest allows only letters, digits and underscores in these names, so "a 2 MB settings file"
// becomes "a_2_MB_settings_file". Two cases must not become equal this way, as the names have to
// be unique.
INSTANTIATE_TEST_SUITE_P(Files, GameOnHostileFiles, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HostileCase>& p) {
                             std::string n;
                             // The cast below matters for bytes above 127: where char is signed
                             // they are negative, and isalnum is undefined for those.
                             for (char ch : p.param.name)
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

}  // namespace
