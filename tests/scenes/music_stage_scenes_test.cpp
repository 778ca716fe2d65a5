// The mode's stage scenes open on their own: the stage plays without the core game's hub and
// makes none of its managers.
#include "scenes/music_stage_scenes.h"
#include "core/manager_game.h"
#include "engine/core/scene.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_manager.h"
#include "support/harness.h"

using namespace engine;

namespace {

class MusicStageScenes : public testing_support::EngineTest {};

TEST_F(MusicStageScenes, EachStageSceneOpensAloneAndPlaysItsFirstDrop) {
    RegisterMusicStageScenes();
    for (const char* name : {"Stage1", "Stage2", "Stage3", "StageSolo"}) {
        SCOPED_TRACE(name);
        SceneManager::LoadScene(name);
        Frames(3);
        auto* cm = BobzyMode::CharacterManager::Existing();
        auto* bm = BobzyMode::BobziManager::Existing();
        ASSERT_NE(cm, nullptr);
        ASSERT_NE(bm, nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), name);
        EXPECT_EQ(ManagerGame::Existing(), nullptr);
        ASSERT_FALSE(bm->slots.empty());
        cm->SetTargetCharacter(cm->characters[0].get());
        bm->slots[0]->SlotClickUse();
        Frames(2);
        EXPECT_TRUE(cm->characters[0]->SoundIsPlay());
    }
}

}  // namespace
