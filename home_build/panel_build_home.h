#pragma once
// The home-building panel: one room at a time, tickets paid to clean its items, restyling, the
// room list and the not-enough-tickets popup.
#include <vector>

#include "core/manager_game.h"
#include "core/panel_complete_mini_game.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home_build/box_info_furniture.h"
#include "home_build/furniture.h"
#include "home_build/room_controller.h"
#include "home_build/ui_choose_option_clean.h"

class HomePanel;
class PopupListBuild;
class TuTBuildGamePlay;

class PanelBuildHome : public engine::Component, public IPanelBuildHome {
  public:
    static constexpr const char* kStikerKey = PanelCompleteMiniGame::kStikerKey;  // the tickets
    static constexpr const char* kClickItemEvent = "Click_Btn_Clean_furniture_";
    static constexpr const char* kClickCleanEvent = "Click_Furniture_Clean_";
    static constexpr const char* kListEvent = "Click_Btn_Show_List_Build";
    static constexpr float kStikerFlight = 0.5f;

    // The panel of the running game; set as it is built, so the core can reach it before it
    // ever shows.
    static PanelBuildHome* Ins() { return ins_.get(); }

    engine::Ref<BoxInfoFurniture> boxInfoFurniture;
    engine::Ref<engine::GraphicRaycaster> GraphicRaycaster;
    engine::Ref<engine::ui::Text> txtStiker;
    engine::Ref<Furniture> furniture;  // the item tapped last
    engine::Ref<RoomController> room;
    engine::Ref<engine::RectTransform> canvasTransform;
    engine::Ref<::HomePanel> homePanel;
    engine::Ref<PopupListBuild> popupListBuild;
    std::vector<engine::Ref<RoomController>> Rooms;
    engine::Ref<engine::Transform> animStiker;
    engine::Ref<engine::Transform> transformPostStart, transformPostEnd;
    engine::Ref<::TuTBuildGamePlay> tuTBuildGamePlay;
    engine::Ref<::UIChooseOptionClean> UIChooseOptionClean;
    engine::Ref<engine::GameObject> UIButton;
    engine::Ref<engine::GameObject> panelNotEnoughTicket;
    engine::Ref<engine::Animator> broom;
    engine::Ref<::KeepUIInScreen> KeepUIInScreen;
    engine::Ref<engine::GameObject> IconNotication;
    bool IsTut = false;
    engine::Ref<engine::GameObject> BgTut, HandTut;
    engine::Ref<engine::ui::Button> btnHome, btnList, btnSetting;

    // The tickets, read from and written to the save store each time.
    static int Tickets();
    static void SetTickets(int v);
    int stiker() const { return Tickets(); }
    void SetStiker(int v) { SetTickets(v); }

    void SetUpRooms() override;
    bool CheckShowIconWarning() override;
    void LockClickRoom(bool isLock) override;

    void ShowRoom(int index);
    void Show();
    void Hidle();
    void ShowBoxInfoFurniture(Furniture* item);
    void CleanFurniture();
    void UpdateFurnitureClean();
    void OnClickFurnitureClean(Furniture* item);
    void ShowUIChooseClean();
    void ClickBoxBg();
    void ShowIconClean();
    void ShowUIButton();
    void OnClickButtonListBuild();
    void OnClickButtomHome();
    void OnClickedBtnSetting();
    void Testsadrasd(int value) { SetStiker(value); }

    // The index of `r` in the rooms, or -1.
    int RoomIndex(const RoomController* r) const;
    // A saved room index brought inside the rooms that are unlocked.
    int ClampRoom(int index) const;
    // A screen point over the panel's interface, or over the medium-rectangle zone.
    bool OverInterface(engine::Vec2 screen) const;
    bool OverMrec(engine::Vec2 screen) const;

    // The panel with every room, asleep.
    static PanelBuildHome* Build();
    // Makes this the panel of the running game.
    void Register();

    void Awake() override;
    void OnEnable() override;

  private:
    void SetBox(bool on);
    void ShowStikerCount();
    bool navigating_ = false;  // a navigation waits for its interstitial
    static inline engine::Ref<PanelBuildHome> ins_;
};
