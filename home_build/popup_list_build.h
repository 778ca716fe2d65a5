/*
 * Declares the popups as components whose references are filled from outside and whose Awake hooks
 * up the buttons. Both point back to PanelBuildHome, which carries out the room change or the
 * return home.
 */
#pragma once
// The room list: one tile per room, unlocked in order, on a snap pager; and the popup that says
// the tickets fall short.
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"

class PanelBuildHome;

class ItemRoom : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::ui::Button> btnClick;
    void UnLock();
};

class PopupListBuild : public engine::Component {
  public:
    static constexpr const char* kChooseEvent = "Click_Choose_Room_";
    static constexpr const char* kBackEvent = "Click_Back_In_List_Room";
    static constexpr int kScrollDelayMs = 50;

    engine::Ref<PanelBuildHome> panelBuildHome;
    // Whether the medium rectangle was up before this popup opened; set in OnEnable and used in
    // OnDisable.
    bool _isShowMREC = false;
    // Ordered like PanelBuildHome::Rooms: a tile's position here is the room index that is opened.
    std::vector<engine::Ref<ItemRoom>> itemRooms;
    engine::Ref<engine::ui::HorizontalScrollSnap> horizontal;
    engine::Ref<engine::GameObject> iconNotication;
    engine::Ref<engine::ui::Button> btnBack;

    void OnClickChooseRoom(int index);
    void OnClickBack();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ScrollToPage(int page);
    // Handed to Navigate for both choosing and going back, so the two share one pending state;
    // cleared on enable.
    bool navigating_ = false;
};

class PanelNotEnoughTicket : public engine::Component {
  public:
    static constexpr const char* kShowEvent = "Show_PanelNotEnoughTicket";

    engine::Ref<PanelBuildHome> panelBuildHome;
    bool _isShowMREC = false;
    engine::Ref<engine::ui::Button> btnClose, btnContinue;

    void OnClickClose();
    void OnClickContinue();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool navigating_ = false;
};
