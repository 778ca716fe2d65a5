/*
 * Builds the camera, the overlay canvas and the core game, then wires the parts to each other.
 * BuildCoreGame makes two sleeping roots, one for managers and one for screens, fills them and
 * crosses the references: the hub learns its panels, the level manager its menus, the picture
 * maker its camera and canvas. It also fills slots shared beyond the returned struct, such as the
 * tile pool, the ads hooks and the room lock hook. CoreGame::Activate then wakes both roots,
 * managers first.
 */
#include "core/core_game.h"

#include "app/canvas_block_raycast.h"
#include "app/get_audio_input.h"
#include "core/bg_controller.h"
#include "core/get_camera.h"
#include "core/get_touch_listener.h"
#include "core/global_config.h"
#include "core/mode_play_select.h"
#include "core/native_ad_views.h"
#include "core/panel_actions.h"
#include "core/panel_rating.h"
#include "core/setting.h"
#include "core/ui_element_mini_game.h"
#include "core/ui_mini_game.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "foundation/holds.h"
#include "foundation/simple_pool.h"
#include "foundation/ui_manager.h"

using namespace engine;

Camera* BuildGameCamera() {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Hex("#8FD3F4"));
    // The screens draw as an overlay: there is no interface camera.
    g->AddComponent<GetCamera>()->_camera = cam;
    return cam;
}

Canvas* BuildGameCanvas() {
    GameObject* g = GameObject::Create("Canvas");
    g->AddComponent<RectTransform>();
    auto* canvas = g->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    g->AddComponent<CanvasScaler>();
    g->AddComponent<GraphicRaycaster>();
    return canvas;
}

CoreGame BuildCoreGame(Transform* canvas, Camera* pictureCamera) {
    CoreGame g;
    GameObject* managers = GameObject::Create("ManagerGame");
    // Switched off before the components go on, so the managers do not wake while their references
    // are still empty.
    managers->SetActive(false);
    auto* hub = managers->AddComponent<ManagerGame>();
    auto* lm =
        GameObject::Create("LevelManager", managers->transform())->AddComponent<LevelManager>();
    // The levels' container is created without a parent, so it is not under the managers and does
    // not sleep or wake with them.
    lm->containLevel = GameObject::Create("Levels")->transform();
    auto* tut =
        GameObject::Create("TutController", managers->transform())->AddComponent<TutController>();
    hub->AudioInput = managers->AddComponent<GetAudioInput>();
    managers->AddComponent<GetTouchListener>();
    auto* photo = GameObject::Create("TakePhoto", managers->transform())->AddComponent<TakePhoto>();

    GameObject* screens = UiObject::Create("GameScreens", canvas);
    RectTransform* rt = UiObject::Rect(screens);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // Off before the panels are built: the home panel is set active below, yet stays asleep until
    // this root wakes.
    screens->SetActive(false);
    Transform* s = screens->transform();

    ProcessLevel* dots = ProcessLevel::Build(s);
    MenuGame* menu = MenuGame::Build(s);
    MenuMiniGame* listMenu = MenuMiniGame::Build(s);
    GameWin* step = GameWin::Build(s);
    GameLose* lose = GameLose::Build(s);
    PanelCompleteMiniGame* complete = PanelCompleteMiniGame::Build(s);
    UIMiniGame* list = UIMiniGame::Build(s);
    HomePanel* home = HomePanel::Build(s);
    ModePlaySelect* modePlay = ModePlaySelect::Build(s);
    home->gameObject()->SetActive(true);

    hub->processLevel = dots;
    hub->panelLose = lose;
    hub->panelWin = step;
    hub->panelWinCamera = complete;
    hub->takePhoto = photo;
    hub->homePanel = home;
    hub->panelListGame = list;
    hub->panelModePlay = modePlay;
    list->nativeAds = NativeAdTileTemplate();
    hub->levelManager = lm;
    // The transform passed in must belong to the object that carries the Canvas; a bare child of
    // it would not do.
    hub->canvasRoot = canvas->GetComponent<Canvas>();
    lm->menuGame = menu;
    lm->menuMiniGame = listMenu;
    step->camController = menu->cameraController;
    // The two panels take the value the hub holds at this moment, while the room lock hook below
    // reads the hub's field anew on each call.
    complete->panelBuildHome = hub->panelBuildHome;
    home->panelBuildHome = hub->panelBuildHome;
    home->nativeAds = NativeAdTileTemplate();
    if (Transform* hand = home->transform()->Find("Content/HandTapPlay"))
        tut->handTapPlay = hand->gameObject();
    photo->namePhoto = kPhotoName;
    photo->panelWinCameraGame = complete;
    photo->cameraPhoto = pictureCamera;
    Canvas* photoCanvas = nullptr;
    // Build hands the picture's canvas back through the second argument, so it has to run before
    // photo->canvasCamera is assigned.
    BGController* bg = BGController::Build(pictureCamera, &photoCanvas);
    bg->menuGame = menu;
    bg->menuMiniGame = listMenu;
    photo->canvasCamera = photoCanvas;

    // try_emplace keeps a tile template that is already registered, so building the game a second
    // time does not replace it.
    SimplePool::poolTypes.try_emplace(PoolType::UIMiniGame, UIElementMiniGame::Template());
    panel_actions::WireAdsHooks();

    // Screens opened by class (the settings popup) stand above the core screens.
    GameObject* popups = UiObject::Create(UIManager::kCanvasRoot, canvas);
    UiObject::Rect(popups)->SetAnchors({0, 0}, {1, 1});
    UiObject::Rect(popups)->SetSizeDelta({0, 0});
    Setting::RegisterTemplate();
    CanvasBlockRaycast::RegisterTemplate();
    GlobalConfig::Ins()->panelRating = PanelRating::Build(popups->transform());
    // The hook can outlive this scene, so it holds a handle and does nothing once the hub is gone.
    Ref<ManagerGame> hubRef(hub);
    foundation::SetRoomLockHook([hubRef](bool locked) {
        if (!hubRef) return;
        if (auto* rooms = dynamic_cast<IPanelBuildHome*>(hubRef->panelBuildHome.get()))
            rooms->LockClickRoom(locked);
    });

    g.managers = managers;
    g.screens = screens;
    g.hub = hub;
    g.levelManager = lm;
    g.tut = tut;
    return g;
}

// Managers wake before screens because the home panel, on being enabled, already asks for the
// tutorial controller and the hub.
void CoreGame::Activate() {
    if (managers) managers->SetActive(true);
    if (screens) screens->SetActive(true);
}
