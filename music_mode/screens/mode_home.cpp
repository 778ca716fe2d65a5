/*
 * Runs the home screen: paging between stage cards, applying the chosen stage, and leaving for
 * other scenes. The pager turns the scroll bar's value into a current page and announces a change
 * through the Observer with the page index. HomeManager listens for that, swaps background and
 * button sprites, and stores the stage in the shared mode, which Play then turns into a scene
 * name. HomePanel's buttons bypass the pager: Mix and Solo set the same shared mode themselves
 * before loading a stage.
 */
#include "music_mode/screens/mode_home.h"

#include <algorithm>
#include <cmath>

#include "app/data_manager.h"
#include "app/fade_load_scene.h"
#include "app/music_manager.h"
#include "engine/input/input.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/popups/mode_click.h"
#include "music_mode/popups/rate_game_dialog.h"
#include "music_mode/popups/settings_dialog.h"
#include "music_mode/screens/mode_scenes.h"
#include "services/analytics_manager.h"

using namespace engine;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;

namespace BobzyMode {

// The text doubles as the scene name handed to FadeLoadScene, so it must match the scene exactly,
// spelling included.
const char* ModeName(Mode m) {
    switch (m) {
        case Mode::CommingSoon:
            return "CommingSoon";
        case Mode::Stage1:
            return "Stage1";
        case Mode::Stage2:
            return "Stage2";
        case Mode::Stage3:
            return "Stage3";
        case Mode::StageSolo:
            return "StageSolo";
    }
    return "CommingSoon";
}

// ---- The pager.

int swipe::Pages() const {
    // Counts every child, switched on or not.
    return int(transform()->childCount());
}

// Half a page's window; with one page the window is the whole bar.
float swipe::Half() const {
    // Pages sit 1/(n-1) apart, so half of that reaches midway to the neighbour: 0.125 with five
    // pages. The single-page case avoids dividing by zero.
    const int n = Pages();
    return n > 1 ? 0.5f / float(n - 1) : 0.5f;
}

// Both bounds are strict, so windows never overlap and at most one page is in focus. A value
// exactly on a border, such as 0.125 with five pages, belongs to no page. Before the first Update
// pos is empty and the answer is false.
bool swipe::InWindow(int i) const {
    if (i < 0 || i >= int(pos.size())) return false;
    const float h = Half();
    return scroll_pos > pos[i] - h && scroll_pos < pos[i] + h;
}

void swipe::Start() {
    totalPages = Pages();
}

// The order matters: positions first, then the bar's movement, then scales and the current page,
// and last the announcement, which relies on the page just found.
void swipe::Update() {
    const int n = Pages();
    if (n == 0 || !scrollbar) return;
    // Recomputed each frame, so the positions follow any change in the number of pages. Five pages
    // give 0, 0.25, 0.5, 0.75 and 1.
    pos.assign(n, 0.0f);
    const float d = n > 1 ? 1.0f / float(n - 1) : 0.0f;
    for (int i = 0; i < n; ++i)
        pos[i] = float(i) * d;

    // For about a second after a dot is tapped, the bar gets an extra pull towards that dot's
    // page.
    if (runIt) {
        GecisiDuzenle(d, pos, takeTheBtn.get());
        time += Time::deltaTime();
        if (time > 1) {
            time = 0;
            runIt = false;
        }
    }
    // While the pointer is down scroll_pos follows the bar. After release it keeps the last value,
    // and that frozen value decides which page the bar eases to: let go at 0.3 and it settles on
    // 0.25.
    if (Input::GetMouseButton(0)) {
        scroll_pos = scrollbar->value();
    } else {
        for (int i = 0; i < n; ++i)
            if (InWindow(i)) scrollbar->SetValue(Mathf::Lerp(scrollbar->value(), pos[i], kEase));
    }
    for (int i = 0; i < n; ++i) {
        Transform* page = transform()->GetChild(i);
        Transform* dot = imageContent && i < int(imageContent->childCount())
                             ? imageContent->GetChild(i)
                             : nullptr;
        Transform* lit = dot && dot->childCount() > 0 ? dot->GetChild(0) : nullptr;
        const bool focus = InWindow(i);
        const float s = focus ? kFocusScale : kOtherScale;
        // Covers a tenth of the remaining way per frame, so sizes glide instead of jumping.
        page->SetLocalScale(Vec3::Lerp(page->localScale(), Vec3(s, s, 1), kEase));
        if (dot) {
            const float ds = focus ? kDotFocusScale : kOtherScale;
            dot->SetLocalScale(Vec3::Lerp(dot->localScale(), Vec3(ds, ds, 1), kEase));
        }
        if (lit) lit->gameObject()->SetActive(focus);
        if (focus) currentPage = i;
    }
    // A drag is announced only on release, and only if it ended on another page. oldIndex
    // remembers the page last announced.
    if (Input::GetMouseButtonUp(0) && currentPage != oldIndex) {
        oldIndex = currentPage;
        if (changePageEvent) changePageEvent();
        Observer::Instance()->Notify(ObserverName::ChangePage, currentPage);
    }
}

// Wraps at both ends. C++ keeps the sign in a remainder, hence the added n: with five pages, -1
// becomes 4 and 5 becomes 0.
void swipe::GoTo(int page) {
    const int n = Pages();
    if (n == 0 || !scrollbar) return;
    currentPage = ((page % n) + n) % n;
    // Known as the old page at once, so the pointer's release does not announce it again.
    oldIndex = currentPage;
    const float target = n > 1 ? float(currentPage) / float(n - 1) : 0.0f;
    // Set at once, ahead of the bar, so that Update already focuses and eases towards the new page
    // while the tween is still running.
    scroll_pos = target;
    // The tween's callbacks carry their own Ref, since the scroll bar may go away before the tween
    // ends.
    Ref<ui::Scrollbar> bar = scrollbar;
    GameTween::To([bar] { return bar ? bar->value() : 0.0f; },
                  [bar](float v) {
                      if (bar) bar->SetValue(v);
                  },
                  target, kButtonTween)
        .OnComplete([bar, target] {
            if (bar) bar->SetValue(target);
        });
    Observer::Instance()->Notify(ObserverName::ChangePage, currentPage);
}

void swipe::GoToNextPage() {
    GoTo(currentPage + 1);
}

void swipe::GoPreviousPage() {
    GoTo(currentPage - 1);
}

// Finds the tapped dot's index by marking it with a name and searching its siblings for that name.
// The mark has to be gone before another dot is tapped, or the later sibling would win;
// GecisiDuzenle clears it on the next Update.
void swipe::WhichBtnClicked(ui::Button* btn) {
    if (!btn) return;
    Transform* parent = btn->transform()->parent();
    if (!parent) return;
    btn->gameObject()->name = "clicked";
    btnNumber = 0;
    for (int i = 0; i < int(parent->childCount()); ++i)
        if (parent->GetChild(i)->gameObject()->name == "clicked") btnNumber = i;
    takeTheBtn = btn;
    time = 0;
    runIt = true;
    // The indicator tapped is the page to show.
    GoTo(btnNumber);
}

// Pulls the bar towards the tapped dot's page and records the page whose window holds scroll_pos.
// The window test is the one InWindow makes, so the pull is applied at most once per call.
void swipe::GecisiDuzenle(float distance, const std::vector<float>& positions, ui::Button* btn) {
    if (!scrollbar) return;
    const float h = Half();
    for (int i = 0; i < int(positions.size()); ++i) {
        if (scroll_pos < positions[i] + h && scroll_pos > positions[i] - h) {
            const int target = std::clamp(btnNumber, 0, int(positions.size()) - 1);
            // The share is the frame time, limited to 1 so that a long frame cannot overshoot the
            // page.
            scrollbar->SetValue(Mathf::Lerp(scrollbar->value(), positions[target],
                                            std::clamp(Time::deltaTime(), 0.0f, 1.0f)));
            currentPage = i;
        }
    }
    if (btn) btn->gameObject()->name = ".";
}

// ---- The home.

void HomeManager::Start() {
    if (MusicManager* mm = MusicManager::Instance()) mm->PlayMusic(mm->homeMusic);
    // OnDestroy removes the observer with the same object and method; the two have to stay in
    // step.
    Observer::Instance()->AddObserver(ObserverName::ChangePage,
                                      CallBackObserver::Of(this, &HomeManager::OnChangePage));
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnClickPLay(); });
    // The shared mode outlives scenes, so it is reset to the first page's stage to match the
    // pager, which opens there.
    mode = modeSlots.empty() || !modeSlots[0] ? Mode::CommingSoon : modeSlots[0]->mode;
    const int entries = DataManager::EnterHomeCount() + 1;
    DataManager::SetEnterHomeCount(entries);
    // The rating dialog comes up on the second and the fifth visit to the home.
    if (entries == 2 || entries == 5)
        if (RateGameDialog* rate = RateGameDialog::Setup()) rate->Show();
}

