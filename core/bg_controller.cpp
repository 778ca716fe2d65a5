#include "core/bg_controller.h"

#include "core/get_camera.h"
#include "core/global_config.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/native_camera_controller.h"
#include "engine/device/permissions.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {
// Behind every sprite of a level (their backdrops sit at -100).
constexpr int kBehindLevel = -1000;

GameObject* PictureCanvas(const char* name, Camera* cam, bool followGameplayCamera) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    auto* canvas = g->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetSortingOrder(kBehindLevel);
    g->AddComponent<CanvasScaler>();
    if (followGameplayCamera) {
        auto* take = g->AddComponent<TakeCamra>();
        take->IsUI = false;
        take->canvas = canvas;
        take->Awake();  // added after the object woke
    } else {
        canvas->SetWorldCamera(cam);
    }
    return g;
}

ui::RawImage* PictureLayer(GameObject* canvas, Ref<GameObject>& layer) {
    GameObject* g = GameObject::Create("PanelRealCam", canvas->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    g->SetActive(false);
    layer = g;
    return g->AddComponent<ui::RawImage>();
}
}  // namespace

BGController* BGController::Build(Camera* pictureCamera, Canvas** photoCanvas) {
    GameObject* screen = PictureCanvas("BGController", nullptr, true);
    auto* bg = screen->AddComponent<BGController>();
    screen->AddComponent<NativeCameraController>();
    bg->_rawImage = PictureLayer(screen, bg->panelRealCam);
    GameObject* photo = PictureCanvas("BGCameraPhoto", pictureCamera, false);
    bg->_rawImageFake = PictureLayer(photo, bg->panelRealCamFake);
    if (photoCanvas) *photoCanvas = photo->GetComponent<Canvas>();
    return bg;
}

void BGController::Awake() {
    if (!m_Ins) m_Ins = this;
}

bool BGController::OnCamera() {
    // Without the permission the device gives no picture: nothing may claim the camera is on.
    if (!Permissions::Has(Permission::Camera)) return false;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (!NativeCameraController::Ins()->ShowCam(_rawImage.get(), _rawImageFake.get())) return false;
    GlobalConfig::Ins()->IsCameraOn = true;
    if (panelRealCam) panelRealCam->SetActive(true);
    SyncPhotoLayer();
    ShowOverPicture(true);
    if (ManagerGame* hub = ManagerGame::Existing(); hub && hub->OnCamAction) hub->OnCamAction(true);
    return true;
}

void BGController::LateUpdate() {
    GlobalConfig* gc = GlobalConfig::Existing();
    if (gc && gc->IsCameraOn) SyncPhotoLayer();
}

// The completion picture's camera sees the screen's layer when it is the gameplay camera; only
// a level with a picture camera of its own needs the copy (drawing both costs a full frame).
void BGController::SyncPhotoLayer() {
    if (!panelRealCamFake) return;
    Canvas* screen = GetComponent<Canvas>();
    Canvas* photo =
        panelRealCamFake->transform()->parent()
            ? panelRealCamFake->transform()->parent()->gameObject()->GetComponent<Canvas>()
            : nullptr;
    bool own = !screen || !photo || photo->worldCamera() != screen->worldCamera();
    if (panelRealCamFake->activeSelf() != own) panelRealCamFake->SetActive(own);
}

void BGController::StopCamera() {
    Stop(true);
}

void BGController::OnDisable() {
    // Already on its way out: deactivating it again from here would re-enter.
    Stop(false);
}

void BGController::Stop(bool hideSelf) {
    // Hiding its own object disables it, which stops again: once is enough.
    if (stopping_) return;
    stopping_ = true;
    if (NativeCameraController* native = NativeCameraController::Existing()) native->StopCam();
    if (panelRealCam) panelRealCam->SetActive(false);
    if (panelRealCamFake) panelRealCamFake->SetActive(false);
    if (hideSelf && gameObject()->activeSelf()) gameObject()->SetActive(false);
    if (GlobalConfig* gc = GlobalConfig::Existing()) gc->IsCameraOn = false;
    if (menuMiniGame) menuMiniGame->OffCamera();
    if (menuGame) menuGame->OffCamera();
    ShowOverPicture(false);
    if (ManagerGame* hub = ManagerGame::Existing(); hub && hub->OnCamAction)
        hub->OnCamAction(false);
    stopping_ = false;
}

// The off and switch buttons of both menus stand over the picture while it runs.
void BGController::ShowOverPicture(bool on) {
    for (PanelRealCamera* p : {menuMiniGame ? menuMiniGame->panelRealCamera.get() : nullptr,
                               menuGame ? menuGame->panelRealCamera.get() : nullptr})
        if (p) p->gameObject()->SetActive(on);
}

namespace {
// The listener ManagerGame holds for the level that registered it; it stays recognisable so
// that the level can take it back when it is destroyed.
struct CamListener {
    Ref<OnCameraAction> owner;
    void operator()(bool on) const {
        if (owner) owner->OnOffBG(on);
    }
};
}  // namespace

void OnCameraAction::OnOffBG(bool isOFf) {
    if (bg) bg->SetActive(!isOFf);
}

void OnCameraAction::Start() {
    ManagerGame::Ins()->OnCamAction = CamListener{Ref<OnCameraAction>(this)};
    if (GlobalConfig::Ins()->IsCameraOn) OnOffBG(true);
}

void OnCameraAction::OnDestroy() {
    ManagerGame* hub = ManagerGame::Existing();
    if (!hub) return;
    if (auto* l = hub->OnCamAction.target<CamListener>(); l && l->owner.id() == id())
        hub->OnCamAction = nullptr;
}
