/*
 * Builds the MenuGame object tree in code and stores each part in the field that MenuGame works
 * with. Where a part is attached decides its behaviour: children of containUI vanish with the hide
 * button, while the level plate, the camera panel and the hide button hang on the root and stay.
 * Build creates no listeners; MenuGame::Awake adds them from the filled fields.
 */
#include "core/camera_controller_template.h"
#include "core/menu_game.h"
#include "core/ui_kit.h"
#include "engine/render/deferred_shape.h"

using namespace engine;
using namespace ui_kit;

namespace {
// Draws a round icon with a glyph in it, so the two states of the hide button differ by glyph and
// fill colour.
SpritePtr HideIcon(const char* glyph, Color c) {
    ShapePaint s;
    s.kind = ShapeKind::Circle;
    s.width = s.height = 120;
    s.fill = c;
    s.outline = Color::White();
    s.outlineWidth = 6;
    s.label = glyph;
    s.labelColor = Color::White();
    s.labelSize = 64;
    return DeferredShape(s);
}
}  // namespace

MenuGame* MenuGame::Build(Transform* parent) {
    GameObject* root = Stretch("MenuGame", parent, false);
    // Awake skips any button whose field is still empty, so the fields below must be filled before
    // it runs.
    auto* menu = root->AddComponent<MenuGame>();
    // The menu plays its opening itself (on enable and when a level starts).
    auto* anim = StateAnimator::Add(root, root, kStateOpen, 0.3f, false);
    // The closing state is registered by hand next to the opening one; BackHome plays it by this
    // name.
    anim->clips[kStateClose] = {0.4f, true};
    menu->anim = anim;
    Transform* r = root->transform();

    // Level number and countdown.
    GameObject* top = Node("TopMiddle", r, {0.5f, 1}, {0, -150}, {460, 190});
    AddImage(top, Color::White(), RoundedSprite(Color(0, 0, 0, 0.45f), 460, 190, 0.3f));
    // Both texts start with sample values that UpdateLvlGame and UpdateTimeGame replace.
    menu->txtLvl = Label("TxtLvl", top->transform(), {0.5f, 1}, {0, -45}, {440, 70}, "Level 1", 50,
                         Color::White());
    menu->txtCountDown = Label("TxtCountDown", top->transform(), {0.5f, 0}, {0, 60}, {440, 100},
                               "00:30", 80, palette::kGold);
    menu->topMiddle = top;

    GameObject* contain = Stretch("ContainUI", r);
    menu->containUI = contain;
    Transform* c = contain->transform();
    menu->btnHome =
        IconButton("BtnHome", c, {0, 1}, {110, -150}, 130, "\u2302", palette::kPurple, 72);
    menu->btnSetting =
        IconButton("BtnSetting", c, {1, 1}, {-110, -150}, 130, "\u2699", palette::kGrey, 68);

    GameObject* features = Stretch("MenuBtnFeature", c);
    menu->menuBtnFeature = features;
    menu->btnMiniGame = IconButton("BtnMiniGame", features->transform(), {0, 1}, {110, -310}, 130,
                                   "\u2630", palette::kBlue, 64);
    menu->btnSkip = TextButton("BtnSkip", features->transform(), {1, 0}, {-200, 240}, {320, 140},
                               "Skip \u25B6", palette::kOrange, 56);
    // MenuGame::Update looks for this CanvasGroup on the skip button; without it the button would
    // keep accepting presses when a skip is not allowed.
    menu->btnSkip->gameObject()->AddComponent<CanvasGroup>();

    GameObject* camSwitch = Stretch("BtnTurnOnCamera", c);
    menu->btnTurnOnCamera = camSwitch;
    menu->cameraController = camera_ui::BuildCameraButton(camSwitch->transform(), {110, 240});

    // Parented to the root, so hiding containUI does not reach it; that is why the menu calls
    // HideUIButton separately. It must exist before the next lines link it to the camera
    // controller.
    menu->panelRealCamera = camera_ui::BuildPanelRealCamera(r);
    menu->cameraController->panelRealCamera = menu->panelRealCamera;
    menu->cameraController->canvasGroupBtnToggleCamera =
        menu->panelRealCamera->_btnToggleCamera->gameObject()->AddComponent<CanvasGroup>();

    menu->spriteOnHideUI = HideIcon("\u25C9", palette::kInk);
    menu->spriteOffHideUI = HideIcon("\u25CB", palette::kGrey);
    GameObject* hide = Node("BtnHideUI", r, {1, 1}, {-110, -310}, {120, 120});
    menu->iconBtnHideUI = AddImage(hide, Color::White(), menu->spriteOnHideUI);
    auto* hb = hide->AddComponent<ui::Button>();
    // The button's graphic is the same image whose sprite OnClickedBtnHideUI swaps.
    hb->SetTargetGraphic(menu->iconBtnHideUI.get());
    menu->btnHideUI = hb;
    return menu;
}
