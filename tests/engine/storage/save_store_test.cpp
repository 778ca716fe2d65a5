// The typed save store as the game's progress sees it: values come back as saved, across restarts,
// and a value read as the wrong type never turns into a made-up number.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/save_store.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using engine::DateTime;
using engine::Log;
using engine::SaveStore;
using engine::Storage;
using nlohmann::json;

using StorageSaveStore = StorageFixture;

// Saves values of each supported type, loads them back through the cache and after a reopen, and
// compares them strictly enough to notice a lost sign, offset or NaN. The Same and Show overloads
// feed Case, which packs a typed save and check into a RoundTrip so that one loop can run them
// all. Later tests cover wrong-type reads, deletion, switching folders and rows placed in the file
// by hand. They share one rule: a value that cannot be read as asked gives the caller's default,
// and the stored row stays as it was.
template <class F>
bool SameReal(F a, F b) {
    // NaN is unequal even to itself, so a plain == would report a correctly restored NaN as a
    // failure. One NaN against a number still fails.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // -0.f == 0.f is true, so without the sign check the "float -0" case would pass even if the
    // load returned its default of 0.f.
    return a == b && std::signbit(a) == std::signbit(b);
}
bool Same(float a, float b) {
    return SameReal(a, b);
}
bool Same(double a, double b) {
    return SameReal(a, b);
}
// The offset is compared as well as the millisecond count, so a value that kept its unixMs but
// lost its offset fails.
bool Same(const DateTime& a, const DateTime& b) {
    return a.unixMs == b.unixMs && a.offsetMinutes == b.offsetMinutes;
}
// Takes the types with no overload of their own, such as bool, int, string and json. A new
// overload for a built-in or engine type must be declared above Case: argument-dependent lookup
// does not search this namespace for those types, so a later one would be passed over and this
// template used.
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

template <class T>
std::string Show(const T& v) {
    return ::testing::PrintToString(v);
}
std::string Show(const DateTime& v) {
    return v.ToIso();
}
// dump throws on strings that are not UTF-8. Case calls Show only after a mismatch, so such a
// value would turn a failed comparison into an exception.
std::string Show(const json& v) {
    return v.dump();
}

// Hides the value type behind two functions taking a key, which lets bools, dates and json sit in
// one vector and go through the same loops.
struct RoundTrip {
    std::string name;
    std::function<void(const std::string&)> save;
    // Empty when the key loads back exactly as saved, else what came back.
    std::function<std::string(const std::string&)> check;
};

// `def` differs from `value`, so a missing or unread key cannot pass.
template <class T>
RoundTrip Case(std::string name, T value, T def) {
    // Both lambdas copy what they use, since the parameters of Case are gone by the time they run.
    // Save<T> names the type outright, so the stored type follows the case and not whatever would
    // be deduced from the argument.
    return {std::move(name), [value](const std::string& k) { SaveStore::Save<T>(k, value); },
            [value, def](const std::string& k) -> std::string {
                T got = SaveStore::Load<T>(k, def);
                return Same(got, value) ? "" : "got " + Show(got) + ", saved " + Show(value);
            }};
}

