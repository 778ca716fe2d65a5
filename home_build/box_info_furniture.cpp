/*
 * Drives a furniture info box and keeps a UI rectangle inside its parent. SetUp fills the box and
 * may lock its button until the pointer is released, which Update watches for. Click then either
 * shows the panel for too little money or asks the build panel to clean the furniture. The hide
 * animation is started by AnimOutTro, and the message registered in Awake runs EventOutTro, which
 * switches the box off.
 */
#include "home_build/box_info_furniture.h"

#include "app/sound_controller.h"
#include "core/panel_actions.h"
#include "engine/input/input.h"
#include "engine/render/messages.h"
#include "home_build/panel_build_home.h"

using namespace engine;

void BoxInfoFurniture::Awake() {
    Messages::Register(this, kEventOutTro, [this] { EventOutTro(); });
    if (bttn) bttn->onClick.AddListener(this, &BoxInfoFurniture::Click);
}

void BoxInfoFurniture::SetUp(const std::string& strName, const std::string& strPrice,
                             bool _isNotEnoughMoney) {
    if (tmprName) tmprName->SetText(strName);
    if (tmprPrice) {
        tmprPrice->SetText(strPrice);
        tmprPrice->SetColor(_isNotEnoughMoney ? colorWarning : colorDefalut);
    }
    // A press still in progress when the box appears must not count as a click on it.
    armOnRelease_ = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    if (bttn) bttn->SetInteractable(!armOnRelease_);
    isNotEnoughMoney = _isNotEnoughMoney;
}

void BoxInfoFurniture::Update() {
    // The release frame still counts as pressed, so the button unlocks one frame later at the
    // earliest.
    if (!armOnRelease_ || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) return;
    armOnRelease_ = false;
    if (bttn) bttn->SetInteractable(true);
}

void BoxInfoFurniture::Click() {
    ::PanelBuildHome* panel = PanelBuildHome.get();
    if (isNotEnoughMoney) {
        if (panel && panel->panelNotEnoughTicket) panel->panelNotEnoughTicket->SetActive(true);
        panel_actions::TapSound();
        return;
    }
    if (bttn && !bttn->interactable()) return;
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Spent_Coin, 1.0f);
    // Locked before cleaning so a second click cannot clean again; the next SetUp decides the
    // state anew.
    if (bttn) bttn->SetInteractable(false);
    if (panel) panel->CleanFurniture();
}

void BoxInfoFurniture::AnimOutTro() {
    if (animation) animation->Play(kStateHide);
}

void BoxInfoFurniture::EventOutTro() {
    gameObject()->SetActive(false);
    ::PanelBuildHome* panel = PanelBuildHome.get();
    if (panel && panel->broom) panel->broom->gameObject()->SetActive(true);
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Clean, 1.0f);
}

void KeepUIInScreen::Take() {
    if (!rectTransform) rectTransform = gameObject()->GetComponent<RectTransform>();
    // Depends on rectTransform, so it must come after the line that finds it. Both are kept once
    // found.
    if (!parentRect && rectTransform) parentRect = rectTransform->parentRect();
}

void KeepUIInScreen::Start() {
    Take();
}

void KeepUIInScreen::Check() {
    Take();
    if (!rectTransform || !parentRect) return;
    const Vec2 parent = parentRect->size();
    const float h = rectTransform->size().y;
    // Half the room left on each side of the centre; none when the parent is the smaller.
    auto clampAxis = [](float v, float half) {
        return half <= 0 ? 0.0f : Mathf::Clamp(v, -half, half);
    };
    Transform* t = rectTransform->transform();
    Vec3 p = t->localPosition();
    // Assumes positions measured from the parent's centre. A parent 1000 wide and a box 300 wide
    // leave 350 each side, so x = 420 becomes 350. Width comes from boxWidth, height from the
    // rectangle itself.
    p.x = clampAxis(p.x, parent.x / 2 - boxWidth / 2);
    p.y = clampAxis(p.y, parent.y / 2 - h / 2);
    t->SetLocalPosition(p);
}
