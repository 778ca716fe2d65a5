// The saved counters and flags, and the two file operations kept inside the data folder.
#include "app/data_manager.h"

#include <fstream>

#include "engine/storage/player_prefs.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

using AppDataManager = EngineTest;

// The tests drive DataManager's static calls and check each result by a second route: PlayerPrefs
// for the counters and the flag, a plain file stream for the files. The file calls hand back a
// result that get() waits for, and an error also comes out of get(). Where a value has to come
// from storage rather than memory, the engine is restarted between the write and the read.
TEST_F(AppDataManager, AFreshInstallReadsZeroAndOnlyOneMeansTrue) {
    EXPECT_EQ(DataManager::OpenAppCount(), 0);
    EXPECT_EQ(DataManager::TapToPlayCount(), 0);
    EXPECT_EQ(DataManager::EnterHomeCount(), 0);
    EXPECT_EQ(DataManager::InterAdsCounter(), 0);
    EXPECT_FALSE(DataManager::Tutorial());
    EXPECT_FALSE(DataManager::isShowRate());
    // The flag is compared with 1, so a stored 2 reads as false although it is not zero.
    PlayerPrefs::SetInt(DataManager::TutorialKey, 2);
    EXPECT_FALSE(DataManager::Tutorial());
    DataManager::SetTutorial(true);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialKey"), 1);
    DataManager::SetOpenAppCount(DataManager::OpenAppCount() + 1);
    RestartEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("OpenAppCount"), 1);
    EXPECT_TRUE(DataManager::Tutorial());
}

TEST_F(AppDataManager, FilesAreWrittenReplacedAndReadInsideTheDataFolder) {
    // The first get() finishes before the second write starts, so the order is fixed. Appending
    // instead of replacing would leave "firstsecond".
    DataManager::WriteToFileAsync("notes/a.txt", "first").get();
    DataManager::WriteToFileAsync("notes/a.txt", "second").get();
    EXPECT_EQ(DataManager::ReadFromFileAsync("notes/a.txt").get(), "second");
    std::ifstream in(dir_->path() / "notes" / "a.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "second");
    EXPECT_THROW(DataManager::ReadFromFileAsync("missing.txt").get(), std::runtime_error);
}

TEST_F(AppDataManager, PathsLeavingTheDataFolderAreRefused) {
    // Beside the data folder, under a name no other test uses.
    const std::string name = dir_->path().filename().string() + "-outside.txt";
    const std::filesystem::path outside = dir_->path().parent_path() / name;
    // Four ways out: no name at all, an absolute path, a direct climb, and a climb that starts
    // inside a subfolder. In the last, the first ".." only cancels "notes" and the second one
    // leaves.
    for (std::string bad :
         {std::string(""), outside.string(), "../" + name, "notes/../../" + name}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DataManager::WriteToFileAsync(bad, "x").get(), std::invalid_argument);
        EXPECT_THROW(DataManager::ReadFromFileAsync(bad).get(), std::invalid_argument);
    }
    // The refusal has to come before the file is opened, or an empty one would be left here.
    EXPECT_FALSE(std::filesystem::exists(outside));
}