TEST_F(StorageSaveStore, EveryTypeComesBackAsSavedBeforeAndAfterARestart) {
    using I = std::numeric_limits<int>;
    using L = std::numeric_limits<int64_t>;
    using Fl = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    // Two entries depend on how they are written. 2^53+1 is 9007199254740993, and a trip through a
    // double would give back 9007199254740992. The string with NUL passes its length of 3, because
    // building it from the bare literal would stop at "a".
    const std::vector<RoundTrip> cases = {
        Case<bool>("bool true", true, false),
        Case<bool>("bool false", false, true),
        Case<int>("int negative", -123456, 1),
        Case<int>("int max", I::max(), 0),
        Case<int>("int min", I::min(), 0),
        // Not exactly representable as a double: catches a value kept as a REAL.
        Case<int64_t>("int64 2^53+1", (int64_t(1) << 53) + 1, 0),
        Case<int64_t>("int64 max", L::max(), 0),
        Case<int64_t>("int64 min", L::min(), 0),
        Case<float>("float 0.1", 0.1f, 0.f),
        Case<float>("float -0", -0.f, 0.f),
        Case<float>("float max", Fl::max(), 0.f),
        Case<float>("float denormal", Fl::denorm_min(), 0.f),
        Case<float>("float infinity", -Fl::infinity(), 0.f),
        Case<float>("float NaN", Fl::quiet_NaN(), 0.f),
        Case<double>("double 0.1", 0.1, 0.0),
        Case<double>("double -1e300", -1e300, 0.0),
        Case<double>("double NaN", D::quiet_NaN(), 0.0),
        Case<std::string>("string empty", "", "x"),
        Case<std::string>("string unicode",
                          "h\xC3\xA9llo \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x8E\xB5", ""),
        Case<std::string>("string with NUL", std::string("a\0b", 3), ""),
        Case<std::string>("string like SQL", "it's \"q\"; DROP TABLE save; --", ""),
        Case<std::string>("string 200 kB", std::string(200000, 'z'), ""),
        Case<DateTime>("datetime with offset and ms",
                       DateTime::FromLocal(2026, 12, 27, 13, 5, 0, 60).AddSeconds(0.123), {}),
        Case<DateTime>("datetime before 1970", DateTime::FromLocal(1969, 7, 20, 20, 17, 40, -300),
                       {}),
        Case<json>(
            "json object",
            json{{"rooms", {1, 2, 3}}, {"name", "Kitchen"}, {"n", {{"ok", true}, {"r", 0.25}}}},
            json{}),
        Case<json>("json empty object", json::object(), json{}),
        Case<json>("json array", json::array({"a", 1, nullptr}), json{}),
    };
    // Everything is saved before anything is checked, so a save that disturbed another key would
    // show up. The index makes the keys distinct.
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].save("key" + std::to_string(i));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name + " (from the cache)");
        EXPECT_EQ(cases[i].check("key" + std::to_string(i)), "");
    }
    // The second pass has to find the values in the file, which catches a type that is right in
    // memory but stored wrongly.
    Storage::Reopen();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name + " (after a restart)");
        EXPECT_EQ(cases[i].check("key" + std::to_string(i)), "");
    }
    EXPECT_FALSE(Log::Contains("storage:")) << "no warnings for well-typed reads";
}

TEST_F(StorageSaveStore, MissingKeyGivesTheDefaultQuietly) {
    EXPECT_FALSE(SaveStore::KeyExists("LevelPlaying"));
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 7), 7);
    // With no default given, a missing int loads as 0 and a missing json, below, as null and not
    // as an empty object.
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying"), 0);
    EXPECT_EQ(SaveStore::Load<std::string>("name", "none"), "none");
    EXPECT_TRUE(SaveStore::Load<json>("record").is_null());
    EXPECT_FALSE(Log::Contains("storage:"));
}

// One wrong-type read, split into steps the loop runs in a fixed order: save, read as the wrong
// type, count the warning, then read as the right type.
struct Mismatch {
    std::string name;
    std::function<void()> save;
    std::function<bool()> readGivesDefault;
    std::function<bool()> savedValueUntouched;
    std::string logLine;
};

