/*
 * Calls off the mini game menu's UI camera when the stage wakes and installs a hook that starts
 * the gameplay music, which OnDisable removes.
 */
#include "music_mode/bobzy_controller.h"

#include "app/sound_controller.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_mini_game.h"

namespace BobzyMode {

void BobzyController::Awake() {
    if (LevelManager* lm = ManagerGame::ExistingLevelManager())
        if (lm->menuMiniGame) lm->menuMiniGame->DeActiveUICam();
    if (SoundController* sc = SoundController::Existing())
        sc->OnOffMusicGame = [] {
            // Looked up again when the hook runs, as the controller may be gone by then.
            if (SoundController* s = SoundController::Existing())
                s->PlayMusic(SoundType::BG_Gameplay, 0);
        };
}

void BobzyController::OnDisable() {
    if (SoundController* sc = SoundController::Existing()) sc->OnOffMusicGame = nullptr;
}

}  // namespace BobzyMode
