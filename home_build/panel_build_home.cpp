/*
 * Runs the room-cleaning screen: it shows the saved room, opens an info box for the tapped item,
 * takes tickets for cleaning, and opens the next room once one is finished. `furniture` and `room`
 * carry state between steps: a tap sets `furniture`, and payment, restyling and icon refresh act
 * on it later. Tickets, the selected room and the unlock count live in SaveStore and are read
 * afresh when needed. The home and list buttons go through build_actions::Navigate with
 * `navigating_`, which OnEnable clears.
 */
#include "home_build/panel_build_home.h"

#include <algorithm>

#include "app/es3_key_manager.h"
#include "app/sound_controller.h"
#include "core/home_panel.h"
#include "core/panel_actions.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "home_build/build_actions.h"
#include "home_build/popup_list_build.h"
#include "home_build/tut_build_game_play.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

int PanelBuildHome::Tickets() {
    return SaveStore::Load<int>(kStikerKey, 0);
}
void PanelBuildHome::SetTickets(int v) {
    SaveStore::Save<int>(kStikerKey, v);
}

void PanelBuildHome::Register() {
    ins_ = Ref<PanelBuildHome>(this);
}

void PanelBuildHome::Awake() {
    Register();
    if (btnHome) btnHome->onClick.AddListener(this, &PanelBuildHome::OnClickButtomHome);
    if (btnList) btnList->onClick.AddListener(this, &PanelBuildHome::OnClickButtonListBuild);
    if (btnSetting) btnSetting->onClick.AddListener(this, &PanelBuildHome::OnClickedBtnSetting);
    ShowRoom(SaveStore::Load<int>(ES3KeyManager::KeyMapSlecet, 0));
    SetActive(IconNotication,
              SaveStore::Load<bool>(ES3KeyManager::KeyIconNoticationItemRoom, false));
}

void PanelBuildHome::OnEnable() {
    navigating_ = false;
    if (AudioSource* music = SoundController::Ins()->musicSource.get()) music->SetVolume(0.6f);
    // If the panel was hidden during a flight, the ticket could still be switched on, so it is put
    // away each time the panel opens.
    if (animStiker) animStiker->gameObject()->SetActive(false);
    ShowStikerCount();
    if (room) room->gameObject()->SetActive(true);
    SetBox(false);
    if (MrecBannerController* zone = MrecBannerController::I()) {
        if (zone->_isShow) {
            zone->HideBanner();
            if (AdsManager* ads = panel_actions::Ads()) ads->ShowBanner();
        }
        zone->ShowBannerNoCapping();
    }
}

void PanelBuildHome::SetUpRooms() {
    for (auto& r : Rooms)
        if (r) r->SetUp();
}

int PanelBuildHome::RoomIndex(const RoomController* r) const {
    for (size_t i = 0; i < Rooms.size(); ++i)
        if (Rooms[i].get() == r) return int(i);
    return -1;
}

int PanelBuildHome::ClampRoom(int index) const {
    const int unlocked = std::max(0, SaveStore::Load<int>(ES3KeyManager::KeyMapUnlock, 0));
    // With 4 rooms and an unlock count of 1, index 3 becomes 1 and index -1 becomes 0. Once the
    // last room is finished the count is 4, one past the last index, and the min brings it back to
    // 3.
    const int last = std::min(unlocked, int(Rooms.size()) - 1);
    // std::clamp needs its low bound to be no greater than its high one; with no rooms `last` is
    // -1, so the inner max keeps the range at 0 to 0.
    const int shown = std::clamp(index, 0, std::max(0, last));
    if (shown != index)
        Log::Warningf("PanelBuildHome: room ", index, " is not an unlocked room; room ", shown,
                      " is shown");
    return shown;
}

void PanelBuildHome::ShowRoom(int index) {
    if (Rooms.empty()) {
        Log::Error("PanelBuildHome: no rooms to show");
        return;
    }
    index = ClampRoom(index);
    // The clamped index is the one saved, so an out-of-range selection is corrected the first time
    // it is used.
    SaveStore::Save<int>(ES3KeyManager::KeyMapSlecet, index);
    SetBox(false);
    Show();
    ShowIconClean();
    // Show has just switched on the previous room, so every room goes off before the new one comes
    // on; that leaves one active.
    for (auto& r : Rooms)
        if (r) r->gameObject()->SetActive(false);
    room = Rooms[size_t(index)];
    if (room) room->gameObject()->SetActive(true);
}

