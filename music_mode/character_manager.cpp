/*
 * Runs the stage's spots against one shared audio timeline. Each Update pauses or resumes that
 * timeline, ends the bars that are due, redraws the fill and then reads the tap. A chosen sound
 * arrives through the observer, goes to the target spot and either restarts everything now or
 * waits in futurePlay; once the playing spots have finished, the waiting ones are merged into
 * currentPlay and all start again from one frame. Awake has to run before the rest, because it
 * makes the timeline and mixer they use.
 */
#include "music_mode/character_manager.h"

#include <algorithm>

#include "app/music_manager.h"
#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_mini_game.h"
#include "engine/events/event_system.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_btn_panel.h"
#include "music_mode/slot.h"
#include "music_mode/stage_ui_manager.h"
#include "services/analytics_manager.h"

using namespace engine;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;

namespace BobzyMode {

namespace {
// Null when there is no stage manager or its panel is unset, so callers test the result before
// using it.
CharacterBtnPanel* Panel() {
    BobziManager* m = BobziManager::Existing();
    return m ? m->characterBtnPanel.get() : nullptr;
}
}  // namespace

void CharacterManager::Remove(std::vector<Ref<Character>>& list, Character* c) {
    std::erase_if(list, [c](const Ref<Character>& r) { return r.get() == c; });
}

bool CharacterManager::Contains(const std::vector<Ref<Character>>& list, Character* c) {
    return std::any_of(list.begin(), list.end(),
                       [c](const Ref<Character>& r) { return r.get() == c; });
}

void CharacterManager::Awake() {
    instance = this;
    timeline_ = AudioTimeline::Create();
    stageMixer_ = AudioMixer::Create("Stage");
    stageMixer_->ExposeVolume(kStageVolume, stageMixer_->master());
    // Every spot gets the same timeline and mixer group, so one pause and one exposed volume reach
    // them all.
    for (auto& c : characters)
        if (c) {
            c->driven = true;
            c->SetTimeline(timeline_, stageMixer_->master());
        }
}

void CharacterManager::Start() {
    if (SoundController* sc = SoundController::Existing()) sc->PlayMusic(SoundType::BG_Gameplay, 0);
    if (LevelManager* lm = ManagerGame::ExistingLevelManager())
        if (lm->menuMiniGame) lm->menuMiniGame->DeActiveTxtTime();
    // The id is the spot's index in the list. GetCharacter looks spots up by it and ListenTarget
    // compares it with the panel's charId, so reordering the list later would break both.
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i]) characters[i]->id = int(i);
    Observer::Instance()->AddObserver(ObserverName::UseBobzi,
                                      CallBackObserver::Of(this, &CharacterManager::OnSelectBobzi));
    Observer::Instance()->AddObserver(
        ObserverName::CharacterPlayDone,
        CallBackObserver::Of(this, &CharacterManager::OnCharacterPlayDone));
    Observer::Instance()->AddObserver(
        ObserverName::ClickTurnMusic,
        CallBackObserver::Of(this, &CharacterManager::OnTurnMusicTopic));
    // Called by hand once, so the mixer takes on the current music switch without waiting for a
    // first notification.
    OnClickTurnMusic();
}

// Each removal builds its callback afresh from the same object and method, so the pairs here must
// match those added in Start.
void CharacterManager::OnDestroy() {
    Observer::Instance()->RemoveObserver(
        ObserverName::UseBobzi, CallBackObserver::Of(this, &CharacterManager::OnSelectBobzi));
    Observer::Instance()->RemoveObserver(
        ObserverName::CharacterPlayDone,
        CallBackObserver::Of(this, &CharacterManager::OnCharacterPlayDone));
    Observer::Instance()->RemoveObserver(
        ObserverName::ClickTurnMusic,
        CallBackObserver::Of(this, &CharacterManager::OnTurnMusicTopic));
}

int64_t CharacterManager::BarFrames() const {
    // At least one frame, because Fill takes a remainder by this value and divides by it.
    return std::max<int64_t>(1, AudioClips::FramesFor(durationPlay));
}

