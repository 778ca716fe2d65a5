#pragma once
// The daily-reward popup: six day buttons laid out from the data asset's daily lists. The buttons
// carry no reward behaviour.
#include <vector>

#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "music_mode/base_panel.h"
#include "music_mode/game_data_scripable.h"

class DailyRewardBtn : public engine::Component {
  public:
    int id = 0;  // the day number
    std::vector<DailyRewardData> rewardDatas;
    engine::Ref<engine::ui::Text> dayTxt;  // shows "Day {id}"

    void Init(std::vector<DailyRewardData> rewards, int day);
    void UpdateBtn() {}
};

class DailyRewardPopup : public BasePanel {
  public:
    static constexpr int kDays = 6;
    static constexpr const char* kMissingDays = "DailyRewardPopup: the data asset has ";

    engine::Ref<DailyRewardBtn> dailyBtn;
    engine::PrefabRef dailyBtnPrefab;  // what dailyBtn was built from, for the other days
    engine::Ref<engine::Transform> dailyDayTrf;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<DailyRewardBtn>> dailyBtnList;

    void InitDayBtn();
    void Show() override;
    void Hide() override;

  protected:
    void OnAwake() override;
};
