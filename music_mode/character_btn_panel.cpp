/*
 * Shows mute and solo buttons for one character and passes clicks on to the character manager.
 * Init ties the panel to a character and copies its flags; UpStatusPanel copies them again when
 * the character changes them itself. The local flags choose the button sprites.
 */
#include "music_mode/character_btn_panel.h"

#include "app/music_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "music_mode/character.h"
#include "music_mode/character_manager.h"

using namespace engine;

namespace BobzyMode {

void CharacterBtnPanel::OnAwake() {
    if (muteBtn) muteBtn->onClick.AddListener(this, &CharacterBtnPanel::OnMute);
    if (focusBtn) focusBtn->onClick.AddListener(this, &CharacterBtnPanel::OnFocus);
    if (closeBtn) closeBtn->onClick.AddListener(this, &CharacterBtnPanel::OnClose);
}

void CharacterBtnPanel::Init(Character* c) {
    character = c;
    // With no character the id is -1 and both flags are off.
    charId = c ? c->id : -1;
    mute = c && c->isMute;
    focus = c && c->isFocus;
    RefreshImages();
}

void CharacterBtnPanel::UpStatusPanel() {
    Character* c = character.get();
    if (!c) return;
    mute = c->isMute;
    focus = c->isFocus;
    RefreshImages();
}

void CharacterBtnPanel::RefreshImages() {
    auto set = [](const Ref<ui::Button>& b, const SpritePtr& s) {
        if (!b || !s) return;
        if (auto* img = b->GetComponent<ui::Image>()) {
            img->SetSprite(s);
            img->SetNativeSize();
        }
    };
    set(focusBtn, focus ? focusOnSpr : focusOffSpr);
    set(muteBtn, mute ? muteOnSpr : muteOffSpr);
}

void CharacterBtnPanel::Click() {
    if (MusicManager* m = MusicManager::Instance())
        m->PlayOneShot(m->sfx_ClickButton, MusicManager::SourceAudio::Effect);
}

void CharacterBtnPanel::OnMute() {
    mute = !mute;
    if (CharacterManager* m = CharacterManager::Existing()) m->MuteTarget();
    RefreshImages();
    Click();
}

void CharacterBtnPanel::OnFocus() {
    CharacterManager* m = CharacterManager::Existing();
    Character* c = character.get();
    if (!m || !c) return;
    // The manager's answer, not the requested value, becomes the new state. Both isFocusGlobal and
    // the character's isFocus must be set before CheckPlay, or the soloed character would silence
    // itself.
    focus = m->ListenTarget(!focus);
    m->isFocusGlobal = focus;
    RefreshImages();
    Click();
    c->isFocus = focus;
    c->CheckPlay();
}

void CharacterBtnPanel::OnClose() {
    CharacterManager* m = CharacterManager::Existing();
    Character* c = character.get();
    // Read before the manager drops the target, as that call may change the flag.
    bool hadFocus = c && c->isFocus;
    if (m) m->RemoveTargetBtnPanel(c);
    Hide();
    Click();
    if (hadFocus && c) {
        c->isFocus = false;
        if (m) m->ResumePlayIgornStats();
    }
}

// Converts world to screen to canvas position. Without a main camera or a parent rect, the world
// position is used as it is.
void CharacterBtnPanel::PlaceAt(Vec3 world) {
    Camera* cam = Camera::main();
    auto* parent =
        transform()->parent() ? transform()->parent()->GetComponent<RectTransform>() : nullptr;
    if (!cam || !parent) {
        transform()->SetPosition(world);
        return;
    }
    Vec2 screen = RectTransformUtility::WorldToScreenPoint(cam, world);
    Vec3 onCanvas;
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, screen, nullptr, onCanvas))
        transform()->SetPosition(onCanvas);
}

}  // namespace BobzyMode
