#pragma once
// What the core panels' buttons share: the interstitial and rewarded requests (also without the
// ad facade, as in tests), the tap sound, the settings popup and the mini-game list screen.
#include <functional>

#include "engine/core/game_object.h"

class AdsManager;

namespace panel_actions {

// The ad facade, or null when the services object is absent.
AdsManager* Ads();
// An interstitial with an empty placement, capping respected and the native panel after it;
// `done` runs when the ad flow is over (at once without the facade).
void ShowInterThen(std::function<void()> done);
// A rewarded video with an empty placement: `reward` only when it is earned, `noReward` otherwise.
void ShowRewardThen(std::function<void()> reward, std::function<void()> noReward = nullptr);
void TapSound();
// A button that leaves its screen: ignored while `isOnClicked` is set (its screen clears it when
// it shows again); otherwise the effects stop, the tap sound plays, and `act` runs once the
// interstitial is over. False when the press was ignored.
bool LeaveBehindInter(bool& isOnClicked, std::function<void()> act);
// A result panel's home button: the core menu's camera buttons go, then behind an interstitial
// the home screen comes and `panel` closes.
void GoHomeBehindInter(bool& isOnClicked, engine::GameObject* panel);
// The settings popup; `who` names the caller for the log.
void OpenSetting(const char* who);
// The mini-game list screen of the scene, when it has one.
bool HasListScreen();
bool ListScreenOpen();
void OpenListScreen();
// The ad facade's one-shot "interstitial regardless of its gates" flag reads GlobalConfig.
void WireAdsHooks();

}  // namespace panel_actions