TEST_F(StorageSaveStore, ReadAsAnotherTypeGivesTheDefaultAndSaysSo) {
    const std::string k = "m";
    const json dj = {{"d", 1}};
    const DateTime when = DateTime::FromLocal(2026, 1, 2, 3, 4, 5);
    // The lambdas capture k, dj and when by reference, so those locals must outlive this vector.
    // All cases use the key "m", so each save also replaces a value of another type left by the
    // case before.
    const std::vector<Mismatch> cases = {
        {"int as bool", [&] { SaveStore::Save<int>(k, 5); },
         [&] { return SaveStore::Load<bool>(k, true) == true; },
         [&] { return SaveStore::Load<int>(k, 0) == 5; }, "is stored as int but was read as bool"},
        {"bool as int", [&] { SaveStore::Save<bool>(k, true); },
         [&] { return SaveStore::Load<int>(k, 9) == 9; },
         [&] { return SaveStore::Load<bool>(k, false); }, "is stored as bool but was read as int"},
        {"int64 as int", [&] { SaveStore::Save<int64_t>(k, 5); },
         [&] { return SaveStore::Load<int>(k, 9) == 9; },
         [&] { return SaveStore::Load<int64_t>(k, 0) == 5; },
         "is stored as int64 but was read as int"},
        {"float as double", [&] { SaveStore::Save<float>(k, 1.5f); },
         [&] { return SaveStore::Load<double>(k, 2.0) == 2.0; },
         [&] { return SaveStore::Load<float>(k, 0.f) == 1.5f; },
         "is stored as float but was read as double"},
        {"double as float", [&] { SaveStore::Save<double>(k, 1.5); },
         [&] { return SaveStore::Load<float>(k, 2.f) == 2.f; },
         [&] { return SaveStore::Load<double>(k, 0.0) == 1.5; },
         "is stored as double but was read as float"},
        {"string as json", [&] { SaveStore::Save<std::string>(k, "{}"); },
         [&] { return SaveStore::Load<json>(k, dj) == dj; },
         [&] { return SaveStore::Load<std::string>(k, "") == "{}"; },
         "is stored as string but was read as json"},
        {"json as string", [&] { SaveStore::Save<json>(k, json::object()); },
         [&] { return SaveStore::Load<std::string>(k, "d") == "d"; },
         [&] { return SaveStore::Load<json>(k, dj) == json::object(); },
         "is stored as json but was read as string"},
        {"ISO text as datetime", [&] { SaveStore::Save<std::string>(k, "2026-01-01T00:00:00Z"); },
         [&] { return SaveStore::Load<DateTime>(k, when) == when; },
         [&] { return SaveStore::Load<std::string>(k, "") == "2026-01-01T00:00:00Z"; },
         "is stored as string but was read as datetime"},
        {"datetime as string", [&] { SaveStore::Save<DateTime>(k, when); },
         [&] { return SaveStore::Load<std::string>(k, "d") == "d"; },
         [&] { return SaveStore::Load<DateTime>(k, {}) == when; },
         "is stored as datetime but was read as string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty log, so the count below covers this read alone.
        Log::ClearCaptured();
        c.save();
        EXPECT_TRUE(c.readGivesDefault());
        // Counted before the right-type read that follows. Exactly one line is expected, so both a
        // silent default and a repeated warning fail.
        EXPECT_EQ(Log::Count("save key \"m\" " + c.logLine + "; using the default"), 1);
        EXPECT_TRUE(c.savedValueUntouched()) << "a wrong read must not change what is saved";
    }
}

TEST_F(StorageSaveStore, AnIntReadsBackAsInt64ButNotTheOtherWay) {
    SaveStore::Save<int>("coins", -5);
    // Widening from int to int64 cannot lose anything, so it is allowed and logs nothing.
    EXPECT_EQ(SaveStore::Load<int64_t>("coins", 0), -5);
    EXPECT_FALSE(Log::Contains("storage:"));

    // 2^40 does not fit an int, but the refusal rests on the stored type: the "int64 as int" case
    // above is refused with a value of just 5.
    SaveStore::Save<int64_t>("big", int64_t(1) << 40);
    EXPECT_EQ(SaveStore::Load<int>("big", 3), 3);
    EXPECT_TRUE(Log::Contains("save key \"big\" is stored as int64 but was read as int"));
}

// An edited file can hold what the game never wrote: a float past its range, JSON nested too
// deep to handle. Each reads as the default.
TEST_F(StorageSaveStore, ValuesBeyondWhatTheGameWritesGiveTheDefault) {
    // Put takes the type name and raw value directly, which gets in a number that Save<float>
    // could not be handed: 1e300 is far above the float maximum of about 3.4e38.
    Storage::Put(engine::StorageTable::Save, "huge", {"float", 1e300});
    // The brackets balance, so this is well-formed JSON; only its depth of 100000 makes it
    // unusable.
    Storage::Put(engine::StorageTable::Save, "deep",
                 {"json", std::string(100000, '[') + std::string(100000, ']')});
    Storage::Reopen();
    EXPECT_EQ(SaveStore::Load<float>("huge", 2.0f), 2.0f);
    EXPECT_EQ(SaveStore::Load<json>("deep", json::object()), json::object());
}

TEST_F(StorageSaveStore, DeletesLastAcrossARestart) {
    SaveStore::Save<int>("a", 1);
    SaveStore::Save<int>("b", 2);
    SaveStore::DeleteKey("a");
    // Checked both before and after the reopen, since a delete could clear the cached value yet
    // leave the row in the file, from where it would come back.
    EXPECT_FALSE(SaveStore::KeyExists("a"));
    Storage::Reopen();
    EXPECT_FALSE(SaveStore::KeyExists("a"));
    EXPECT_EQ(SaveStore::Load<int>("a", -1), -1);
    // The neighbouring key shows that DeleteKey removed one row and not the whole table.
    EXPECT_EQ(SaveStore::Load<int>("b", -1), 2);

    SaveStore::DeleteAll();
    EXPECT_FALSE(SaveStore::KeyExists("b"));
    Storage::Reopen();
    EXPECT_FALSE(SaveStore::KeyExists("b"));
    SaveStore::Save<int>("c", 3);  // the store still works after being emptied
    Storage::Reopen();
    EXPECT_EQ(SaveStore::Load<int>("c", 0), 3);
}

TEST_F(StorageSaveStore, ANewDataFolderIsUsedOnTheNextCall) {
    SaveStore::Save<int>("LevelPlaying", 12);
    testing_support::TempDir other;
    // There is no Close here on purpose of the test: the next store call has to notice the changed
    // folder by itself. If it kept using the old file, "LevelPlaying" would still exist.
    engine::Paths::SetDataDir(other.path());
    EXPECT_FALSE(SaveStore::KeyExists("LevelPlaying"));
    SaveStore::Save<int>("LevelPlaying", 3);
    EXPECT_TRUE(std::filesystem::exists(other.path() / Storage::kFileName));

    engine::Paths::SetDataDir(dir_->path());
    // Finding 12 here and 3 below shows that each folder kept its own value for the same key, with
    // neither carried over by the switch.
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 0), 12);
    engine::Paths::SetDataDir(other.path());
    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 0), 3);
    engine::Paths::SetDataDir(dir_->path());
    // Locals of the test body are destroyed before TearDown runs, so the fixture's own Close would
    // come after the folder of `other` was already being removed.
    Storage::Close();  // before `other` is removed
}

