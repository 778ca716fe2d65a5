#include "scenes/game_scene.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panels.h"
#include "engine/input/graphic_raycaster.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "minigames/ladder.h"

using namespace engine;

namespace {
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
    GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    g->SetActive(active);
    return g;
}

GameObject* MakeCamera() {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Hex("#8FD3F4"));
    return g;
}

GameObject* MakeCanvas() {
    GameObject* g = GameObject::Create("Canvas");
    g->AddComponent<RectTransform>();
    auto* canvas = g->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    g->AddComponent<CanvasScaler>();
    g->AddComponent<GraphicRaycaster>();
    return g;
}
}  // namespace

void BuildGameScene(Scene&) {
    MakeCamera();
    GameObject* canvas = MakeCanvas();

    GameObject* managers = GameObject::Create("Managers");
    Child(managers, "GlobalConfig")->AddComponent<GlobalConfig>();
    Child(managers, "SoundController")->AddComponent<SoundController>();

    GameObject* hubObj = Child(managers, "ManagerGame");
    auto* hub = hubObj->AddComponent<ManagerGame>();
    hub->panelWin = Child(canvas, "PanelWin", false)->AddComponent<GameWin>();
    hub->panelLose = Child(canvas, "PanelLose", false)->AddComponent<GameLose>();
    hub->panelWinCamera = Child(canvas, "PanelCompleteMiniGame", false)->AddComponent<PanelCompleteMiniGame>();
    hub->homePanel = Child(canvas, "HomePanel", false)->AddComponent<HomePanel>();
    hub->takePhoto = Child(managers, "TakePhoto")->AddComponent<TakePhoto>();
    GameObject* dotsObj = Child(canvas, "ProcessLevel");
    auto* dots = dotsObj->AddComponent<ProcessLevel>();
    dots->oneStep = Child(dotsObj, "OneStep", false);
    dots->threeStep = Child(dotsObj, "ThreeStep", false);
    for (int i = 0; i < 3; ++i) dots->dots.push_back(Child(dots->threeStep.get(), "Dot"));
    hub->processLevel = dots;

    GameObject* lmObj = Child(managers, "LevelManager");
    auto* lm = lmObj->AddComponent<LevelManager>();
    lm->containLevel = Child(nullptr, "Levels")->transform();
    GameObject* menuObj = Child(canvas, "MenuGame", false);
    lm->menuGame = menuObj->AddComponent<MenuGame>();
    lm->menuGame->btnSkip = Child(menuObj, "BtnSkip");
    lm->menuGame->cameraController = Child(menuObj, "CameraController")->AddComponent<CameraController>();
    GameObject* listMenuObj = Child(canvas, "MenuMiniGame", false);
    lm->menuMiniGame = listMenuObj->AddComponent<MenuMiniGame>();
    lm->menuMiniGame->cameraController = Child(listMenuObj, "CameraController")->AddComponent<CameraController>();
    LadderTemplates ladder = GameLadder();
    lm->lvlDataEasy = ladder.easy;
    lm->lvlDataNormal = ladder.normal;
    lm->lvlDataHard = ladder.hard;
    lm->lvHalloween = ladder.halloween;
    lm->lvSpecials = ladder.specials;
    hub->levelManager = lm;
}