void PanelBuildHome::Show() {
    gameObject()->SetActive(true);
    if (room) room->gameObject()->SetActive(true);
}

void PanelBuildHome::Hidle() {
    if (homePanel) homePanel->gameObject()->SetActive(true);
    ShowIconClean();
    gameObject()->SetActive(false);
    if (room) room->gameObject()->SetActive(false);
}

// The unlock count doubles as the index of the newest open room. With 3 rooms and n = 1 the answer
// comes from Rooms[1], and an empty entry gives false. At n = 3 no such room exists, so the saved
// badge flag decides.
bool PanelBuildHome::CheckShowIconWarning() {
    const int n = std::max(0, SaveStore::Load<int>(ES3KeyManager::KeyMapUnlock, 0));
    if (n < int(Rooms.size())) return Rooms[size_t(n)] && Rooms[size_t(n)]->CheckItCanCleaned();
    return SaveStore::Load<bool>(ES3KeyManager::KeyIconNoticationItemRoom, false);
}

void PanelBuildHome::LockClickRoom(bool isLock) {
    if (room && room->LockClick) room->LockClick->SetActive(isLock);
}

void PanelBuildHome::SetBox(bool on) {
    if (boxInfoFurniture) boxInfoFurniture->gameObject()->SetActive(on);
}

void PanelBuildHome::ShowStikerCount() {
    if (txtStiker) txtStiker->SetText(std::to_string(stiker()));
}

void PanelBuildHome::ShowBoxInfoFurniture(Furniture* item) {
    if (!item) return;
    // Closing here and reopening below gives the box a fresh activation even when it was already
    // open for another item.
    SetBox(false);
    AnalyticsManager::LogEvent(kClickItemEvent + item->strName);
    // Runs before `furniture` changes, so the item refreshed is the one tapped before this one.
    ShowIconClean();
    if (boxInfoFurniture && canvasTransform) {
        Vec3 anchor =
            (item->cleanIcon ? item->cleanIcon->transform() : item->transform())->position();
        const Vec2 local = build_actions::CanvasPointOf(canvasTransform.get(), anchor);
        // The box hangs 100 units below its anchor: a canvas point of (50, 300) places it at (50,
        // 200). The screen check has to follow the move, since it concerns the new position.
        boxInfoFurniture->transform()->SetLocalPosition({local.x, local.y - 100, 0});
        // Its pop-in ends at full size: what points at it points at where it ends.
        boxInfoFurniture->transform()->SetLocalScale({1, 1, 1});
        if (KeepUIInScreen) KeepUIInScreen->Check();
    }
    furniture = Ref<Furniture>(item);
    SetBox(true);
    // The last argument is true when the tickets fall short: 3 tickets against a price of 5 give
    // true, 5 against 5 give false.
    if (boxInfoFurniture)
        boxInfoFurniture->SetUp(item->strName, std::to_string(item->price), stiker() < item->price);
    if (tuTBuildGamePlay) tuTBuildGamePlay->StepTuT2();
}

// Pays for the item in `furniture` and unlocks the next room if this was the last one needed.
// Everything is written to SaveStore before the ticket starts to fly, so the flight is only for
// show and its interruption changes no saved result.
void PanelBuildHome::CleanFurniture() {
    Furniture* item = furniture.get();
    // One payment per item, however the pay button is reached.
    if (!item || item->Data.IsClean) return;
    RoomController* r = room.get();
    // Input is shut off first: the buttons and clean icons go away and the room's lock layer comes
    // on. ShowUIButton brings the buttons back.
    SetActive(UIButton, false);
    if (r) {
        r->HidleAllIconClean();
        SetActive(r->LockClick, true);
    }
    if (tuTBuildGamePlay) tuTBuildGamePlay->EndTuT();
    if (animStiker && transformPostStart) {
        animStiker->gameObject()->SetActive(true);
        animStiker->SetPosition(transformPostStart->position());
    }
    if (broom) {
        Transform* at = item->cleanIcon ? item->cleanIcon->transform() : item->transform();
        Vec3 p = at->position();
        // Only x and y follow the item; keeping the broom's own z leaves its depth in the scene
        // unchanged.
        broom->transform()->SetPosition({p.x, p.y, broom->transform()->position().z});
    }
    // Saved before CheckBuildDoneRoom is asked, so that the check can count this item as clean.
    item->SaveDataClean();
    SetStiker(stiker() - item->price);
    ShowStikerCount();
    if (r && r->CheckBuildDoneRoom()) {
        const int n = std::max(0, SaveStore::Load<int>(ES3KeyManager::KeyMapUnlock, 0));
        // While the count is 0 only room 0 is open, so this is the first room ever finished. The
        // save below raises the count, so the badge and the guided step to the list start once.
        if (n == 0) {
            SaveStore::Save<bool>(ES3KeyManager::KeyIconNoticationItemRoom, true);
            SetActive(IconNotication, true);
            IsTut = true;
        }
        // Finishing a room opens the one after it, never more and never less.
        SaveStore::Save<int>(ES3KeyManager::KeyMapUnlock, std::max(n, RoomIndex(r) + 1));
    }
    // The callback runs after the flight, so it holds its own Ref and tests it instead of counting
    // on the panel still being there.
    Ref<PanelBuildHome> self(this);
    auto landed = [self] {
        if (!self) return;
        if (self->animStiker) self->animStiker->gameObject()->SetActive(false);
        if (self->boxInfoFurniture) self->boxInfoFurniture->AnimOutTro();
    };
    // With no ticket or no end point the landing step runs at once, so the box is still told to
    // close.
    if (animStiker && transformPostEnd)
        TweenMove(animStiker.get(), transformPostEnd->position(), kStikerFlight).OnComplete(landed);
    else
        landed();
}

