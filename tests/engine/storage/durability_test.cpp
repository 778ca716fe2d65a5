// Every write is on disk when it returns: a game killed outright keeps what it last saved.
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/storage/save_store.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using engine::PlayerPrefs;
using engine::SaveStore;
using engine::Storage;

using StorageDurability = StorageFixture;

// Runs `body` in a child process that then kills itself with SIGKILL; true when it died that way.
template <class F>
bool RunAndKill(F body) {
    Storage::Close();  // a SQLite connection must not cross a fork
    pid_t pid = fork();
    if (pid == 0) {
        body();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(StorageDurability, WritesJustBeforeAKillAreThereOnTheNextStart) {
    SaveStore::Save<int>("LevelPlaying", 1);
    SaveStore::Save<bool>("TutDone", false);
    SaveStore::Save<int>("tickets", 30);
    PlayerPrefs::SetFloat("MusicVolume", 1.f);

    ASSERT_TRUE(RunAndKill([] {
        SaveStore::Save<int>("LevelPlaying", 42);
        SaveStore::Save<bool>("TutDone", true);
        SaveStore::Save<std::string>("room", "Kitchen");
        SaveStore::DeleteKey("tickets");
        PlayerPrefs::SetFloat("MusicVolume", 0.25f);
    }));

    EXPECT_EQ(SaveStore::Load<int>("LevelPlaying", 0), 42);
    EXPECT_TRUE(SaveStore::Load<bool>("TutDone", false));
    EXPECT_EQ(SaveStore::Load<std::string>("room", ""), "Kitchen");
    EXPECT_FALSE(SaveStore::KeyExists("tickets"));
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 0.f), 0.25f);
    EXPECT_TRUE(FilesStartingWith("save.db.corrupt").empty());
}

TEST_F(StorageDurability, ManyWritesRightBeforeAKillAllLand) {
    ASSERT_TRUE(RunAndKill([] {
        for (int i = 0; i < 200; ++i)
            SaveStore::Save<int>("k" + std::to_string(i % 20), i);
    }));
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(SaveStore::Load<int>("k" + std::to_string(k), -1), 180 + k) << k;
}

}  // namespace
}  // namespace storage_test
