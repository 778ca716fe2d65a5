/*
 * Runs the room list and the not-enough-tickets popup, both of which take over the ad display
 * while open. On enable each notes whether the medium rectangle was up and then shows it; on
 * disable RestoreMrec puts that state back, whichever way the popup was closed. The list also
 * unlocks tiles from the saved count and scrolls to a page after a short delay. Button actions go
 * through build_actions::Navigate and end by calling ShowRoom, Show or Hidle on the panel.
 */
#include "home_build/popup_list_build.h"

#include <algorithm>

#include "app/es3_key_manager.h"
#include "core/panel_actions.h"
#include "engine/core/rx.h"
#include "engine/storage/save_store.h"
#include "home_build/build_actions.h"
#include "home_build/panel_build_home.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;
using panel_actions::Ads;

namespace {
// Shows the medium rectangle again if it was up when the popup opened, else hides it.
void RestoreMrec(bool wasShowing) {
    AdsManager* ads = Ads();
    if (!ads) return;
    if (wasShowing)
        ads->ShowMrecCustom();
    else
        ads->HideMRec();
}
}  // namespace

void ItemRoom::UnLock() {
    if (Lock) Lock->SetActive(false);
    if (btnClick) btnClick->SetInteractable(true);
}

void PopupListBuild::Awake() {
    for (size_t i = 0; i < itemRooms.size(); ++i) {
        ItemRoom* tile = itemRooms[i].get();
        // Each listener captures its own copy of the index, so the tile's place in itemRooms is
        // the room number passed to ShowRoom.
        const int index = int(i);
        if (tile && tile->btnClick)
            tile->btnClick->onClick.AddListener([this, index] { OnClickChooseRoom(index); });
    }
    if (btnBack) btnBack->onClick.AddListener(this, &PopupListBuild::OnClickBack);
}

void PopupListBuild::OnEnable() {
    navigating_ = false;
    if (MrecBannerController* zone = MrecBannerController::I(); zone && zone->_isShow) {
        zone->HideBanner();
        if (AdsManager* ads = Ads()) ads->ShowBanner();
    }
    if (AdsManager* ads = Ads()) {
        // Must be read before ShowMrecCustom, or the list's own rectangle would be taken for one
        // that was already up.
        _isShowMREC = ads->IsMrecShow();
        ads->ShowMrecCustom();
    }
    // The count is also the highest open index: a saved 1 unlocks tiles 0 and 1. Tiles are only
    // ever unlocked here, never locked again.
    const int unlocked = SaveStore::Load<int>(ES3KeyManager::KeyMapUnlock, 0);
    for (size_t i = 0; i < itemRooms.size(); ++i)
        if (int(i) <= unlocked && itemRooms[i]) itemRooms[i]->UnLock();
    if (iconNotication)
        iconNotication->SetActive(
            SaveStore::Load<bool>(ES3KeyManager::KeyIconNoticationItemRoom, false));
    DelayMs(this, kScrollDelayMs, [this] {
        PanelBuildHome* panel = panelBuildHome.get();
        if (panel && panel->IsTut) {
            // Cleared on use, so only the first opening after the guided step jumps to page 1;
            // later ones go to the saved room.
            panel->IsTut = false;
            ScrollToPage(1);
        } else {
            ScrollToPage(SaveStore::Load<int>(ES3KeyManager::KeyMapSlecet, 0));
        }
    });
}

void PopupListBuild::ScrollToPage(int page) {
    if (!horizontal) return;
    // A list of one room has no page 1 to go to.
    const int last = std::max(0, int(itemRooms.size()) - 1);
    horizontal->GoToScreen(std::clamp(page, 0, last));
}

void PopupListBuild::OnDisable() {
    RestoreMrec(_isShowMREC);
}

void PopupListBuild::OnClickChooseRoom(int index) {
    if (!navigating_) AnalyticsManager::LogEvent(kChooseEvent + std::to_string(index));
    build_actions::Navigate(this, navigating_, [this, index] {
        PanelBuildHome* panel = panelBuildHome.get();
        if (panel) panel->ShowRoom(index);
        gameObject()->SetActive(false);
        // Visiting room 1 settles the badge that finishing room 0 raised. The list's own dot is
        // refreshed from the same flag the next time it opens.
        if (index == 1) {
            SaveStore::Save<bool>(ES3KeyManager::KeyIconNoticationItemRoom, false);
            if (panel && panel->IconNotication) panel->IconNotication->SetActive(false);
        }
    });
}

void PopupListBuild::OnClickBack() {
    if (!navigating_) AnalyticsManager::LogEvent(kBackEvent);
    build_actions::Navigate(this, navigating_, [this] {
        // Hiding the list first runs OnDisable, which restores the medium rectangle before the
        // panel returns and the banner is requested. Show also brings back the room that was
        // hidden when the list opened.
        gameObject()->SetActive(false);
        if (PanelBuildHome* panel = panelBuildHome.get()) panel->Show();
        if (MrecBannerController* zone = MrecBannerController::I()) zone->ShowBannerNoCapping();
    });
}

void PanelNotEnoughTicket::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &PanelNotEnoughTicket::OnClickClose);
    if (btnContinue) btnContinue->onClick.AddListener(this, &PanelNotEnoughTicket::OnClickContinue);
}

void PanelNotEnoughTicket::OnEnable() {
    navigating_ = false;
    if (AdsManager* ads = Ads()) {
        _isShowMREC = ads->IsMrecShow();
        ads->ShowMrecCustom();
        ads->ShowBanner();
    }
    AnalyticsManager::LogEvent(kShowEvent);
}

void PanelNotEnoughTicket::OnDisable() {
    RestoreMrec(_isShowMREC);
}

void PanelNotEnoughTicket::OnClickClose() {
    build_actions::Navigate(this, navigating_, [this] { gameObject()->SetActive(false); });
}

void PanelNotEnoughTicket::OnClickContinue() {
    build_actions::Navigate(this, navigating_, [this] {
        gameObject()->SetActive(false);
        // Hidle closes the build panel and its room and brings up the home panel; without a panel
        // reference only the popup closes.
        if (PanelBuildHome* panel = panelBuildHome.get()) panel->Hidle();
    });
}