void CharacterManager::Update() {
    // Time scale 0 holds the stage: its timeline stops, and every source on it with it.
    timeline_->SetPaused(Time::timeScale() == 0.0f);
    // Bars are ended before the fill is drawn, so ShowFill already sees the barOrigin_ of a bar
    // restarted in this update.
    DriveBars(timeline_->frames());
    ShowFill();
    HandleTap();
}

void CharacterManager::DriveBars(int64_t now) {
    // Each pass ends only the earliest due tick and then searches again, because handling a tick
    // may change when the other spots are due. With ticks at frames 100 and 250 and now at 300,
    // the one at 100 goes first wherever it stands in the list. The loop ends when nothing is due
    // at or before now, so a tick has to move its spot's next one on or stop it ticking.
    for (;;) {
        Character* due = nullptr;
        for (auto& r : characters) {
            Character* c = r.get();
            if (!c || !c->Ticking() || c->NextTick() > now) continue;
            // Strictly less: of two spots due on the same frame, the one earlier in the list goes
            // first.
            if (!due || c->NextTick() < due->NextTick()) due = c;
        }
        if (!due) break;
        // Held while the tick runs, so that a restart it sets off begins on the exact bar end and
        // not on the later frame this update happened to reach.
        boundary_ = due->NextTick();
        due->Tick();
    }
    boundary_ = -1;
}

void CharacterManager::OnSelectBobzi(const std::any& data) {
    Slot* slot = nullptr;
    // The pointer form of any_cast gives null for another payload type instead of throwing; the
    // notification then assigns nothing, but the refreshes at the end still run.
    if (auto* s = std::any_cast<Slot*>(&data)) slot = *s;
    Character* target = targetCharacter.get();
    if (target && slot) {
        target->SetBobziData(slot->bobziDatabase, slot, CurrentIndexTarget());
        // With 0 or 1 spots in currentPlay the target joins and all restart now; with 2 or more it
        // is queued, so the running bar isn't cut off.
        if (currentPlay.size() < 2) {
            AddCurrenPlay(target);
            PlayAll(timeline_->StartFrame());
            disposableLoop = true;
            ShowFill();
        } else {
            futurePlay.push_back(target);
        }
        // The target moves on to the first inactive spot. When there is none it stays, and the
        // next choice goes to the same spot.
        if (Character* next = GetCharacterIsNotPlay()) {
            targetCharacter = next;
            next->SetTarget();
        }
    }
    OnClickTurnMusic();
    if (AllCharacterPlayAll()) AnalyticsManager::LogEvent(kLevelComplete);
    Observer::Instance()->Notify(ObserverName::UseBobziComplete, this);
    if (CharacterBtnPanel* p = Panel()) p->UpStatusPanel();
}

void CharacterManager::OnCharacterPlayDone(const std::any&) {
    // One unfinished spot ends the handler here, so the merge and restart wait for the whole
    // group.
    for (auto& c : currentPlay)
        if (c && !c->playComplete) return;
    // The check runs before each push, so a spot that is already playing or was queued twice joins
    // just once.
    for (auto& c : futurePlay)
        if (c && !Contains(currentPlay, c.get())) currentPlay.push_back(c);
    futurePlay.clear();
    // Outside DriveBars boundary_ is -1, and the timeline's own start frame is used instead.
    PlayAll(boundary_ >= 0 ? boundary_ : timeline_->StartFrame());
}

void CharacterManager::PlayAll() {
    PlayAll(timeline_->StartFrame());
}

void CharacterManager::PlayAll(int64_t startFrame) {
    // Empty references are swept out first, so a list holding nothing else returns here and leaves
    // barOrigin_ alone.
    std::erase_if(currentPlay, [](const Ref<Character>& c) { return !c; });
    if (currentPlay.empty()) return;
    barOrigin_ = startFrame;
    // Loops over a copy, so currentPlay may change during PlaySound without invalidating the
    // iteration.
    auto playing = currentPlay;
    for (auto& c : playing)
        if (c) c->PlaySound(durationPlay, startFrame);
}

void CharacterManager::AddCurrenPlay(Character* c) {
    if (c && !Contains(currentPlay, c)) currentPlay.push_back(c);
}

bool CharacterManager::AllAudioSourcesLoopFinished() const {
    for (auto& c : currentPlay)
        if (c && !c->playComplete) return false;
    return true;
}

