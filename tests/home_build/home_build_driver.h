#pragma once
// The game with its home building, and the steps a player takes in it.
#include <string>

#include "app/es3_key_manager.h"
#include "engine/render/screenshot.h"
#include "home_build/panel_build_home.h"
#include "home_build/popup_list_build.h"
#include "home_build/scaler_room.h"
#include "home_build/tut_build_game_play.h"
#include "support/game_driver.h"

class HomeBuildDriver : public GameDriver {
  protected:
    // The game up to its home screen, with `tickets` to spend.
    void Start(int tickets, bool tutorialDone = true) {
        engine::SaveStore::Save<int>(PanelBuildHome::kStikerKey, tickets);
        if (tutorialDone) engine::SaveStore::Save<bool>(RoomController::kTutBuildKey, false);
        BuildGame({TemplateSpec{}});
    }
    PanelBuildHome* panel() const { return PanelBuildHome::Ins(); }
    RoomController* room() const { return panel()->room.get(); }
    Furniture* item(int i) const { return room()->furnitures[size_t(i)].get(); }
    BoxInfoFurniture* box() const { return panel()->boxInfoFurniture.get(); }
    UIChooseOptionClean* styles() const { return panel()->UIChooseOptionClean.get(); }
    PopupListBuild* list() const { return panel()->popupListBuild.get(); }

    void OpenBuild() {
        TapOn(home()->btnBuild.get());
        Frames(2);
    }
    // A tap on the middle of an item's tap area.
    void TapItem(Furniture* f) {
        engine::Vec2 off = f->boxCollider2D->offset();
        TapWorld(f->transform()->position() + engine::Vec3{off.x, off.y, 0});
        Frames(1);
    }
    // A tap where the player sees the item's "!" icon.
    void TapIcon(Furniture* f) {
        TapWorld(f->cleanIcon->transform()->position());
        Frames(1);
    }
    // Tap, pay, and wait for the broom and the restyle panel.
    void Clean(Furniture* f) {
        TapItem(f);
        TapOn(box()->bttn.get());
        ASSERT_GE(SecondsUntil([&] { return Shown(styles()); }, 5), 0) << f->strName;
        Seconds(0.5f);
    }
    void CloseStyles() {
        Seconds(0.3f);  // the panel has popped in
        TapOn(styles()->btnClose.get());
        ASSERT_GE(SecondsUntil([&] { return !Shown(styles()); }, 2), 0);
        Frames(2);
    }
    void CleanRoom() {
        for (auto& f : room()->furnitures) {
            if (f->Data.IsClean) continue;
            Clean(f.get());
            CloseStyles();
        }
    }
    static int Tickets() { return Saved<int>(PanelBuildHome::kStikerKey, 0); }
    static nlohmann::json Record(const std::string& key) {
        return Saved<nlohmann::json>(key, nlohmann::json());
    }
};