void HomeManager::OnDestroy() {
    Observer::Instance()->RemoveObserver(ObserverName::ChangePage,
                                         CallBackObserver::Of(this, &HomeManager::OnChangePage));
    if (MusicManager* mm = MusicManager::Instance()) mm->ResetMusic();
}

void HomeManager::OnChangePage(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the sender
    // has to pass a plain int or the change is ignored.
    const int* page = std::any_cast<int>(&data);
    if (!page || *page < 0 || *page >= int(modeSlots.size())) return;
    const int i = *page;
    if (bg) {
        Ref<SpriteRenderer> image = bg;
        SpritePtr next = i < int(bgSpr.size()) ? bgSpr[i] : nullptr;
        // Stops a fade still running from an earlier page change, so two of them do not work on
        // the background together.
        GameTween::Kill(bg.get());
        // Dims to half in 0.15 s, swaps the sprite there, then returns to full in another 0.15 s.
        // A page without a sprite keeps the old one.
        TweenFade(bg.get(), 0.5f, kBgFade).OnComplete([image, next] {
            if (!image) return;
            if (next) image->SetSprite(next);
            TweenFade(image.get(), 1.0f, kBgFade);
        });
    }
    // Applied without waiting for the fade, so Play pressed during it already opens the new stage.
    ApplyPage(i);
    mode_scenes::Interstitial(kPlacementChangeStage, nullptr);
}