Character* CharacterManager::GetCharacterIsNotPlay() const {
    for (auto& c : characters)
        if (c && !c->CharacterIsActive()) return c.get();
    return nullptr;
}

int CharacterManager::GetCharacterIndexIsNotPlay() const {
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] && !characters[i]->CharacterIsActive()) return int(i);
    return -1;
}

// An empty list gives false, so a stage without spots is not reported as complete.
bool CharacterManager::AllCharacterPlayAll() const {
    for (auto& c : characters)
        if (c && !c->CharacterIsActive()) return false;
    return !characters.empty();
}

void CharacterManager::SetTargetCharacter(Character* c) {
    if (!c) return;
    // The old target is released first. In the other order, choosing the current target again
    // would end with it released.
    if (Character* old = targetCharacter.get()) old->UnTarget();
    targetCharacter = c;
    c->SetTarget();
}

void CharacterManager::RemoveTargetSound() {
    Character* t = targetCharacter.get();
    if (!t) return;
    // Taken out of both lists before its data goes, so no later bar start plays this spot.
    Remove(futurePlay, t);
    Remove(currentPlay, t);
    t->RemoveBobziData();
    if (futurePlay.empty() && currentPlay.empty()) EndFillTick();
}

// Works on the spot the caller passes, which need not be the target, and forgets the last tapped
// spot even when that argument is null.
void CharacterManager::RemoveTargetBtnPanel(Character* c) {
    SetttingUICharater = nullptr;
    if (!c) return;
    Remove(futurePlay, c);
    Remove(currentPlay, c);
    c->RemoveBobziData();
    if (futurePlay.empty() && currentPlay.empty()) EndFillTick();
    CheckResetFill();
}

void CharacterManager::CheckResetFill() {
    // The fill follows the bar clock, so it only goes back to 0 once nothing plays.
    if (currentPlay.empty()) {
        currentTime = 0;
        ShowFill();
    }
}

void CharacterManager::EndFillTick() {
    disposableLoop = false;
    currentTime = 0;
    ShowFill();
}

// Leaves targetCharacter as it is, so the next chosen sound still goes to that spot.
void CharacterManager::ResetAll() {
    isFocusGlobal = false;
    for (auto& c : characters) {
        if (!c) continue;
        c->RemoveBobziData();
        c->isFocus = false;
    }
    futurePlay.clear();
    currentPlay.clear();
    EndFillTick();
}

float CharacterManager::Fill() const {
    if (!disposableLoop || currentPlay.empty()) return 0.0f;
    const int64_t bar = BarFrames();
    // The remainder is the position inside the bar. With a bar of 480 frames, an origin at 1000
    // and the timeline at 1600, 600 % 480 is 120 and the fill is 0.25.
    int64_t into = (timeline_->frames() - barOrigin_) % bar;
    // An origin ahead of the current frame gives a negative remainder in C++; adding a bar turns
    // -20 into 460 of 480.
    if (into < 0) into += bar;
    return float(double(into) / double(bar));
}

void CharacterManager::ShowFill() {
    float f = Fill();
    currentTime = f * durationPlay;
    if (UIManager* ui = UIManager::Existing())
        if (ui->fillUI) ui->fillUI->SetFillAmount(f);
}

// Muted spots are passed over here, while ResumePlayIgornStats makes no such exception.
void CharacterManager::ResumePlay() {
    for (auto& c : characters)
        if (c && !c->isMute) c->ResumePlay();
    if (Character* t = targetCharacter.get()) t->isFocus = false;
    isFocusGlobal = false;
    if (CharacterBtnPanel* p = Panel()) p->UpStatusPanel();
}

void CharacterManager::ResumePlayIgornStats() {
    for (auto& c : characters)
        if (c) c->ResumePlayBaseStats();
    if (Character* t = targetCharacter.get()) t->isFocus = false;
    isFocusGlobal = false;
    if (CharacterBtnPanel* p = Panel()) p->UpStatusPanel();
}

