// Preferences as the settings screens use them, and their separation from the save store.
#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/storage/save_store.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using engine::SaveStore;
using engine::Storage;

using StoragePrefs = StorageFixture;

// Runs the preference calls and the save store over one shared data folder, with Storage::Reopen
// standing in for a restart of the game. Values go in, the storage is reopened in most of the
// checks, and the reads pass a default that differs from what was written, so a lost value fails
// instead of matching by luck. The fixture hands each test an empty folder and a captured log,
// which is why absent keys and absent warnings can be asserted outright.
TEST_F(StoragePrefs, ValuesAndDefaultsSurviveARestart) {
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Count", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 0.8f), 0.8f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData", "{}"), "{}");

    PlayerPrefs::SetInt("Count", -17);
    PlayerPrefs::SetFloat("MusicVolume", 0.35f);
    PlayerPrefs::SetString("PlayerData", "{\"unlocked\":[1,2]}");
    PlayerPrefs::SetInt("Count", 18);  // the last write wins
    PlayerPrefs::Save();
    Storage::Reopen();

    EXPECT_TRUE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_EQ(PlayerPrefs::GetInt("Count", 0), 18);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 0.f), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData", ""), "{\"unlocked\":[1,2]}");

    // No Save call follows this delete or the DeleteAll below, so both removals must reach the
    // file by Reopen alone.
    PlayerPrefs::DeleteKey("Count");
    Storage::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Count"));
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerData"));
    PlayerPrefs::DeleteAll();
    Storage::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
}

TEST_F(StoragePrefs, ReadAsAnotherTypeGivesTheDefaultAndSaysSo) {
    PlayerPrefs::SetFloat("vol", 0.5f);
    PlayerPrefs::SetString("name", "12");
    EXPECT_EQ(PlayerPrefs::GetInt("vol", 3), 3);
    EXPECT_TRUE(Log::Contains("preference \"vol\" is stored as float but was read as int"));
    // The text "12" would parse as a number, yet the int read still gives 3: the stored type
    // decides, not the content.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);
    EXPECT_TRUE(Log::Contains("preference \"name\" is stored as string but was read as int"));
    EXPECT_EQ(PlayerPrefs::GetFloat("name", 1.f), 1.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("vol", 0.f), 0.5f) << "the saved value is untouched";
}

TEST_F(StoragePrefs, APreferenceAndASaveKeyOfTheSameNameStayApart) {
    PlayerPrefs::SetString("PlayerData", "{\"coins\":5}");
    SaveStore::Save<int>("PlayerData", 4);
    PlayerPrefs::SetInt("sound", 0);
    SaveStore::Save<bool>("sound", true);
    Storage::Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData", ""), "{\"coins\":5}");
    EXPECT_EQ(SaveStore::Load<int>("PlayerData", 0), 4);
    // The default is 1 because the stored value is 0; a default of 0 would hide a lost key.
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_TRUE(SaveStore::Load<bool>("sound", false));
    // Were the two stores sharing keys, the string and the int under "PlayerData" would clash and
    // log a type warning here.
    EXPECT_FALSE(Log::Contains("storage:"));

    PlayerPrefs::DeleteKey("PlayerData");
    EXPECT_TRUE(SaveStore::KeyExists("PlayerData"));
    SaveStore::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::HasKey("sound"));
    Storage::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    EXPECT_FALSE(SaveStore::KeyExists("sound"));
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    PlayerPrefs::DeleteAll();
    SaveStore::Save<int>("x", 1);
    Storage::Reopen();
    EXPECT_EQ(SaveStore::Load<int>("x", 0), 1) << "clearing preferences keeps the save store";
}

}  // namespace
}  // namespace storage_test
