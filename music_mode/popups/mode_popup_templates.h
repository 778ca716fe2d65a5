#pragma once
// Templates of the music mode's small popups, built hidden under a scene's canvas.
#include "engine/engine.h"
#include "music_mode/popups/challenge_popups.h"
#include "music_mode/popups/daily_reward_popup.h"
#include "music_mode/popups/setting_popup.h"

FaildChallengePopup* BuildFaildChallengePopup(engine::Transform* parent);
WinChallengePopup* BuildWinChallengePopup(engine::Transform* parent);
DailyRewardPopup* BuildDailyRewardPopup(engine::Transform* parent);
SettingPopup* BuildSettingPopup(engine::Transform* parent);
LevelBtn* BuildLevelBtn(engine::Transform* parent, int level, engine::Vec2 pos);
