/*
 * Each frame, Update hides objHide if CheckCoverUI finds a watched cover open and shows it again
 * once none is.
 */
#include "core/your_object_script.h"

#include "core/game_lose.h"
#include "core/global_config.h"
#include "core/manager_game.h"
#include "core/panel_complete_mini_game.h"
#include "core/panel_rating.h"
#include "core/setting.h"
#include "core/ui_mini_game.h"
#include "foundation/ui_manager.h"

using namespace engine;

namespace {
// A panel under an inactive parent counts as closed, and so does a null one.
bool Up(const GameObject* g) {
    return g && g->activeInHierarchy();
}
bool Up(const Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}
}  // namespace

bool YourObjectScript::CheckCoverUI() const {
    // Each of these may be null; the covers reached through a missing one count as closed.
    UIManager* ui = UIManager::Existing();
    GlobalConfig* gc = GlobalConfig::Existing();
    ManagerGame* hub = ManagerGame::Existing();
    if (isCheckPopupSetting && ui && ui->IsOpened<Setting>()) return true;
    if (isCheckPopupMinGame && ui && ui->IsOpened<UIMiniGame>()) return true;
    if (isCheckPopupRatting && gc && Up(gc->panelRating.get())) return true;
    if (isCheckPopupNoInternet && gc && Up(gc->noInternet.get())) return true;
    if (isCheckGameWin && hub && Up(hub->panelWinCamera.get())) return true;
    if (isCheckGameLose && hub && Up(hub->panelLose.get())) return true;
    return false;
}

void YourObjectScript::Update() {
    GameObject* g = objHide.get();
    if (!g) return;
    const bool show = !CheckCoverUI();
    // The switch is made only on a change, so a steady state costs no SetActive call per frame.
    if (g->activeSelf() != show) g->SetActive(show);
}
