/*
 * Sets up the popup's day buttons from the game data. OnAwake wires the close button and has
 * InitDayBtn build the row: the existing button becomes day 1, copies of its prefab follow, and
 * each gets its number and reward list.
 */
#include "music_mode/popups/daily_reward_popup.h"

#include "music_mode/game_data_manager.h"

using namespace engine;

void DailyRewardBtn::Init(std::vector<DailyRewardData> rewards, int day) {
    rewardDatas = std::move(rewards);
    id = day;
    if (dayTxt) dayTxt->SetText("Day " + std::to_string(day));
}

void DailyRewardPopup::OnAwake() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
    InitDayBtn();
}

void DailyRewardPopup::InitDayBtn() {
    // A filled list means the row is already built, so a second call adds no buttons.
    if (!dailyBtn || !dailyBtnList.empty()) return;
    dailyBtnList.push_back(dailyBtn);
    Transform* parent = dailyBtn->transform()->parent();
    // Starts at 1 because day 1 is in the list already; the copies are named Day2 to Day6. Without
    // a prefab day 1 stays alone.
    for (int i = 1; i < kDays && dailyBtnPrefab; ++i) {
        GameObject* copy = Instantiate(dailyBtnPrefab, parent);
        copy->name = "Day" + std::to_string(i + 1);
        dailyBtnList.push_back(copy->GetComponent<DailyRewardBtn>());
    }
    const auto& days = GameDataManager::Instance()->Data().dailyRewardDatas;
    // An asset with fewer daily lists leaves the later days empty rather than reading past it.
    if (int(days.size()) < kDays)
        Log::Warningf(kMissingDays, days.size(), " daily lists for ", kDays, " days");
    for (int i = 0; i < int(dailyBtnList.size()); ++i)
        if (dailyBtnList[i])
            dailyBtnList[i]->Init(i < int(days.size()) ? days[i] : std::vector<DailyRewardData>{},
                                  i + 1);
}

void DailyRewardPopup::Show() {
    BasePanel::Show();
    for (auto& b : dailyBtnList)
        if (b) b->UpdateBtn();
}

void DailyRewardPopup::Hide() {
    BasePanel::Hide();
}
