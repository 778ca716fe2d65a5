/*
 * Holds the behaviour of the help dialog and of two guiding popups. The dialog swaps the banner
 * for a larger ad while it is open, and the home and shop popups connect their buttons in OnAwake
 * and leave by fading to another scene. Button callbacks keep a Ref to their popup and test it,
 * because it may be gone by the time they run.
 */
#include "music_mode/tutorial/tut_popups.h"

#include "app/fade_load_scene.h"
#include "app/music_manager.h"
#include "app/scene_name.h"
#include "music_mode/game_data_manager.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {
void Click() {
    if (MusicManager* m = MusicManager::Instance())
        m->PlayOneShot(m->sfx_ClickButton, MusicManager::SourceAudio::Effect);
}
void FadeTo(const std::string& scene, float multiplier) {
    FadeLoadScene::Fade(scene, Color::Black(), multiplier);
}
}  // namespace

void PopupTut::OnEnable() {
    BaseDialog::OnEnable();
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowMRec();
        ads->HideBanner();
    }
}

// The dialog hides inside the callback given to the interstitial, not before it. Without an ads
// manager the callback runs at once, so closing still works.
void PopupTut::Close() {
    Ref<PopupTut> self(this);
    auto done = [self] {
        Click();
        if (self) self->Hide();
    };
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return done();
    ads->HideMRec();
    ads->ShowBanner();
    ads->ShowInterstitial(done, "", false, true);
}

void HomeTutPopup::OnAwake() {
    dim = gameObject()->GetComponent<ui::Image>();
    // Saved before a button can clear the dim, so that Show can restore it.
    if (dim) startDimColor = dim->color();
    Ref<HomeTutPopup> self(this);
    // Each button hides itself, clears the dim and fades to its screen.
    auto wire = [self](const Ref<ui::Button>& b, std::string to, float multiplier, Color clear,
                       bool resetMusic) {
        // A button that is not assigned is skipped, and the others are still connected.
        if (!b) return;
        Ref<ui::Button> button = b;
        b->onClick.AddListener([self, button, to, multiplier, clear, resetMusic] {
            if (!self) return;
            if (resetMusic)
                if (MusicManager* m = MusicManager::Instance()) m->ResetMusic();
            // The tapped button disappears at once, so it cannot be tapped again during the fade.
            if (button) button->gameObject()->SetActive(false);
            if (self->dim) self->dim->SetColor(clear);
            FadeTo(to, multiplier);
        });
    };
    // Only this route resets the music before leaving.
    wire(soundModeBtn, "Stage1", 0.5f, Color(1, 1, 1, 0), true);
    wire(shopBtn, SceneNameText(SceneName::CharacterSelect), 1, Color(0, 0, 0, 0), false);
    wire(challengeModeBtn, SceneNameText(SceneName::SelectLevelChallenge), 1, Color(0, 0, 0, 0),
         false);
}

void HomeTutPopup::Show() {
    BasePanel::Show();
    if (dim) dim->SetColor(startDimColor);
}

void ShopTutPopup::OnAwake() {
    Ref<ShopTutPopup> self(this);
    if (homeBtn)
        homeBtn->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    // Tapping the featured item hides it and reveals the home button, which leads the player to
    // the next step.
    if (btn && btn->btn)
        btn->btn->onClick.AddListener([self] {
            if (!self) return;
            if (self->btn) self->btn->gameObject()->SetActive(false);
            if (self->homeBtn) self->homeBtn->gameObject()->SetActive(true);
        });
}

void ShopTutPopup::Init(Transform* at, const CharacterData* entry, int) {
    if (btn) {
        if (at) btn->transform()->SetPosition(at->position());
        btn->Init(entry);
        btn->gameObject()->SetActive(true);
    }
    // Recorded even when the popup has no item button to fill.
    if (GameDataManager* g = GameDataManager::Instance()) g->characterUnlockTut = entry;
}

// Hiding this popup also leaves the shop, so calling it means going back to the start scene.
void ShopTutPopup::Hide() {
    BasePanel::Hide();
    FadeTo(SceneNameText(SceneName::Start), 1);
}
