#pragma once
// The challenge series' screens: a level button, and the win and loss popups that lead back to
// the challenge scene (the loss popup also skipping the level after a rewarded ad).
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "music_mode/base_panel.h"

namespace challenge {
constexpr const char* kScene = "ChallengeMode";
constexpr const char* kPlacementSkip = "Try_again_challenge";
constexpr const char* kLevelLabel = "Level {0}";
constexpr float kBoardGrow = 0.5f;  // seconds to 1.2, and as long back to 1
// Opens the challenge scene behind the black fade.
void FadeToChallenge();
// Grows a popup's board from nothing to 1.2 and settles it at 1.
void PopBoard(engine::Transform* board);
}  // namespace challenge

class LevelBtn : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> levelTxt;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Image> preview;
    int level = 0;

    void OnClickLevel();
    void Init(int lv, engine::SpritePtr icon);
    engine::ui::Button* GetBtn() const { return btn.get(); }
    void Awake() override;
};

class FaildChallengePopup : public BasePanel {
  public:
    engine::Ref<engine::ui::Button> skipLvBtn, tryAgainBtn;
    engine::Ref<engine::Transform> board;

    void OnSkipLevel();
    void OnTryAgainLevel();
    void Show() override;

  protected:
    void OnAwake() override;
};

class WinChallengePopup : public BasePanel {
  public:
    engine::Ref<engine::ui::Button> nextLvBtn;
    engine::Ref<engine::Transform> board;

    void OnNextLevel();
    void Show() override;

  protected:
    void OnAwake() override;
};
