#pragma once
// The music mode's stage scenes ("Stage1", "Stage2", "Stage3", "StageSolo") and the stage the
// core game plays as its special level.
#include "minigames/ladder.h"

void RegisterMusicStageScenes();
// Adds the music stage to the core game's specials.
void AddMusicStage(LadderTemplates& ladder);
