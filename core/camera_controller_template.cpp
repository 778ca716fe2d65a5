/*
 * Builds the camera button and the panel of buttons shown over the live picture, and stores the
 * parts in the fields their components work with. The button's panelRealCamera and
 * canvasGroupBtnToggleCamera are left unset here.
 */
#include "core/camera_controller_template.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

namespace camera_ui {

CameraController* BuildCameraButton(Transform* parent, Vec2 pos) {
    GameObject* g = Node("CameraController", parent, {0, 0}, pos, {140, 140}, false);
    auto* cc = g->AddComponent<CameraController>();
    ui::Button* b =
        IconButton("BtnCamera", g->transform(), {0.5f, 0.5f}, {0, 0}, 140, "", palette::kInk);
    cc->btnCamera = b;
    // The group sits on the button's own object, so SetVisualUICamera and Interactable act on this
    // button.
    cc->canvasGroupBtnCamera = b->gameObject()->AddComponent<CanvasGroup>();
    GameObject* off = Stretch("OffCamera", b->transform());
    AddText(off, "\u25CE", 80, Color::White());
    GameObject* on = Stretch("OnCamera", b->transform(), false);
    AddText(on, "\u25C9", 80, palette::kGreen);
    cc->offCamera = off;
    cc->onCamera = on;
    return cc;
}

PanelRealCamera* BuildPanelRealCamera(Transform* parent) {
    GameObject* g = Stretch("PanelRealCamera", parent, false);
    auto* p = g->AddComponent<PanelRealCamera>();
    p->_btnOffCamera = IconButton("BtnOffCamera", g->transform(), {0, 0}, {110, 400}, 120, "\u2715",
                                  palette::kPink);
    // Placed 140 above the off button; at a size of 120 that leaves a gap of 20.
    p->_btnToggleCamera = IconButton("BtnToggleCamera", g->transform(), {0, 0}, {110, 540}, 120,
                                     "\u21C4", palette::kBlue);
    return p;
}

}  // namespace camera_ui
