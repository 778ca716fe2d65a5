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
void FadeTo(SceneName s, float multiplier) {
    FadeLoadScene::Fade(SceneNameText(s), Color::Black(), multiplier);
}
}  // namespace

void PopupTut::OnEnable() {
    BaseDialog::OnEnable();
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowMRec();
        ads->HideBanner();
    }
}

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
    if (dim) startDimColor = dim->color();
    Ref<HomeTutPopup> self(this);
    auto hideBtn = [](const Ref<ui::Button>& b) {
        if (b) b->gameObject()->SetActive(false);
    };
    if (soundModeBtn)
        soundModeBtn->onClick.AddListener([self, hideBtn] {
            if (!self) return;
            if (MusicManager* m = MusicManager::Instance()) m->ResetMusic();
            FadeLoadScene::Fade("Stage1", Color::Black(), 0.5f);
            hideBtn(self->soundModeBtn);
            if (self->dim) self->dim->SetColor(Color(1, 1, 1, 0));
        });
    if (shopBtn)
        shopBtn->onClick.AddListener([self, hideBtn] {
            if (!self) return;
            hideBtn(self->shopBtn);
            FadeTo(SceneName::CharacterSelect, 1);
            if (self->dim) self->dim->SetColor(Color(0, 0, 0, 0));
        });
    if (challengeModeBtn)
        challengeModeBtn->onClick.AddListener([self, hideBtn] {
            if (!self) return;
            hideBtn(self->challengeModeBtn);
            FadeTo(SceneName::SelectLevelChallenge, 1);
            if (self->dim) self->dim->SetColor(Color(0, 0, 0, 0));
        });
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
    if (btn)
        btn->onClick.AddListener([self] {
            if (!self) return;
            if (self->btn) self->btn->gameObject()->SetActive(false);
            if (self->homeBtn) self->homeBtn->gameObject()->SetActive(true);
        });
}

void ShopTutPopup::Init(Transform* at, const CharacterData* entry, int) {
    if (btn) {
        if (at) btn->transform()->SetPosition(at->position());
        btn->gameObject()->SetActive(true);
    }
    if (GameDataManager* g = GameDataManager::Instance()) g->characterUnlockTut = entry;
}

void ShopTutPopup::Hide() {
    BasePanel::Hide();
    FadeTo(SceneName::Start, 1);
}
