/*
 * Connects the challenge buttons to their actions, which end in a fade to the challenge scene. The
 * level number travels through curLevelChallenge in GameDataManager: a level button sets it and a
 * skip raises it by one, each before starting the fade, while a retry leaves it alone.
 */
#include "music_mode/popups/challenge_popups.h"

#include "app/fade_load_scene.h"
#include "engine/tween/game_tween.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/popups/mode_click.h"
#include "services/ads_manager.h"

using namespace engine;

namespace challenge {

void FadeToChallenge() {
    FadeLoadScene::Fade(kScene, Color::Black(), 1);
}

void PopBoard(Transform* board) {
    if (!board) return;
    // Tweens left from an earlier show are stopped before the scale is reset, or they could go on
    // changing it. The two steps then run in turn, 0.5 seconds each.
    GameTween::Kill(board);
    board->SetLocalScale(Vec3(0, 0, 0));
    Sequence s = GameTween::Sequence();
    s.Append(TweenScale(board, 1.2f, kBoardGrow));
    s.Append(TweenScale(board, 1.0f, kBoardGrow));
}

}  // namespace challenge

void LevelBtn::Awake() {
    if (btn) btn->onClick.AddListener([this] { OnClickLevel(); });
}

void LevelBtn::OnClickLevel() {
    GameDataManager::Instance()->curLevelChallenge = level;
    challenge::FadeToChallenge();
    mode_click::Play();
}

void LevelBtn::Init(int lv, SpritePtr icon) {
    level = lv;
    if (levelTxt) {
        std::string t = challenge::kLevelLabel;
        // The label must contain "{0}", as replace() throws when find() has no match. Level 7
        // gives "Level 7".
        t.replace(t.find("{0}"), 3, std::to_string(lv));
        levelTxt->SetText(t);
    }
    if (preview) preview->SetSprite(std::move(icon));
}

void FaildChallengePopup::OnAwake() {
    if (tryAgainBtn) tryAgainBtn->onClick.AddListener([this] { OnTryAgainLevel(); });
    if (skipLvBtn) skipLvBtn->onClick.AddListener([this] { OnSkipLevel(); });
}

void FaildChallengePopup::OnTryAgainLevel() {
    challenge::FadeToChallenge();
}

void FaildChallengePopup::OnSkipLevel() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The level changes inside the callback, not on the click. The callback captures nothing, so
    // it does not need the popup to exist still.
    ads->ShowRewarded(
        [] {
            GameDataManager::Instance()->curLevelChallenge += 1;
            challenge::FadeToChallenge();
        },
        challenge::kPlacementSkip);
}

void FaildChallengePopup::Show() {
    BasePanel::Show();
    challenge::PopBoard(board.get());
}

void WinChallengePopup::OnAwake() {
    if (nextLvBtn) nextLvBtn->onClick.AddListener([this] { OnNextLevel(); });
}

void WinChallengePopup::OnNextLevel() {
    challenge::FadeToChallenge();
}

void WinChallengePopup::Show() {
    BasePanel::Show();
    challenge::PopBoard(board.get());
}
