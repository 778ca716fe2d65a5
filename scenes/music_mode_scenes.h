#pragma once
// The music mode's scenes and its dialog resources.
#include "engine/core/scene.h"

void RegisterMusicModeContent();
void BuildModeStartScene(engine::Scene& scene);
void BuildCharacterSelectScene(engine::Scene& scene);
void BuildThemeSelectScene(engine::Scene& scene);
void BuildSelectLevelChallengeScene(engine::Scene& scene);
void BuildChallengeModeScene(engine::Scene& scene);