// Turns solo listening on or off. The served spot, taken from the panel or, without one, from the
// target, is skipped in the loop. With isGlobal true the others stop; with false the muted ones
// get only their animation and the rest resume.
bool CharacterManager::ListenTarget(bool isGlobal) {
    Character* t = targetCharacter.get();
    CharacterBtnPanel* p = Panel();
    const int served = p ? p->charId : (t ? t->id : -1);
    if (t) t->FocusSound(false);
    for (auto& c : characters) {
        if (!c || c->id == served) continue;
        if (isGlobal) {
            c->isFocus = false;
            c->StopPlay();
        } else if (c->isMute) {
            c->PlayAnim();
        } else {
            c->ResumePlay();
        }
    }
    if (t) t->isFocus = isGlobal;
    if (p) p->UpStatusPanel();
    return isGlobal;
}

// Acts on the spot the panel was opened for. A charId still at its default of -1 finds no spot,
// and nothing happens.
void CharacterManager::MuteTarget() {
    CharacterBtnPanel* p = Panel();
    if (!p) return;
    if (Character* c = GetCharacter(p->charId)) c->MuteSound();
}

void CharacterManager::UnmuteAll() {
    for (auto& c : characters)
        if (c) c->MuteSound(false);
}

void CharacterManager::OnTurnMusicTopic(const std::any&) {
    OnClickTurnMusic();
}

void CharacterManager::OnClickTurnMusic() {
    for (auto& c : characters)
        if (c) c->SetACtiveAudio(true);
    // The stage's loops are the mode's music: they follow its music switch, and stay in step
    // while silent.
    stageMixer_->SetFloat(kStageVolume, MusicManager::musicTurn() ? 0.0f : AudioMixer::kMinDb);
}

// HandleTap finds spots through their colliders, so switching these off keeps taps from reaching
// them.
void CharacterManager::SetInteracCharacters(bool on) {
    for (auto& c : characters)
        if (c)
            if (auto* col = c->GetComponent<BoxCollider2D>()) col->SetEnabled(on);
}

Character* CharacterManager::GetCharacter(int id) const {
    if (id < 0 || size_t(id) >= characters.size()) return nullptr;
    return characters[size_t(id)].get();
}

int CharacterManager::CurrentIndexTarget() const {
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] && characters[i] == targetCharacter) return int(i);
    return -1;
}

Vec3 CharacterManager::MousePos() const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vec3 m = Input::mousePosition();
    Vec3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
    return {w.x, w.y, 0};
}

void CharacterManager::HandleTap() {
    if (!Input::GetMouseButtonDown(0)) return;
    Vec3 w = MousePos();
    Collider2D* hit = Physics2D::OverlapPoint({w.x, w.y}, targetLayer);
    if (!hit) return;
    // Must be read before SetttingUICharater is overwritten, as the toggle below compares it. On a
    // second tap on spot 3, idOld is 3, the spot is the target and the panel is showing, so the
    // panel hides.
    if (Character* old = SetttingUICharater.get()) idOld = old->id;
    Character* c = hit->GetComponent<Character>();
    SetttingUICharater = c;
    if (!c) return;
    Vec3 m = Input::mousePosition();
    if (OverInterface({m.x, m.y})) return;
    if (GlobalConfig* gc = GlobalConfig::Existing(); gc && gc->isOpenSetting) return;
    if (!c->CharacterIsActive()) return;
    CharacterBtnPanel* p = Panel();
    if (c == targetCharacter.get() && c->id == idOld && p && p->IsShowing()) {
        p->Hide();
        return;
    }
    SetTargetCharacter(c);
    if (!p) return;
    // The panel is bound to the spot before it shows, then placed above it: at the default offset
    // of 2.6, a spot at y -1 puts it at y 1.6.
    p->Init(c);
    p->Show();
    Vec3 at = c->transform()->position();
    p->PlaceAt({at.x, at.y + configPosCharControl, at.z});
}

// An assigned raycaster decides alone, even when it hits nothing. The event system is asked only
// without one, and with neither the point counts as uncovered.
bool CharacterManager::OverInterface(Vec2 screen) const {
    if (engine::GraphicRaycaster* gr = GraphicRaycaster.get()) {
        PointerEventData e;
        e.position = screen;
        std::vector<RaycastResult> hits;
        gr->Raycast(e, hits);
        return !hits.empty();
    }
    EventSystem* es = EventSystem::current();
    return es && !es->RaycastAll(screen).empty();
}

}  // namespace BobzyMode
