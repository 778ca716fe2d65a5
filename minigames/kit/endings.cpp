/*
 * Both endings hand their delay to the panel hub; the tint runs on the game's own 0.2 s timer,
 * whatever the panel's delay is.
 */
#include "minigames/kit/endings.h"

#include "core/game_prepare.h"
#include "core/manager_game.h"

namespace level_kit {

void WinPanel(float delay) {
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::WIN, true, delay);
}

void LosePanel(IGamePrepare& game, float delay) {
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, delay);
    IGamePrepare* g = &game;
    game.Invoke(IGamePrepare::kDelayChangeColor, 0.2f, [g] { g->DelayChangeColor(); });
}

}  // namespace level_kit
