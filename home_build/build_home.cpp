/*
 * Builds the home-building panel, links it to the hub, the home screen and the completion panel,
 * and lays a tutorial over the Build button. The panel and the home screen point at each other,
 * and either screen is skipped if it does not exist. Without a hub the panel is returned unlinked.
 */
#include "home_build/build_home.h"

#include "core/core_game.h"
#include "core/ui_kit.h"
#include "home_build/panel_build_home.h"
#include "home_build/tut_build_game_play.h"

using namespace engine;
using namespace ui_kit;

void AddBuildHomeTutorial(HomePanel* home) {
    if (!home || !home->btnBuild) return;
    Transform* content = home->btnBuild->transform()->parent();
    RectTransform* b = UiObject::Rect(home->btnBuild.get());
    const Vec2 at = b->anchoredPosition(), size = b->sizeDelta();
    // A dimmer round the Build button: four bands that leave only the button to tap.
    GameObject* lock = Stretch("LockClickHome", content, false);
    constexpr float kFar = 4000;
    const Color dim(0, 0, 0, 0.55f);
    // A band's centre lies half its length beyond the button's edge: a button at y -300 and 100
    // high has its top at -250, so the top band is centred at 1750 and ends at -250.
    const float top = at.y + size.y / 2, bottom = at.y - size.y / 2;
    const float left = at.x - size.x / 2, right = at.x + size.x / 2;
    AddImage(Node("Top", lock->transform(), {0.5f, 0.5f}, {0, top + kFar / 2}, {kFar, kFar}), dim);
    AddImage(Node("Bottom", lock->transform(), {0.5f, 0.5f}, {0, bottom - kFar / 2}, {kFar, kFar}),
             dim);
    // The side bands are only as tall as the button, so they meet the top and bottom bands without
    // overlapping, which would show as darker strips.
    AddImage(Node("Left", lock->transform(), {0.5f, 0.5f}, {left - kFar / 2, at.y}, {kFar, size.y}),
             dim);
    AddImage(
        Node("Right", lock->transform(), {0.5f, 0.5f}, {right + kFar / 2, at.y}, {kFar, size.y}),
        dim);
    GameObject* hand =
        Node("HandHome", content, {0.5f, 0.5f}, {at.x + 40, bottom - 80}, {150, 150}, false);
    AddText(hand, "\u261D", 130, Color::White());
    Bob(hand, 24);
    auto* tut = home->gameObject()->AddComponent<TuTBuildHome>();
    tut->HandHome = hand;
    tut->LockClickHome = lock;
    home->btnBuild->onClick.AddListener(tut, &TuTBuildHome::OnClickHildeTUTHomePanel);
}

PanelBuildHome* AttachHomeBuilding(CoreGame& core) {
    PanelBuildHome* panel = PanelBuildHome::Build();
    ManagerGame* hub = core.hub.get();
    if (!hub) return panel;
    hub->panelBuildHome = panel;
    if (HomePanel* home = hub->homePanel.get()) {
        home->panelBuildHome = panel;
        panel->homePanel = home;
        AddBuildHomeTutorial(home);
    }
    if (PanelCompleteMiniGame* complete = hub->panelWinCamera.get())
        complete->panelBuildHome = panel;
    return panel;
}