// JSON text must be UTF-8; a name with a stray byte must not throw out of Save or lose the record.
TEST_F(StorageSaveStore, JsonWithTextThatIsNotUtf8IsStillSaved) {
    // A lone E9 byte opens a three-byte sequence in UTF-8 and nothing follows it, so the string is
    // invalid.
    json record = {{"name", "caf\xE9"}, {"coins", 12}};
    EXPECT_NO_THROW(SaveStore::Save<json>("record", record));
    EXPECT_TRUE(Log::Contains("save key \"record\" holds text that is not UTF-8"));
    Storage::Reopen();
    json back = SaveStore::Load<json>("record", json{});
    // If the record were lost, back would be null, and indexing it would yield null, so this
    // comparison fails without throwing.
    EXPECT_EQ(back["coins"], 12);
    // EF BF BD is U+FFFD, the replacement character: only the bad byte is changed and "caf" is
    // kept.
    EXPECT_EQ(back["name"], "caf\xEF\xBF\xBD");
}

// Rows another build or a hand edit may have left: each reads as the default with a clear line,
// and none is thrown away.
TEST_F(StorageSaveStore, UnreadableRowsGiveTheDefaultAndStayInTheFile) {
    // This save creates the table the raw INSERT needs. Close then lets go of the file before a
    // second connection writes to it.
    SaveStore::Save<int>("ok", 1);
    Storage::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().string().c_str(), &db), SQLITE_OK);
    // Four rows have a known type with a value that does not suit it; 'tint' has a type the store
    // does not know. 1099511627776 is 2^40, too big for an int.
    const char* rows =
        "INSERT INTO save (key, type, value) VALUES"
        " ('when', 'datetime', 'yesterday'), ('rec', 'json', '{broken'),"
        " ('lvl', 'int', 1099511627776), ('flag', 'bool', 'yes'), ('tint', 'colour', 'red')";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    const DateTime d = DateTime::FromLocal(2020, 5, 5);
    EXPECT_EQ(SaveStore::Load<DateTime>("when", d), d);
    EXPECT_TRUE(SaveStore::Load<json>("rec").is_null());
    // Cutting 2^40 down to its low 32 bits would give 0, so getting 4 shows that the range is
    // checked and the value is not truncated.
    EXPECT_EQ(SaveStore::Load<int>("lvl", 4), 4);
    EXPECT_EQ(SaveStore::Load<bool>("flag", false), false);
    EXPECT_EQ(SaveStore::Load<std::string>("tint", "blue"), "blue");
    EXPECT_TRUE(Log::Contains("save key \"when\" holds an unreadable datetime value"));
    EXPECT_TRUE(Log::Contains("save key \"rec\" holds an unreadable json value"));
    EXPECT_TRUE(Log::Contains("save key \"lvl\" holds an unreadable int value"));
    EXPECT_TRUE(Log::Contains("save key \"flag\" holds an unreadable bool value"));
    // An unknown type name is reported as a type mismatch, not as an unreadable value.
    EXPECT_TRUE(Log::Contains("save key \"tint\" is stored as colour but was read as string"));
    EXPECT_EQ(SaveStore::Load<int>("ok", 0), 1);

    // Writes once more through the store, so the check below also covers a save that might drop
    // rows it could not read.
    SaveStore::Save<int>("ok", 2);
    Storage::Reopen();
    for (const char* key : {"when", "rec", "lvl", "flag", "tint"})
        EXPECT_TRUE(SaveStore::KeyExists(key)) << key;
    // The row is typed int, and an int may be read as int64, so the full number is still
    // reachable.
    EXPECT_EQ(SaveStore::Load<int64_t>("lvl", 0), int64_t(1) << 40) << "an int too big for int";
}

}  // namespace
}  // namespace storage_test
