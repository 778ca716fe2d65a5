/*
 * Builds the mini-game screen's widgets in code and returns the MenuMiniGame component that holds
 * them. The root is stretched over the parent, and the timer, back, settings, hide and camera
 * parts are hung from its corners and edges. Each part is stored in a field of the component as
 * soon as it is made, so later code reaches it there and not by its node name. The camera parts
 * come last because they have to be linked to each other.
 */
#include "core/camera_controller_template.h"
#include "core/menu_mini_game.h"
#include "core/ui_kit.h"
#include "engine/render/deferred_shape.h"

using namespace engine;
using namespace ui_kit;

namespace {
// The sign scales with the circle: a diameter of 130 gives a label size of 71.5.
SpritePtr Glyph(const char* glyph, Color c, int d) {
    ShapePaint s;
    s.kind = ShapeKind::Circle;
    s.width = s.height = d;
    s.fill = c;
    s.outline = Color::White();
    s.outlineWidth = 6;
    s.label = glyph;
    s.labelColor = Color::White();
    s.labelSize = float(d) * 0.55f;
    return DeferredShape(s);
}
}  // namespace

MenuMiniGame* MenuMiniGame::Build(Transform* parent) {
    GameObject* root = Stretch("MenuMiniGame", parent, false);
    auto* menu = root->AddComponent<MenuMiniGame>();
    Transform* r = root->transform();

    GameObject* top = Node("TopMiddle", r, {0.5f, 1}, {0, -150}, {400, 140});
    AddImage(top, Color::White(), RoundedSprite(Color(0, 0, 0, 0.45f), 400, 140, 0.35f));
    menu->txtTimeGame = Label("TxtTimeGame", top->transform(), {0.5f, 0.5f}, {0, 0}, {380, 110},
                              "00:30", 80, palette::kGold);
    menu->topMiddle = top;

    menu->home = Glyph("\u2302", palette::kPurple, 130);
    menu->back = Glyph("\u2190", palette::kPurple, 130);
    GameObject* backObj = Node("BtnBack", r, {0, 1}, {110, -150}, {130, 130});
    // The clear image covers the whole 130 by 130 button, while the visible icon is a child that
    // ignores raycasts, so swapping the icon leaves the touch area as it is.
    AddImage(backObj, Color::Clear());
    GameObject* icon = Node("IconBtnBack", backObj->transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
    menu->iconBtnBack = AddImage(icon, Color::White(), menu->home);
    menu->iconBtnBack->SetRaycastTarget(false);
    auto* bb = backObj->AddComponent<ui::Button>();
    bb->SetTargetGraphic(menu->iconBtnBack.get());
    menu->btnBack = bb;
    menu->btnSetting =
        IconButton("BtnSetting", r, {1, 1}, {-110, -150}, 130, "\u2699", palette::kGrey, 68);

    menu->spriteOnHideUI = Glyph("\u25C9", palette::kInk, 120);
    menu->spriteOffHideUI = Glyph("\u25CB", palette::kGrey, 120);
    GameObject* hide = Node("BtnHideUI", r, {1, 1}, {-110, -310}, {120, 120});
    menu->iconBtnHideUI = AddImage(hide, Color::White(), menu->spriteOnHideUI);
    auto* hb = hide->AddComponent<ui::Button>();
    hb->SetTargetGraphic(menu->iconBtnHideUI.get());
    menu->btnHideUI = hb;

    menu->cameraController = camera_ui::BuildCameraButton(r, {110, 240});
    menu->panelRealCamera = camera_ui::BuildPanelRealCamera(r);
    menu->cameraController->panelRealCamera = menu->panelRealCamera;
    // Both camera parts must exist by now, and the panel must already have its toggle button,
    // because the chain is followed without a null check.
    menu->cameraController->canvasGroupBtnToggleCamera =
        menu->panelRealCamera->_btnToggleCamera->gameObject()->AddComponent<CanvasGroup>();
    return menu;
}
