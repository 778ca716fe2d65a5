/*
 * Shows and hides the tutorial hands according to saved flags. In the room, OnEnable puts the hand
 * on item 0, StepTuT2 moves it to the panel's end point and EndTuT clears the flag for good; the
 * last two do nothing unless isTuT was set by OnEnable. The home hand needs a second flag as well.
 */
#include "home_build/tut_build_game_play.h"

#include "core/manager_game.h"
#include "engine/storage/save_store.h"
#include "home_build/build_actions.h"
#include "home_build/panel_build_home.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
bool TutBuild() {
    return SaveStore::Load<bool>(RoomController::kTutBuildKey, true);
}
}  // namespace

void TuTBuildGamePlay::OnEnable() {
    isTuT = TutBuild();
    SetActive(Hand, isTuT);
    SetActive(Tut, isTuT);
    SetActive(UIButton, !isTuT);
    if (isTuT && Hand) Hand->transform()->SetLocalPosition(GetPostStartTuT());
}

Vec3 TuTBuildGamePlay::GetPostStartTuT() const {
    PanelBuildHome* panel = panelBuildHome.get();
    RoomController* r = panel ? panel->room.get() : nullptr;
    if (!r || r->furnitures.empty() || !r->furnitures[0]) return {};
    Furniture* first = r->furnitures[0].get();
    // Without an icon the hand falls back to the item's own position.
    Transform* at = first->cleanIcon ? first->cleanIcon->transform() : first->transform();
    const Vec2 local = build_actions::CanvasPointOf(canvasTransform.get(), at->position());
    return {local.x, local.y, 0};
}

void TuTBuildGamePlay::StepTuT2() {
    if (!isTuT || !Hand || !panelBuildHome || !panelBuildHome->transformPostEnd) return;
    Hand->transform()->SetPosition(panelBuildHome->transformPostEnd->position());
}

void TuTBuildGamePlay::EndTuT() {
    if (!isTuT) return;
    isTuT = false;
    SaveStore::Save<bool>(RoomController::kTutBuildKey, false);
    SetActive(Hand, false);
    SetActive(Tut, false);
}

void TuTBuildHome::OnEnable() {
    // The second flag defaults to false, so this hand stays hidden until something saves it as
    // true.
    const bool on = TutBuild() && SaveStore::Load<bool>(ManagerGame::kStartTutBuildKey, false);
    SetActive(HandHome, on);
    SetActive(LockClickHome, on);
}

void TuTBuildHome::OnClickHildeTUTHomePanel() {
    SetActive(HandHome, false);
    SetActive(LockClickHome, false);
}