void PanelBuildHome::UpdateFurnitureClean() {
    if (Furniture* item = furniture.get()) item->Clean();
    if (UIChooseOptionClean) UIChooseOptionClean->SetUpIconItemCleanOption();
}

void PanelBuildHome::ShowUIChooseClean() {
    if (UIChooseOptionClean) UIChooseOptionClean->gameObject()->SetActive(true);
}

void PanelBuildHome::OnClickFurnitureClean(Furniture* item) {
    if (!item) return;
    AnalyticsManager::LogEvent(kClickCleanEvent + item->strName);
    SetBox(false);
    furniture = Ref<Furniture>(item);
    if (UIChooseOptionClean) UIChooseOptionClean->SetUpIconItemCleanOption();
    if (room) {
        SetActive(room->LockClick, true);
        room->HidleAllIconClean();
    }
    ShowUIChooseClean();
    SetActive(UIButton, false);
}

void PanelBuildHome::ClickBoxBg() {
    ShowIconClean();
    SetBox(false);
}

void PanelBuildHome::ShowIconClean() {
    if (Furniture* item = furniture.get()) item->SetUI();
}

void PanelBuildHome::ShowUIButton() {
    SetActive(UIButton, true);
    // After the first room is finished, the lock, the dimmer and the hand steer the player to the
    // room list; OnClickButtonListBuild takes all three away.
    if (IsTut) {
        if (room) SetActive(room->LockClick, true);
        SetActive(BgTut, true);
        SetActive(HandTut, true);
    }
}

void PanelBuildHome::OnClickButtonListBuild() {
    // Taps made while a navigation is pending are not logged again.
    if (!navigating_) AnalyticsManager::LogEvent(kListEvent);
    build_actions::Navigate(this, navigating_, [this] {
        if (popupListBuild) popupListBuild->gameObject()->SetActive(true);
        if (room) room->gameObject()->SetActive(false);
        // IsTut is left true here because the list reads it after its scroll delay, goes to page 1
        // and clears it.
        if (IsTut) {
            if (room) SetActive(room->LockClick, false);
            SetActive(BgTut, false);
            SetActive(HandTut, false);
        }
    });
}

void PanelBuildHome::OnClickButtomHome() {
    build_actions::Navigate(this, navigating_, [this] { Hidle(); });
}

void PanelBuildHome::OnClickedBtnSetting() {
    panel_actions::TapSound();
    panel_actions::OpenSetting("PanelBuildHome");
}

bool PanelBuildHome::OverInterface(Vec2 screen) const {
    return build_actions::OverRaycaster(GraphicRaycaster.get(), screen);
}

bool PanelBuildHome::OverMrec(Vec2 screen) const {
    MrecBannerController* zone = MrecBannerController::I();
    GameObject* g = zone ? zone->_mrecBannerZone.get() : nullptr;
    if (!g || !g->activeInHierarchy()) return false;
    // The null camera tests the point as for a screen-space overlay canvas.
    return RectTransformUtility::RectangleContainsScreenPoint(UiObject::Rect(g), screen, nullptr);
}
