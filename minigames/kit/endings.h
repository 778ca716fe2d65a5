#pragma once
// The endings of the games that end the level through the panel hub directly (not through
// GameWin / GameLose): the completion panel after a delay, or the loss panel with the loss tint.
class IGamePrepare;

namespace level_kit {

void WinPanel(float delay);
// The loss panel after `delay` and the game's loss tint 0.2 s later, leaving the sound-reset flag.
void LosePanel(IGamePrepare& game, float delay);

}  // namespace level_kit