// Expects an index inside modeSlots, which OnChangePage has checked. An empty slot counts as
// coming soon.
void HomeManager::ApplyPage(int i) {
    mode = modeSlots[i] ? modeSlots[i]->mode : Mode::CommingSoon;
    if (bgBtnPlay && i < int(btnSpr.size()) && btnSpr[i]) bgBtnPlay->SetSprite(btnSpr[i]);
    if (textMeshProUGUI) textMeshProUGUI->gameObject()->SetActive(mode != Mode::CommingSoon);
}

void HomeManager::OnClickPLay() {
    // The button stays in place on the coming-soon page, so the click is refused here.
    if (mode == Mode::CommingSoon) return;
    FadeLoadScene::Fade(ModeName(mode), Color::Black(), kPlayFade);
    DataManager::SetTapToPlayCount(DataManager::TapToPlayCount() + 1);
    mode_scenes::Interstitial(kPlacementTapToPlay, nullptr);
}

void HomeManager::OnClickSetting() {
    if (auto* d = BasePopUp::SettingsDialog::Setup()) d->Show();
}

// ---- The menu panel.

void HomePanel::OnAwake() {
    if (characterBtn) characterBtn->onClick.AddListener([this] { OnBtnCharacterClick(); });
    if (themeBtn) themeBtn->onClick.AddListener([this] { OnBtnThemeClick(); });
}

void HomePanel::OnStart() {
    MusicManager* mm = MusicManager::Instance();
    // Leaves music that is already playing alone rather than starting it over.
    if (mm && !mm->IsMusicPlaying()) mm->PlayMusic(mm->homeMusic);
}

void HomePanel::OnPlayModeMix() {
    AnalyticsManager::LogEvent(kClickMix);
    mode_click::Play();
    // The scene change sits in the callback so that it waits for the ad flow to end. The mode is
    // set before the fade, ahead of the stage that reads it.
    mode_scenes::Interstitial("", [] {
        if (MusicManager* mm = MusicManager::Instance()) mm->ResetMusic();
        // The stage reads the chosen stage from here.
        HomeManager::mode = Mode::Stage1;
        FadeLoadScene::Fade(ModeName(Mode::Stage1), Color::Black(), HomeManager::kPlayFade);
    });
}

void HomePanel::OnPlayModeSolo() {
    mode_click::Play();
    mode_scenes::Interstitial("", [] {
        if (MusicManager* mm = MusicManager::Instance()) mm->ResetMusic();
        HomeManager::mode = Mode::StageSolo;
        FadeLoadScene::Fade(ModeName(Mode::StageSolo), Color::Black(), HomeManager::kPlayFade);
        // Logged inside the callback, so the Solo event is recorded only once the ad flow is over,
        // whereas Mix logs at the click.
        AnalyticsManager::LogEvent(kClickSolo);
    });
}

void HomePanel::OnPlayTikTokChallenge() {
    // With no callback given, the scene change below does not wait for the ad.
    mode_scenes::Interstitial(kPlacementChallenge, nullptr);
    mode_scenes::Go(SceneName::SelectLevelChallenge);
    mode_click::Play();
    AnalyticsManager::LogEvent(kClickChallenge);
}

void HomePanel::OnBtnThemeClick() {
    mode_scenes::Go(SceneName::ThemeSelect);
    mode_click::Play();
}

void HomePanel::OnBtnCharacterClick() {
    mode_click::Play();
    mode_scenes::Interstitial("", [] { mode_scenes::Go(SceneName::CharacterSelect); });
}

void HomePanel::ShowUIChageBgModeMix() {
    mode_click::Play();
    // The callback takes a Ref to the popup instead of the panel, as either may be gone by the
    // time the ad flow ends.
    Ref<GameObject> popup = popupSelectBg;
    mode_scenes::Interstitial("", [popup] {
        if (popup) popup->SetActive(true);
    });
}

void HomePanel::OnClickSetting() {
    mode_click::Play();
    // A popup assigned to the panel takes precedence over the shared dialog from Setup.
    BasePopUp::SettingsDialog* d =
        popupSetting ? popupSetting.get() : BasePopUp::SettingsDialog::Setup();
    if (d) d->Show();
}

}  // namespace BobzyMode
